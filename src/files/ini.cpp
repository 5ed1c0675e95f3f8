#include <algorithm>
#include <iostream>

#include "files/computerini.h"
#include "files/ini.h"
#include "files/inifile.h"
#include "files/keybindings.h"
#include "files/paths.h"
#include "files/savefile.h"
#include "files/settingtable.h"
#include "gfx/utf8.h"
#include "lang/tr.h"
#include "state/game.h"

namespace fs = std::filesystem;

namespace {

const char* const kFileName = "zarvo.INI";
// The name of a gang whose section the file lacks: the two gangs of a first
// start have names of their own, so the result screen names the winner.
const char* noname(int gang) { return gang == 0 ? "Kaahaajat" : gang == 1 ? "Rautakourat" : "-"; }

std::string gangSection(int i) { return "jengi" + std::to_string(i); }

static_assert(std::tuple_size_v<GangTable> == lastgang + 1);

// A player's gang read from the file must be a gang the table holds.
int32_t playerGang(int32_t v, int32_t def, const char* key, const fs::path& file) {
  if (v >= 0 && v <= lastgang) return v;
  std::cerr << "zarvo: " << file.string() << ": " << key << " " << v << " is no gang; gang " << def
            << " used\n";
  return def;
}

// A number read from the file, kept within lo .. hi: the nearest end is
// used, with a message naming the value.
int32_t bounded(int32_t v, int32_t lo, int32_t hi, const std::string& what, const fs::path& file) {
  if (v >= lo && v <= hi) return v;
  const int32_t used = std::clamp(v, lo, hi);
  std::cerr << "zarvo: " << file.string() << ": " << what << " " << v << " is outside " << lo << " .. " << hi
            << "; " << used << " used\n";
  return used;
}

// The file's text as UTF-8: a file Windows saved as "Unicode" (UTF-16 with a
// byte-order mark) is decoded; kind tells which (see utf16Kind).
std::string decoded(const std::string& bytes, int& kind) {
  kind = utf16Kind(bytes);
  return kind == 0 ? bytes : utf16ToUtf8(bytes, kind == 2);
}

}  // namespace

fs::path settingsFile() { return userFile(kFileName); }

void lueini(Game& g) { lueini(g, settingsFile()); }

void lueini(Game& g, const fs::path& file) {
  std::string err;
  bool missing = false;
  const std::optional<std::string> bytes = readFileWhole(file, err, missing);
  if (!bytes && !missing)
    std::cerr << "zarvo: " << file.string() << ": " << err << "; default settings used\n";
  int kind = 0;
  const IniFile ini = IniFile::parse(decoded(bytes.value_or(""), kind));

  Settings& c = g.cfg;
  const Settings defaults;
  for (const SettingRow& r : settingrows()) {
    if (!r.section) continue;
    if (r.flag) c.*r.flag = ini.readBool(r.section, r.key, defaults.*r.flag);
    if (r.text) c.*r.text = ini.readString(r.section, r.key, defaults.*r.text);
    if (r.number)
      c.*r.number = bounded(ini.readInteger(r.section, r.key, defaults.*r.number), r.lo, r.hi, r.key, file);
    if (r.player >= 0)
      g.bikes[r.player].gang = playerGang(ini.readInteger(r.section, r.key, r.player), r.player, r.key, file);
  }
  if (!c.kieli.empty() && !languagenamed(c.kieli)) {
    std::cerr << "zarvo: " << file.string() << ": kieli \"" << c.kieli
              << "\" is neither suomi nor english; the system's language used\n";
    c.kieli.clear();
  }
  c.soundon = c.äänet;
  readbindings(g.ctl, ini, file);
  readcomputer(g.ai, ini, file);

  // The gang table holds gangs 0 .. 50; the sections beyond stay in the
  // file unread.
  for (int i = 0; i <= c.jenginum; ++i) {
    Gang& j = g.gangs[i];
    const std::string s = gangSection(i);
    for (const GangRow& r : gangrows()) {
      if (r.text) {
        const std::string nimi = ini.readString(s, r.key, noname(i));
        j.*r.text = gangname(nimi);
        if (j.*r.text != nimi)
          std::cerr << "zarvo: " << file.string() << ": " << s << " " << r.key << " is longer than " << kMaxGangName
                    << " characters; cut to \"" << j.*r.text << "\"\n";
      } else {
        j.*r.number = bounded(ini.readInteger(s, r.key, Gang{}.*r.number), r.lo, r.hi, s + " " + r.key, file);
      }
    }
  }
}

void writeini(Game& g) { writeini(g, settingsFile()); }

void writeini(Game& g, const fs::path& file) {
  std::string err;
  bool missing = false;
  const std::optional<std::string> bytes = readFileWhole(file, err, missing);
  if (!bytes && !missing) {
    // Writing now would lose the lines of the file that the game does not own.
    std::cerr << "zarvo: " << file.string() << ": " << err << "; settings not saved\n";
    return;
  }
  int kind = 0;
  IniFile ini = IniFile::parse(decoded(bytes.value_or(""), kind));

  const Settings& c = g.cfg;
  for (const SettingRow& r : settingrows()) {
    if (!r.section) continue;
    if (r.flag) ini.writeBool(r.section, r.key, c.*r.flag);
    if (r.text && !(r.omitempty && (c.*r.text).empty())) ini.writeString(r.section, r.key, c.*r.text);
    if (r.number) ini.writeInteger(r.section, r.key, c.*r.number);
    if (r.player >= 0) ini.writeInteger(r.section, r.key, g.bikes[r.player].gang);
  }
  writebindings(g.ctl, ini);
  writecomputer(g.ai, ini);
  for (int i = 0; i <= std::min(c.jenginum, lastgang); ++i) {
    const Gang& j = g.gangs[i];
    const std::string s = gangSection(i);
    for (const GangRow& r : gangrows()) {
      if (r.text) ini.writeString(s, r.key, gangname(j.*r.text));
      else ini.writeInteger(s, r.key, j.*r.number);
    }
  }

  // A file Windows saved as "Unicode" stays so.
  const std::string text = kind == 0 ? ini.text() : utf8ToUtf16(ini.text(), kind == 2);
  if (!saveFileWhole(file, text, true, err))
    std::cerr << "zarvo: " << file.string() << ": settings not saved: " << err << "\n";
}
