// The modes' name tables: each name reads back to its value, a misspelt one
// to nothing, and the files that carry a mode by name refuse one they do
// not know, saying which.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "files/replayfile.h"
#include "files/replaystate.h"
#include "frontends/headless/headless.h"
#include "frontends/headless/headless_platform.h"
#include "net/protocol.h"
#include "net/wire.h"
#include "state/game.h"
#include "state/modes.h"
#include "support/fresh.h"

namespace {

template <class E>
void namesReadBack() {
  const auto& names = NameTable<E>::names;
  std::set<std::string_view> seen;
  for (size_t i = 0; i < names.size(); ++i) {
    const E e = static_cast<E>(i);
    EXPECT_EQ(name(e), names[i]);
    EXPECT_EQ(named<E>(names[i]), e) << names[i];
    EXPECT_TRUE(seen.insert(names[i]).second) << "twice: " << names[i];
  }
}

// `bytes` with the first `from` replaced by `to` (of the same length, so
// every length before it still holds).
std::string respelt(std::string bytes, const std::string& from, const std::string& to) {
  const size_t at = bytes.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) bytes.replace(at, from.size(), to);
  return bytes;
}

// A mode is neither compared with nor set from text, so a misspelt name
// such as "virtiys" does not compile.
template <class T>
concept TakesText = requires(T v) {
  v == "peli";
  v = "peli";
};
static_assert(!TakesText<ScreenMode> && !TakesText<MenuPage> && !TakesText<MatchType> && !TakesText<Side> &&
              !TakesText<Category>);
static_assert(TakesText<std::string>);  // the test itself holds

}  // namespace

TEST(ModeNames, EveryNameReadsBackToItsValue) {
  namesReadBack<ScreenMode>();
  namesReadBack<MenuPage>();
  namesReadBack<MatchType>();
  namesReadBack<Side>();
  namesReadBack<Category>();
}

TEST(ModeNames, AMisspeltNameIsNoMode) {
  EXPECT_FALSE(named<ScreenMode>("virtiys"));
  EXPECT_FALSE(named<ScreenMode>("Peli"));
  EXPECT_FALSE(named<MenuPage>("paa"));     // the page is "pää"
  EXPECT_FALSE(named<MenuPage>("p\xe4\xe4"));  // nor its Latin-1 bytes
  EXPECT_FALSE(named<MatchType>("kilpa "));
  EXPECT_FALSE(named<Side>("2"));
  EXPECT_FALSE(named<Category>(""));
  EXPECT_EQ(named<MatchType>(""), MatchType::none);
}

TEST(ModeNames, TheStateJsonKeepsTheGamesNames) {
  FreshGame f;
  Game& g = f.g;
  const nlohmann::json fresh = nlohmann::json::parse(stateJson(g));
  EXPECT_EQ(fresh["matchtype"], "") << "no war yet";
  g.app.screenmode = ScreenMode::viritys;
  g.app.menupage = MenuPage::näppäimet;
  g.app.matchtype = MatchType::kilpa;
  const nlohmann::json j = nlohmann::json::parse(stateJson(g));
  EXPECT_EQ(j["screenmode"], "viritys");
  EXPECT_EQ(j["menupage"], "näppäimet");
  EXPECT_EQ(j["matchtype"], "kilpa");
}

// The replay's starting state carries the match type, the pads' last screen
// mode, each person's side and each item's category by name.
TEST(ModeNames, AReplayStateWithAnUnknownNameIsRefusedNamingIt) {
  HeadlessPlatform plat;
  Game a(plat);
  a.app.matchtype = MatchType::teurastus;
  a.ctl.lastmode = ScreenMode::viritys;
  a.t.nhenki = 0;
  a.t.persons[0].side = Side::tavan;
  a.weapons[4].category = Category::persoona;
  const std::string good = savematchstart(a);
  Game b(plat);
  loadmatchstart(b, good, "x.zrp");
  EXPECT_EQ(b.app.matchtype, MatchType::teurastus);
  EXPECT_EQ(b.ctl.lastmode, ScreenMode::viritys);
  EXPECT_EQ(b.t.persons[0].side, Side::tavan);
  EXPECT_EQ(b.weapons[4].category, Category::persoona);

  struct Case {
    const char* from;
    const char* to;
    const char* told;
  } cases[] = {
      {"teurastus", "teurastux", "no match type 'teurastux'"},
      {"viritys", "virtiys", "no screen mode 'virtiys'"},
      {"tavan", "tavat", "no side 'tavat'"},
      {"persoona", "persoonb", "no category 'persoonb'"},
  };
  for (const Case& c : cases) {
    Game into(plat);
    try {
      loadmatchstart(into, respelt(good, c.from, c.to), "x.zrp");
      ADD_FAILURE() << c.to << " was read";
    } catch (const ReplayError& e) {
      EXPECT_NE(std::string(e.what()).find("x.zrp"), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.told), std::string::npos) << e.what();
    }
  }
  // A fresh game's pads have seen no screen yet, and it reads back so.
  Game fresh(plat);
  Game back(plat);
  loadmatchstart(back, savematchstart(fresh), "x.zrp");
  EXPECT_FALSE(back.ctl.lastmode);
}

TEST(ModeNames, AReplayHeaderWithAnUnknownMatchTypeIsRefused) {
  ReplayHeader h;
  h.matchtype = MatchType::deathmatch;
  h.levelname = "kortteli";
  const std::string good = encodereplayheader(h) + encodechunk(ReplayChunk::Frame, "");
  EXPECT_EQ(parsereplay(good, "x.zrp").header.matchtype, MatchType::deathmatch);
  try {
    parsereplay(respelt(good, "deathmatch", "deathmatcx"), "x.zrp");
    FAIL() << "read";
  } catch (const ReplayError& e) {
    EXPECT_NE(std::string(e.what()).find("x.zrp"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("'deathmatcx'"), std::string::npos) << e.what();
  }
}

TEST(ModeNames, ANetworkStartWithAnUnknownMatchTypeIsRefused) {
  NetStart s;
  s.matchtype = MatchType::teurastus;
  s.levels = {{"satama", "x"}};
  s.order = {0};
  const std::string good = encodestart(s);
  EXPECT_EQ(decodestart(good).matchtype, MatchType::teurastus);
  try {
    decodestart(respelt(good, "teurastus", "teurastux"));
    FAIL() << "read";
  } catch (const WireError& e) {
    EXPECT_NE(std::string(e.what()).find("'teurastux'"), std::string::npos) << e.what();
  }
}
