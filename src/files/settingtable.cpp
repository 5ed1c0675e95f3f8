#include "files/settingtable.h"

#include "gfx/utf8.h"
#include "state/level.h"

namespace {

// A setting the file keeps as 1 or 0, sent or not in a network war.
SettingRow flag(const char* section, const char* key, bool Settings::*m, int32_t pageid, bool travels) {
  SettingRow r;
  r.section = section;
  r.key = key;
  r.flag = m;
  r.pageid = pageid;
  r.travels = travels;
  return r;
}

// A number and the bounds the reader keeps it in: those the settings page
// and the set-up page can reach from any value inside them, and for the
// others what the game can use.
SettingRow number(const char* section, const char* key, int32_t Settings::*m, int32_t lo, int32_t hi, bool travels) {
  SettingRow r;
  r.section = section;
  r.key = key;
  r.number = m;
  r.lo = lo;
  r.hi = hi;
  r.travels = travels;
  return r;
}

// A number the settings page steps on its line `pageid`.
SettingRow stepped(SettingRow r, int32_t step, int32_t pagelo, int32_t pagehi, int32_t pageid, int32_t column) {
  r.step = step;
  r.pagelo = pagelo;
  r.pagehi = pagehi;
  r.pageid = pageid;
  r.column = column;
  return r;
}

SettingRow text(const char* section, const char* key, std::string Settings::*m, int32_t pageid) {
  SettingRow r;
  r.section = section;
  r.key = key;
  r.text = m;
  r.pageid = pageid;
  return r;
}

SettingRow playergang(const char* key, int32_t player) {
  SettingRow r;
  r.section = "muut";
  r.key = key;
  r.player = player;
  r.lo = 0;
  r.hi = lastgang;
  return r;
}

const char* const A = "asetukset";
const char* const M = "muut";

// section, key, member, range, travels; the page's step, its ends, the line and the value's column.
const SettingRow kRows[] = {
    flag(A, "savutukset", &Settings::savutukset, 2, true),
    flag(A, "varjot", &Settings::varjot, 3, true),
    flag(A, "grid", &Settings::grid, -1, false),
    text(A, "tarkkuus", &Settings::tarkkuus, 4),
    number(A, "loppuaika", &Settings::loppuaika, 60000, 3600000, true),  // one to sixty minutes
    stepped(number(A, "rahat", &Settings::rahat, -99, 1000099, true), 100, 0, 1000000, 6, 10),
    stepped(number(A, "lataus", &Settings::lataus, 0, 509, true), 10, 1, 500, 11, 11),
    flag(A, "musiikit", &Settings::musiikit, 8, false),
    stepped(number(A, "mvoima", &Settings::mvoima, 0, 65, false), 3, 2, 63, 9, 0),
    stepped(number(A, "seteli", &Settings::seteli, 0, 100, true), 1, 0, 100, 12, 12),
    flag(A, "äänet", &Settings::äänet, 10, false),
    flag(nullptr, "soundon", &Settings::soundon, -1, false),  // this run's sound: a replay keeps it
    number(M, "jenginum", &Settings::jenginum, -1, lastgang, true),
    playergang("jengi0", 0),
    playergang("jengi1", 1),
    number(M, "kentt", &Settings::kentt, -1, kLevelSlots - 1, false),  // a level index
    number(M, "kierroksia", &Settings::kierroksia, 1, kMaxLaps, true),
};

GangRow gangnumber(const char* key, int32_t Gang::*m, int32_t lo, int32_t hi, int32_t pageline) {
  GangRow r;
  r.key = key;
  r.number = m;
  r.lo = lo;
  r.hi = hi;
  r.pageline = pageline;
  return r;
}

GangRow gangtext(const char* key, std::string Gang::*m) {
  GangRow r;
  r.key = key;
  r.text = m;
  return r;
}

// The bounds of the gang page: emblems 0 .. 9, traits -5 .. 5, and the
// points four traits give back at most.
const GangRow kGangRows[] = {
    gangtext("nimi", &Gang::nimi),
    gangnumber("kuva", &Gang::kuva, 0, 9, 1),
    gangnumber("mekaanikot", &Gang::mekaanikot, -5, 5, 2),
    gangnumber("talous", &Gang::talous, -5, 5, 3),
    gangnumber("nopeutta", &Gang::nopeutta, -5, 5, 4),
    gangnumber("kestoa", &Gang::kestoa, -5, 5, 5),
    gangnumber("points", &Gang::points, 0, 40, -1),
};

std::string outside(const std::string& what, int64_t v, int64_t lo, int64_t hi) {
  return what + " " + std::to_string(v) + " outside " + std::to_string(lo) + " .. " + std::to_string(hi);
}

}  // namespace

std::span<const SettingRow> settingrows() { return kRows; }

const SettingRow* settingonpage(int32_t pageid) {
  for (const SettingRow& r : kRows)
    if (r.pageid == pageid && pageid >= 0) return &r;
  return nullptr;
}

const SettingRow* settingrow(const std::string& key) {
  for (const SettingRow& r : kRows)
    if (key == r.key) return &r;
  return nullptr;
}

void usetravelling(Settings& to, const Settings& from) {
  for (const SettingRow& r : kRows) {
    if (!r.travels) continue;
    if (r.flag) to.*r.flag = from.*r.flag;
    if (r.number) to.*r.number = from.*r.number;
    if (r.text) to.*r.text = from.*r.text;
  }
}

std::span<const GangRow> gangrows() { return kGangRows; }

const GangRow* gangonpage(int32_t line) {
  for (const GangRow& r : kGangRows)
    if (r.pageline == line && line >= 0) return &r;
  return nullptr;
}

std::string gangname(const std::string& s) {
  if (utf8Length(s) <= kMaxGangName) return s;
  std::string out;
  const std::vector<uint32_t> cps = utf8Decode(s);
  for (int i = 0; i < kMaxGangName; ++i) out += utf8Encode(cps[i]);
  return out;
}

std::string settingproblem(const SettingRow& row, int32_t v) {
  if (!row.number && row.player < 0) return "";
  if (v >= row.lo && v <= row.hi) return "";
  return outside(row.key, v, row.lo, row.hi);
}

std::string settingsproblem(const Settings& s, bool travelling) {
  for (const SettingRow& r : kRows) {
    if (!r.number || (travelling && !r.travels)) continue;
    if (std::string p = settingproblem(r, s.*r.number); !p.empty()) return p;
  }
  return "";
}

std::string gangproblem(const Gang& j, const std::string& what) {
  for (const GangRow& r : kGangRows) {
    if (r.text) {
      if (j.*r.text != gangname(j.*r.text))
        return what + " " + r.key + " longer than " + std::to_string(kMaxGangName) + " characters";
    } else if (const int32_t v = j.*r.number; v < r.lo || v > r.hi) {
      return outside(what + " " + r.key, v, r.lo, r.hi);
    }
  }
  return "";
}

std::string gangsproblem(const GangTable& gangs) {
  for (size_t i = 0; i < gangs.size(); ++i)
    if (std::string p = gangproblem(gangs[i], "jengi" + std::to_string(i)); !p.empty()) return p;
  return "";
}
