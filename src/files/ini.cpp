#include <algorithm>
#include <iostream>

#include "files/computerini.h"
#include "files/ini.h"
#include "files/inifile.h"
#include "files/keybindings.h"
#include "files/paths.h"
#include "files/savefile.h"
#include "gfx/utf8.h"
#include "state/game.h"

namespace fs = std::filesystem;

namespace {

const char* const kFileName = "zarvo.INI";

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

// The settings and the bounds they are kept in: those the settings page
// and the set-up page can reach from any value inside them, and for the
// others what the game can use.
struct Bound {
  const char* section;
  const char* key;
  int32_t Settings::*field;
  int32_t def, lo, hi;
};
const Bound kBounds[] = {
    {"asetukset", "loppuaika", &Settings::loppuaika, 60000, 60000, 3600000},  // one to sixty minutes
    {"asetukset", "rahat", &Settings::rahat, 100000, -99, 1000099},          // steps of 100 from 0 .. 1000000
    {"asetukset", "lataus", &Settings::lataus, 100, 0, 509},                 // steps of 10 up to 500
    {"asetukset", "mvoima", &Settings::mvoima, 63, 0, 65},                   // steps of 3 up to 63
    {"asetukset", "seteli", &Settings::seteli, 25, 0, 100},
    {"muut", "jenginum", &Settings::jenginum, 1, -1, lastgang},
    {"muut", "kentt", &Settings::kentt, 1, -1, kLevelSlots - 1},  // a level index
    {"muut", "kierroksia", &Settings::kierroksia, 2, 1, kMaxLaps},
};

// The gang fields and the bounds of the gang page: emblems 0 .. 9, traits
// -5 .. 5, and the points four traits give back at most.
struct GangBound {
  const char* key;
  int32_t Gang::*field;
  int32_t lo, hi;
};
const GangBound kGangBounds[] = {
    {"kuva", &Gang::kuva, 0, 9},          {"mekaanikot", &Gang::mekaanikot, -5, 5},
    {"talous", &Gang::talous, -5, 5},     {"nopeutta", &Gang::nopeutta, -5, 5},
    {"kestoa", &Gang::kestoa, -5, 5},     {"points", &Gang::points, 0, 40},
};

// A gang name within the name limit.
std::string gangName(const std::string& s) {
  if (utf8Length(s) <= kMaxGangName) return s;
  std::string out;
  const std::vector<uint32_t> cps = utf8Decode(s);
  for (int i = 0; i < kMaxGangName; ++i) out += utf8Encode(cps[i]);
  return out;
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
  c.savutukset = ini.readBool("asetukset", "savutukset", true);
  c.varjot = ini.readBool("asetukset", "varjot", true);
  c.grid = ini.readBool("asetukset", "grid", true);
  c.tarkkuus = ini.readString("asetukset", "tarkkuus", "dm640x480x8");
  c.musiikit = ini.readBool("asetukset", "musiikit", true);
  c.äänet = ini.readBool("asetukset", "äänet", true);
  c.soundon = c.äänet;
  for (const Bound& b : kBounds)
    c.*b.field = bounded(ini.readInteger(b.section, b.key, b.def), b.lo, b.hi, b.key, file);
  g.bikes[0].gang = playerGang(ini.readInteger("muut", "jengi0", 0), 0, "jengi0", file);
  g.bikes[1].gang = playerGang(ini.readInteger("muut", "jengi1", 1), 1, "jengi1", file);
  readbindings(g.ctl, ini, file);
  readcomputer(g.ai, ini, file);

  // The gang table holds gangs 0 .. 50; the sections beyond stay in the
  // file unread.
  for (int i = 0; i <= c.jenginum; ++i) {
    Gang& j = g.gangs[i];
    const std::string s = gangSection(i);
    const std::string nimi = ini.readString(s, "nimi", "-");
    j.nimi = gangName(nimi);
    if (j.nimi != nimi)
      std::cerr << "zarvo: " << file.string() << ": " << s << " nimi is longer than " << kMaxGangName
                << " characters; cut to \"" << j.nimi << "\"\n";
    for (const GangBound& b : kGangBounds)
      j.*b.field = bounded(ini.readInteger(s, b.key, 0), b.lo, b.hi, s + " " + b.key, file);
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
  ini.writeBool("asetukset", "savutukset", c.savutukset);
  ini.writeBool("asetukset", "varjot", c.varjot);
  ini.writeBool("asetukset", "grid", c.grid);
  ini.writeString("asetukset", "tarkkuus", c.tarkkuus);
  ini.writeInteger("asetukset", "loppuaika", c.loppuaika);
  ini.writeInteger("asetukset", "rahat", c.rahat);
  ini.writeInteger("asetukset", "lataus", c.lataus);
  ini.writeBool("asetukset", "musiikit", c.musiikit);
  ini.writeInteger("asetukset", "mvoima", c.mvoima);
  ini.writeInteger("asetukset", "seteli", c.seteli);
  ini.writeBool("asetukset", "äänet", c.äänet);
  ini.writeInteger("muut", "jenginum", c.jenginum);
  ini.writeInteger("muut", "jengi0", g.bikes[0].gang);
  ini.writeInteger("muut", "jengi1", g.bikes[1].gang);
  ini.writeInteger("muut", "kentt", c.kentt);
  ini.writeInteger("muut", "kierroksia", c.kierroksia);
  writebindings(g.ctl, ini);
  writecomputer(g.ai, ini);
  for (int i = 0; i <= std::min(c.jenginum, lastgang); ++i) {
    const Gang& j = g.gangs[i];
    const std::string s = gangSection(i);
    ini.writeString(s, "nimi", gangName(j.nimi));
    ini.writeInteger(s, "kuva", j.kuva);
    ini.writeInteger(s, "mekaanikot", j.mekaanikot);
    ini.writeInteger(s, "talous", j.talous);
    ini.writeInteger(s, "nopeutta", j.nopeutta);
    ini.writeInteger(s, "kestoa", j.kestoa);
    ini.writeInteger(s, "points", j.points);
  }

  // A file Windows saved as "Unicode" stays so.
  const std::string text = kind == 0 ? ini.text() : utf8ToUtf16(ini.text(), kind == 2);
  if (!saveFileWhole(file, text, true, err))
    std::cerr << "zarvo: " << file.string() << ": settings not saved: " << err << "\n";
}
