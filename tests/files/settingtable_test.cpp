// The settings and gang tables: values from outside checked as the settings
// reader keeps them, the network war's start record refusing what the
// reader would not keep, and the guide zarvo.doc agreeing with the table.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "files/settingtable.h"
#include "net/protocol.h"
#include "net/wire.h"
#include "screens/menu/asetus.h"

namespace {

TEST(SettingTable, AValueFromOutsideIsRefusedNamingTheFieldAndTheRange) {
  const Settings defaults;
  EXPECT_EQ(settingsproblem(defaults, false), "");
  struct Case {
    const char* key;
    int32_t value;
    const char* problem;  // "" when kept
  } cases[] = {
      {"lataus", 9999, "lataus 9999 outside 0 .. 509"},
      {"lataus", 509, ""},
      {"rahat", -100, "rahat -100 outside -99 .. 1000099"},
      {"jenginum", INT_MAX, "jenginum 2147483647 outside -1 .. 50"},
      {"kierroksia", 0, "kierroksia 0 outside 1 .. 999"},
      {"loppuaika", INT_MIN, "loppuaika -2147483648 outside 60000 .. 3600000"},
      {"jengi0", 51, "jengi0 51 outside 0 .. 50"},
  };
  for (const Case& c : cases) {
    const SettingRow* r = settingrow(c.key);
    ASSERT_NE(r, nullptr) << c.key;
    EXPECT_EQ(settingproblem(*r, c.value), c.problem) << c.key;
  }
  // A network war checks only what it sends: the music volume stays this machine's.
  Settings s;
  s.mvoima = 1000;
  EXPECT_EQ(settingsproblem(s, true), "");
  EXPECT_EQ(settingsproblem(s, false), "mvoima 1000 outside 0 .. 65");
}

TEST(SettingTable, AGangOutsideThePageRangesOrWithTooLongANameIsRefused) {
  GangTable gangs{};
  EXPECT_EQ(gangsproblem(gangs), "");
  gangs[3].kuva = INT_MAX;
  EXPECT_EQ(gangsproblem(gangs), "jengi3 kuva 2147483647 outside 0 .. 9");
  gangs[3].kuva = 9;
  gangs[7].talous = -6;
  EXPECT_EQ(gangsproblem(gangs), "jengi7 talous -6 outside -5 .. 5");
  gangs[7].talous = 5;
  gangs[50].nimi = std::string(kMaxGangName, 'x');
  EXPECT_EQ(gangsproblem(gangs), "");
  gangs[50].nimi = std::string(kMaxGangName, 'x') + "ä";
  EXPECT_EQ(gangsproblem(gangs), "jengi50 nimi longer than 24 characters");
}

// The host's settings and gangs are refused by the joiner as its own
// settings file would not keep them, naming the field.
TEST(SettingTable, AWarStartWithAValueTheReaderWouldNotKeepIsRefused) {
  NetStart s;
  s.matchtype = MatchType::deathmatch;
  s.levels = {{"satama", "x"}};
  s.order = {0};
  EXPECT_NO_THROW(decodestart(encodestart(s)));
  const auto refused = [](const NetStart& bad) {
    try {
      decodestart(encodestart(bad));
    } catch (const WireError& e) {
      return std::string(e.what());
    }
    return std::string("kept");
  };
  NetStart b = s;
  b.gangs[4].kuva = INT_MAX;
  EXPECT_NE(refused(b).find("jengi4 kuva 2147483647"), std::string::npos) << refused(b);
  b = s;
  b.gangs[0].kestoa = INT_MAX;
  EXPECT_NE(refused(b).find("jengi0 kestoa"), std::string::npos) << refused(b);
  b = s;
  b.cfg.lataus = -1;
  EXPECT_NE(refused(b).find("lataus -1"), std::string::npos) << refused(b);
  b = s;
  b.cfg.jenginum = 51;
  EXPECT_NE(refused(b).find("jenginum 51"), std::string::npos) << refused(b);
  b = s;
  b.stock[3][1] = -1;
  EXPECT_NE(refused(b).find("stock of -1"), std::string::npos) << refused(b);
}

std::string guide(const char* file) {
  std::ifstream in(std::filesystem::path(ZARVO_GAME_DIR) / file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The paragraph of zarvo.doc that explains key: from its line to the next
// line that begins a key.
std::string paragraph(const std::string& doc, const std::string& key) {
  const size_t at = doc.find("\n" + key + " ");
  if (at == std::string::npos) return "";
  size_t end = at + 1;
  while ((end = doc.find('\n', end + 1)) != std::string::npos)
    if (end + 1 < doc.size() && doc[end + 1] != ' ' && doc[end + 1] != '\n') break;
  return doc.substr(at + 1, end == std::string::npos ? std::string::npos : end - at - 1);
}

// What the settings page reaches from the default: Left and Right held down.
std::pair<int32_t, int32_t> pagereach(const SettingRow& r) {
  Settings s;
  for (int i = 0; i < 100000; ++i) asetusleft(s, r.pageid);
  const int32_t lo = s.*r.number;
  for (int i = 0; i < 100000; ++i) asetusright(s, r.pageid);
  return {lo, s.*r.number};
}

// zarvo.doc and its English copy are written by hand: every setting of the
// file has its paragraph, the settings page's ranges and the defaults there
// are the table's.
TEST(SettingTable, TheGuideExplainsEverySettingWithTheTablesRangesAndDefaults) {
  for (const auto& [file, defaultword] : {std::pair{"zarvo.doc", "Oletus "}, std::pair{"zarvo.en.doc", "Default "}}) {
    SCOPED_TRACE(file);
    const std::string doc = guide(file);
    ASSERT_FALSE(doc.empty()) << "no " << file << " in the game folder";
    const Settings defaults;
    for (const SettingRow& r : settingrows()) {
      if (!r.section) continue;
      const std::string p = paragraph(doc, r.key);
      ASSERT_FALSE(p.empty()) << r.key << " is not explained";
      if (r.step > 0) {
        const auto [lo, hi] = pagereach(r);
        EXPECT_NE(p.find(std::to_string(lo) + " - " + std::to_string(hi)), std::string::npos)
            << r.key << ": the page reaches " << lo << " - " << hi << "\n" << p;
      }
      if (std::string(r.section) != "asetukset") continue;
      std::string def;
      if (r.flag) def = defaults.*r.flag ? "1" : "0";
      if (r.number) def = std::to_string(defaults.*r.number);
      if (r.text) def = defaults.*r.text;
      EXPECT_NE(p.find(defaultword + def), std::string::npos) << r.key << ": the default is " << def << "\n" << p;
    }
  }
}

}  // namespace
