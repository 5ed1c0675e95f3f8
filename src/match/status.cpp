#include "match/status.h"

#include <algorithm>
#include <string>

#include "draw/font.h"
#include "draw/rotate.h"
#include "gfx/utf8.h"
#include "lang/tr.h"
#include "match/gatepointer.h"
#include "match/race.h"
#include "state/game.h"

namespace {

int32_t textlength(const std::string& s) { return static_cast<int32_t>(utf8Decode(s).size()); }

const Weapon& selected(const Game& g, const Bike& b) {
  return g.weapons[std::clamp(b.weapon, 0, WeaponTable::last)];
}

// Laps a rider has completed: the lap he is on less one, never below 0.
int32_t completed(const Bike& b) { return std::max(b.laps - 1, 0); }

// The score over the seam, player 1's on the left.
void scoreline(Game& g, Surface& back) {
  const AppState& app = g.app;
  const Bike& b0 = g.bikes[0];
  const Bike& b1 = g.bikes[1];
  std::string s;
  if (app.matchtype == MatchType::kilpa)
    s = std::to_string(completed(b1)) + " - " + std::to_string(completed(b0));
  else if (app.matchtype == MatchType::teurastus)
    s = std::to_string(b1.victims) + " * " + std::to_string(b0.victims);
  else
    return;
  kirjota(g, app.vieww - app.linestep - 2 - (textlength(s) / 2) * app.charstep, app.charstep / 2, s,
          back, 0);
}

// Time left of a slaughter as minutes-seconds-milliseconds.
void clock(Game& g, Surface& back) {
  const AppState& app = g.app;
  const int64_t t = static_cast<int64_t>(g.cfg.loppuaika) -
                    static_cast<int64_t>(static_cast<uint32_t>(tickcount(g) - g.war.starttick));
  kirjota(g, app.vieww - 5 * app.charstep, app.viewh - 2 * app.linestep, timetext(t), back, 0);
}

void money(Game& g, Surface& back) {
  const AppState& app = g.app;
  kirjota(g, 0, 1, std::to_string(g.bikes[1].money), back, 0);
  const std::string m0 = std::to_string(g.bikes[0].money);
  kirjota(g, 2 * app.vieww - (textlength(m0) + 2) * app.charstep, 1, m0, back, 0);
}

// The selected weapon's shop picture.
void weaponpicture(Game& g, Surface& back, int p) {
  const Weapon& w = selected(g, g.bikes[p]);
  const int32_t x = p == 0 ? g.app.vieww + 10 : g.app.vieww - 70;
  if (w.icon >= 0 && w.icon < static_cast<int32_t>(g.a.s_ttt.size()) &&
      g.a.s_ttt[w.icon])
    draw(back, x, 35, true, *g.a.s_ttt[w.icon]);
}

// Over the picture: the rounds in the magazine, "ladataan" while it is
// reloaded, or the stock of an item that is not a gun.
void weaponstatus(Game& g, Surface& back, int p) {
  const AppState& app = g.app;
  const Weapon& w = selected(g, g.bikes[p]);
  const int32_t x = p == 0 ? app.vieww + 10 : app.vieww - 70;
  if (w.category == Category::ase) {
    if (w.reloading[p] > 1)
      kirjota(g, p == 0 ? x : app.vieww - 8 * app.linestep, 35, _("ladataan"), back, 0);
    else
      kirjota(g, x, 35, std::to_string(rnd(w.ammo[p])), back, 0);
  } else {
    kirjota(g, x, 35, std::to_string(w.stock[p]), back, 0);
  }
}

// The weapon's name at the bike's corner, in the rider's own view, for a
// while after a change.
void weaponname(Game& g, Surface& back, int p) {
  const Bike& b = g.bikes[p];
  if (b.nametimer <= 0) return;
  const Rect& r = g.app.viewrect[p];
  const int32_t base = p == 0 ? g.app.vieww : 0;
  kirjota(g, rnd(b.x - r.left + base), rnd(b.y - r.top), tr(selected(g, b).name), back, 0);
}

// A window of a bar picture, cut to the picture, copied opaquely.
void window(Surface& back, int32_t x, int32_t y, const SurfacePtr& bar, Rect r) {
  if (!bar) return;
  const Rect full = bar->fullRect();
  Rect c = intersect(r, full);
  if (c.empty()) return;
  blitClip(back, x + (c.left - r.left), y + (c.top - r.top), false, c, *bar);
}

// The durability bar: a window of the bar picture one row lower for every
// per cent of durability left.
void durabilitybar(Game& g, Surface& back, int p) {
  const Bike& b = g.bikes[p];
  const int32_t t = durabilityrow(b.health, b.maxhealth);
  window(back, p == 0 ? g.app.vieww + 10 : g.app.vieww - 12, 25, g.a.s_kesto, Rect{0, t, 3, t + 100});
}

// The readiness bar: a window one column on for every per cent of the
// magazine spent, or of the reload still to run.
void readinessbar(Game& g, Surface& back, int p) {
  const Weapon& w = selected(g, g.bikes[p]);
  const size_t q = static_cast<size_t>(p);
  const int32_t l = readinesscolumn(w.reloading[q], w.ammo[q], w.magazine, w.reloadtime, g.cfg.lataus);
  window(back, p == 0 ? g.app.vieww + 10 : g.app.vieww - 112, 25, g.a.s_kesto2, Rect{l, 0, l + 100, 3});
}

}  // namespace

std::string timetext(int64_t t) {
  const int64_t m = t / 60000, s = t / 1000 - 60 * m, ms = t - 1000 * (t / 1000);
  return std::to_string(m) + "-" + std::to_string(s) + "-" + std::to_string(ms);
}

int32_t durabilityrow(double health, int32_t maxhealth) {
  if (maxhealth <= 0) return 0;
  return std::max(rnd(std::clamp(health / maxhealth * 100, -1e9, 1e9)), 0);
}

int32_t readinesscolumn(double reloading, double ammo, int32_t magazine, double reloadtime,
                        int32_t lataus) {
  double l = 0;
  if (reloading > 1) {
    const double full = magazine * reloadtime * (lataus + 1) * 0.01;
    l = full > 0 ? reloading / full * 100 : 0;
  } else {
    l = magazine > 0 ? 100 - ammo / magazine * 100 : 0;
  }
  return std::max(rnd(std::clamp(l, -1e9, 1e9)), 0);
}

// A race the other rider has finished: the one still riding is told, on
// his own view, that the race goes on until he is through too.
void raceover(Game& g, Surface& back) {
  const AppState& app = g.app;
  const int32_t w = g.war.winner;
  if (app.matchtype != MatchType::kilpa || (w != 0 && w != 1)) return;
  const int p = 1 - w;
  if (g.bikes[p].laps > racelaps(g)) return;
  const int32_t left = p == 0 ? app.vieww : 0;
  int32_t y = app.viewh / 3;
  for (const std::string& t : {_("toinen on maalissa"), _("aja kierros loppuun")}) {
    kirjota(g, left + app.vieww / 2 - 6 - 3 * utf8Length(t), y, t, back, smallsize(g));
    y += 12;
  }
}

void statusdisplay(Game& g) {
  if (!g.display.back) return;
  Surface& back = *g.display.back;
  scoreline(g, back);
  if (g.app.matchtype == MatchType::teurastus) clock(g, back);
  money(g, back);
  // The tuning shop's blinking runs on through the match.
  Bike& b0 = g.bikes[0];
  b0.blinkphase += 15.0 / g.app.fps;
  if (b0.blinkphase >= 15) b0.blinkphase = 0;
  weaponpicture(g, back, 0);
  weaponpicture(g, back, 1);
  weaponstatus(g, back, 0);
  weaponstatus(g, back, 1);
  weaponname(g, back, 0);
  weaponname(g, back, 1);
  durabilitybar(g, back, 0);
  durabilitybar(g, back, 1);
  readinessbar(g, back, 0);
  readinessbar(g, back, 1);
  raceover(g, back);
  // Where each racer's next gate lies when it is off his view.
  gatepointers(g, back);
}
