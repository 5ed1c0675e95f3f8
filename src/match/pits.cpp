#include "match/pits.h"

#include <algorithm>
#include <cmath>

#include "draw/font.h"
#include "draw/rotate.h"
#include "lang/tr.h"
#include "match/collision.h"
#include "match/driving.h"
#include "match/matchend.h"
#include "state/game.h"

namespace {

void findpit(Game& g, int p) {
  Bike& b = g.bikes[p];
  b.inpit = false;
  const LevelState& lv = g.lvl;
  const SurfacePtr& mask = g.a.s_maskrot[bikeframe(b)];
  const SurfacePtr& pit = g.a.s_talo[p == 0 ? 1 : 2];
  if (!mask || !pit) return;
  const int32_t n = std::min(p == 0 ? lv.npit0 : lv.npit1, static_cast<int32_t>(lv.pit0x.size()));
  const bool dead = g.dead[p];
  for (int32_t i = 0; i < n; ++i) {
    const int32_t x = p == 0 ? lv.pit0x[i] : lv.pit1x[i];
    const int32_t y = p == 0 ? lv.pit0y[i] : lv.pit1y[i];
    if (!CollisionTest(rnd(b.x), rnd(b.y), *mask, x, y, *pit, true)) continue;
    if (dead) return;
    if (std::fabs(b.speed) < 30) {
      b.inpit = true;
      return;
    }
    // Too fast for this pit: perhaps the next one.
  }
}

}  // namespace

bool stopped(const Bike& b) { return std::fabs(b.speed) + std::fabs(b.pushspeed) < 10; }

void pitdetection(Game& g) {
  findpit(g, 0);
  findpit(g, 1);
}

void pitservice(Game& g, int player) {
  const int p = player == 1 ? 1 : 0;
  const size_t pi = static_cast<size_t>(p);
  Bike& b = g.bikes[pi];
  if (!b.inpit) return;
  const AppState& app = g.app;
  const double fps = app.fps;
  // 1. Repair, told beside the seam at the top of the rider's own view.
  if (b.health < b.maxhealth) {
    b.health += (gangof(g, p).mekaanikot + 10) / fps;
    if (g.display.back) {
      const int32_t x = p == 0 ? app.vieww + 10 : app.vieww - 9 * app.linestep;
      kirjota(g, x, app.linestep + 45, _("korjataan"), *g.display.back, 0);
    }
  }
  // 2. Reloading at double speed.
  for (int w = WeaponTable::shopfirst; w <= WeaponTable::last; ++w) {
    Weapon& wp = g.weapons[w];
    if (wp.stock[pi] >= 1 && wp.reloading[pi] > 0) wp.reloading[pi] -= 10 / fps;
  }
  // 3. The other bike is a wreck at rest: this rider wins.
  const size_t other = 1 - pi;
  if (g.dead[other] && stopped(g.bikes[other])) endmatch(g, p);
}
