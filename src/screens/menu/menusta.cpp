#include "screens/menu/menusta.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <limits>
#include <string>
#include <vector>

#include "audio/audio.h"
#include "files/picload.h"
#include "files/settingtable.h"
#include "lang/tr.h"
#include "screens/menu/riderswitch.h"
#include "screens/shop/shopsetup.h"
#include "screens/shutdown.h"
#include "screens/war/startwar.h"
#include "screens/war/war.h"
#include "state/game.h"

namespace {

constexpr int32_t kMinute = 60000;
constexpr int32_t kLongestTime = 3600000;

// A war of the set-up page: its chosen levels (none: one at random), then its shop.
void startwar(Game& g, MatchType type) {
  const War& w = g.war;
  const std::vector<int32_t> chosen(w.warlevels.begin() + 1, w.warlevels.begin() + 1 + std::clamp(w.warlen, 0, kMaxWarLevels));
  if (startwar(g, type, chosen)) openshop(g);
}

// The emblems of the gang page. A missing or broken picture is told and
// the page shows no emblem.
void loadjengit(Game& g) {
  g.a.s_jengit.reset();
  try {
    g.a.s_jengit = loadplain(g, "kuvat\\jengit.bmp");
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zarvo: %s\n", e.what());
  }
}

void opengang(Game& g, int code) {
  AppState& a = g.app;
  Settings& s = g.cfg;
  if (code == 9) {
    if (s.jenginum >= lastgang) {
      // All 51 gangs are in use; the set-up page stays and says so.
      g.war.menumessage = fill(N_("jengejä voi olla enintään {1} - uutta ei voi tehdä"), {std::to_string(lastgang + 1)});
      std::fprintf(stderr, "zarvo: %s\n", shown(g.war.menumessage).c_str());
      return;
    }
    s.jenginum = std::max(s.jenginum, -1) + 1;
    g.gangs[s.jenginum] = Gang{};
    a.gangsel = s.jenginum;
  } else {
    a.gangsel = g.bikes[code == 7 ? 0 : 1].gang;
  }
  a.menupage = MenuPage::jengit;
  a.menusel = 0;
  loadjengit(g);
}

void nextgang(Game& g, int p, int step) {
  const int32_t last = std::max(g.cfg.jenginum, 0);
  int32_t& gang = g.bikes[p].gang;
  if (step > 0)
    gang = gang >= last ? 0 : gang + 1;
  else
    gang = gang <= 0 ? last : gang - 1;
}

// A click on level k: taken out of the war's list when there, else added at
// its end (a full list takes no more).
void togglelevel(Game& g, int32_t k) {
  War& w = g.war;
  if (k < 0 || k > g.lvl.lastlevel) return;
  for (int32_t i = 1; i <= w.warlen; ++i) {
    if (w.warlevels[i] != k) continue;
    for (int32_t j = i; j < w.warlen; ++j)
      w.warlevels[j] = w.warlevels[j + 1];
    --w.warlen;
    return;
  }
  if (w.warlen >= kMaxWarLevels) return;
  ++w.warlen;
  w.warlevels[w.warlen] = k;
}

}  // namespace

void menuclick(Game& g, int sample) {
  if (g.cfg.soundon) playsample(g, sample, 16000, 100, 0);
}

Gang* gangpagegang(Game& g) {
  const int32_t i = g.app.gangsel;
  if (i < 0 || i > lastgang) return nullptr;
  return &g.gangs[i];
}

// The emblem (line 1) goes round its range; a trait takes a point back
// or spends one, within its range.
void gangleft(Gang& j, int32_t line) {
  const GangRow* r = gangonpage(line);
  if (!r) return;
  int32_t& v = j.*r->number;
  if (r->number == &Gang::kuva) {
    v = v <= r->lo ? r->hi : v - 1;
  } else if (v > r->lo) {
    --v;
    ++j.points;
  }
}

void gangright(Gang& j, int32_t line) {
  const GangRow* r = gangonpage(line);
  if (!r) return;
  int32_t& v = j.*r->number;
  if (r->number == &Gang::kuva) {
    v = v >= r->hi ? r->lo : v + 1;
  } else if (j.points > 0 && v < r->hi) {
    ++v;
    --j.points;
  }
}

void menusta(Game& g, int code) {
  AppState& a = g.app;
  Settings& s = g.cfg;
  menuclick(g, sound::klik);
  switch (code) {
    case -5:
      a.menupage = a.menupage == MenuPage::jengit ? MenuPage::kysely : MenuPage::pää;
      return;
    case -4:
      a.menupage = MenuPage::kysely;
      a.menusel = 0;
      return;
    case -3:
      a.menusel = 0;
      a.menupage = MenuPage::asetus;
      return;
    case -2:
      a.menusel = 0;
      a.menupage = MenuPage::tietoa;
      return;
    case -1:
      sulje(g);
      return;
    case 0: startwar(g, MatchType::deathmatch); return;
    case 1: startwar(g, MatchType::kilpa); return;
    case 2: startwar(g, MatchType::teurastus); return;
    case 3:
      if (s.kierroksia < kMaxLaps) ++s.kierroksia;
      return;
    case 4:
      s.kierroksia = std::max(s.kierroksia - 1, 1);
      return;
    case 5: {
      // One to sixty minutes, wrapping both ways.
      const int64_t t = int64_t{s.loppuaika} + kMinute;
      s.loppuaika = t > kLongestTime ? kMinute : static_cast<int32_t>(t);
      return;
    }
    case 6: {
      const int64_t t = int64_t{s.loppuaika} - kMinute;
      s.loppuaika = t < kMinute ? kLongestTime : static_cast<int32_t>(t);
      return;
    }
    case 7:
    case 8:
      if (riderswitchclick(g, code)) return;
      opengang(g, code);
      return;
    case 9: opengang(g, code); return;
    case 10: nextgang(g, 0, 1); return;
    case 11: nextgang(g, 0, -1); return;
    case 12: nextgang(g, 1, 1); return;
    case 13: nextgang(g, 1, -1); return;
    default:
      if (code > g.items.lastfixeditem) togglelevel(g, code - g.items.lastfixeditem - 1);
      return;
  }
}
