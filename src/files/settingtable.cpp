#include "files/settingtable.h"

#include "gfx/utf8.h"
#include "state/level.h"

namespace {

const char* const A = "asetukset";
const char* const M = "muut";

// The numbers' ranges are those the settings page and the set-up page can
// reach from any value inside them, and for the others what the game can
// use. A page's number steps by `step` while above pagelo (Left) or below
// pagehi (Right).
using S = Settings;
const SettingRow kRows[] = {
    {.section = A, .key = "savutukset", .flag = &S::savutukset, .pageid = 2, .travels = true},
    {.section = A, .key = "varjot", .flag = &S::varjot, .pageid = 3, .travels = true},
    {.section = A, .key = "grid", .flag = &S::grid},
    {.section = A, .key = "tarkkuus", .text = &S::tarkkuus, .pageid = 4},
    // one to sixty minutes, by the set-up page
    {.section = A, .key = "loppuaika", .number = &S::loppuaika, .lo = 60000, .hi = 3600000, .travels = true},
    {.section = A, .key = "rahat", .number = &S::rahat, .lo = -99, .hi = 1000099, .step = 100, .pagelo = 0,
     .pagehi = 1000000, .pageid = 6, .column = 10, .travels = true},
    {.section = A, .key = "lataus", .number = &S::lataus, .lo = 0, .hi = 509, .step = 10, .pagelo = 1, .pagehi = 500,
     .pageid = 11, .column = 11, .travels = true},
    {.section = A, .key = "musiikit", .flag = &S::musiikit, .pageid = 8},
    {.section = A, .key = "mvoima", .number = &S::mvoima, .lo = 0, .hi = 65, .step = 3, .pagelo = 2, .pagehi = 63,
     .pageid = 9},
    {.section = A, .key = "seteli", .number = &S::seteli, .lo = 0, .hi = 100, .step = 1, .pagelo = 0, .pagehi = 100,
     .pageid = 12, .column = 12, .travels = true},
    {.section = A, .key = "äänet", .flag = &S::äänet, .pageid = 10},
    // this run's sound, äänet as read at start: not in the file, but a replay keeps it
    {.key = "soundon", .flag = &S::soundon},
    // a race's views point to the next gate; this machine's own choice
    {.section = A, .key = "osoitin", .flag = &S::osoitin, .pageid = 13, .since = 2},
    // the language of the texts; until chosen on the page, the system's
    // (replays from version 5)
    {.section = A, .key = "kieli", .text = &S::kieli, .pageid = 14, .column = 9, .since = 5, .omitempty = true},
    {.section = M, .key = "jenginum", .number = &S::jenginum, .lo = -1, .hi = lastgang, .travels = true},
    {.section = M, .key = "jengi0", .player = 0, .lo = 0, .hi = lastgang},
    {.section = M, .key = "jengi1", .player = 1, .lo = 0, .hi = lastgang},
    // a level index, kept through the file and used by nothing
    {.section = M, .key = "kentt", .number = &S::kentt, .lo = -1, .hi = kLevelSlots - 1},
    {.section = M, .key = "kierroksia", .number = &S::kierroksia, .lo = 1, .hi = kMaxLaps, .travels = true},
};

// The bounds of the gang page: emblems 0 .. 9, traits -5 .. 5, and the
// points four traits give back at most.
const GangRow kGangRows[] = {
    {.key = "nimi", .text = &Gang::nimi},
    {.key = "kuva", .number = &Gang::kuva, .lo = 0, .hi = 9, .pageline = 1},
    {.key = "mekaanikot", .number = &Gang::mekaanikot, .lo = -5, .hi = 5, .pageline = 2},
    {.key = "talous", .number = &Gang::talous, .lo = -5, .hi = 5, .pageline = 3},
    {.key = "nopeutta", .number = &Gang::nopeutta, .lo = -5, .hi = 5, .pageline = 4},
    {.key = "kestoa", .number = &Gang::kestoa, .lo = -5, .hi = 5, .pageline = 5},
    {.key = "points", .number = &Gang::points, .lo = 0, .hi = 40},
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
