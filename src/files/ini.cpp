#include <algorithm>
#include <iostream>

#include "files/computerini.h"
#include "files/ini.h"
#include "files/inifile.h"
#include "files/keybindings.h"
#include "files/paths.h"
#include "files/savefile.h"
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

}  // namespace

fs::path settingsFile() { return userFile(kFileName); }

void lueini(Game& g) { lueini(g, settingsFile()); }

void lueini(Game& g, const fs::path& file) {
  std::string err;
  bool missing = false;
  const std::optional<std::string> bytes = readFileWhole(file, err, missing);
  if (!bytes && !missing)
    std::cerr << "zarvo: " << file.string() << ": " << err << "; default settings used\n";
  const IniFile ini = IniFile::parse(bytes.value_or(""));

  Settings& c = g.cfg;
  c.savutukset = ini.readBool("asetukset", "savutukset", true);
  c.varjot = ini.readBool("asetukset", "varjot", true);
  c.grid = ini.readBool("asetukset", "grid", true);
  c.tarkkuus = ini.readString("asetukset", "tarkkuus", "dm640x480x8");
  c.loppuaika = ini.readInteger("asetukset", "loppuaika", 60000);
  c.rahat = ini.readInteger("asetukset", "rahat", 100000);
  c.lataus = ini.readInteger("asetukset", "lataus", 100);
  c.musiikit = ini.readBool("asetukset", "musiikit", true);
  c.mvoima = ini.readInteger("asetukset", "mvoima", 63);
  c.seteli = ini.readInteger("asetukset", "seteli", 25);
  c.äänet = ini.readBool("asetukset", "äänet", true);
  c.soundon = c.äänet;
  c.jenginum = ini.readInteger("muut", "jenginum", 1);
  g.bikes[0].gang = playerGang(ini.readInteger("muut", "jengi0", 0), 0, "jengi0", file);
  g.bikes[1].gang = playerGang(ini.readInteger("muut", "jengi1", 1), 1, "jengi1", file);
  c.kentt = ini.readInteger("muut", "kentt", 1);
  c.kierroksia = ini.readInteger("muut", "kierroksia", 2);
  readbindings(g.ctl, ini, file);
  readcomputer(g.ai, ini, file);

  // The gang table holds gangs 0 .. 50; a larger count is cut down to it and
  // the sections beyond stay in the file unread.
  if (c.jenginum > lastgang) {
    std::cerr << "zarvo: " << file.string() << ": jenginum " << c.jenginum
              << " is more than the 51 gangs the game holds; gangs 0 to 50 are used\n";
    c.jenginum = lastgang;
  }
  for (int i = 0; i <= c.jenginum; ++i) {
    Gang& j = g.gangs[static_cast<size_t>(i)];
    const std::string s = gangSection(i);
    j.nimi = ini.readString(s, "nimi", "-");
    j.kuva = ini.readInteger(s, "kuva", 0);
    j.mekaanikot = ini.readInteger(s, "mekaanikot", 0);
    j.talous = ini.readInteger(s, "talous", 0);
    j.nopeutta = ini.readInteger(s, "nopeutta", 0);
    j.kestoa = ini.readInteger(s, "kestoa", 0);
    j.points = ini.readInteger(s, "points", 0);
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
  IniFile ini = IniFile::parse(bytes.value_or(""));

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
    const Gang& j = g.gangs[static_cast<size_t>(i)];
    const std::string s = gangSection(i);
    ini.writeString(s, "nimi", j.nimi);
    ini.writeInteger(s, "kuva", j.kuva);
    ini.writeInteger(s, "mekaanikot", j.mekaanikot);
    ini.writeInteger(s, "talous", j.talous);
    ini.writeInteger(s, "nopeutta", j.nopeutta);
    ini.writeInteger(s, "kestoa", j.kestoa);
    ini.writeInteger(s, "points", j.points);
  }

  if (!saveFileWhole(file, ini.text(), true, err))
    std::cerr << "zarvo: " << file.string() << ": settings not saved: " << err << "\n";
}
