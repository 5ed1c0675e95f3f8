#include "match/matchkeys.h"

#include <algorithm>

#include "controls/controls.h"
#include "match/driving.h"
#include "match/weapons/firing.h"
#include "platform/keys.h"
#include "state/game.h"

namespace {

// Next weapon: the first item after the selected one, wrapping from 12 to 0,
// that the rider owns, has rounds in and may use in a match; the selection
// stays when there is none.
void nextweapon(Game& g, int p) {
  Bike& b = g.bikes[p];
  const size_t i = static_cast<size_t>(p);
  for (int n = 0; n < WeaponTable::shopitems; ++n) {
    b.weapon = b.weapon >= WeaponTable::last ? WeaponTable::shopfirst : b.weapon + 1;
    const Weapon& w = g.weapons[b.weapon];
    if (w.stock[i] > 0 && w.ammo[i] > 0 && w.category != Category::viritys && w.category != Category::loppu) break;
  }
  b.nametimer = 100;
}

void fire(Game& g, int p) {
  if (g.dead[p] || !controlheld(g, p, Control::Fire)) return;
  g.app.player = p;  // read by nothing; kept in the replays' state and hash
  Bike& b = g.bikes[p];
  if (b.reload > 100) {
    b.reload = 0;
    ammu(g, p);
  }
}

Controls riding(Game& g, int p) {
  return Controls{controlheld(g, p, Control::Left), controlheld(g, p, Control::Right),
                  controlheld(g, p, Control::Throttle), controlheld(g, p, Control::Brake)};
}

}  // namespace

void pausematch(Game& g) {
  AppState& app = g.app;
  app.anim1 = 0;
  app.screenmode = ScreenMode::paussi;
  const int32_t x = Random(g, g.lvl.mapw - 640);
  const int32_t y = Random(g, g.lvl.maph - 480);
  app.rc = Rect{x, y, std::min(x + 640, g.lvl.mapw), std::min(y + 480, g.lvl.maph)};
}

bool matchkeys(Game& g) {
  AppState& app = g.app;
  if (app.screenmode != ScreenMode::peli) return false;
  if (tickcount(g) - g.war.starttick < 500) return false;
  // 1. Pause. The window shown under the pause picture is a random part of
  // the map, kept inside a map smaller than the screen.
  if ((sharedheld(g, Shared::Escape) && app.anim1 > 200) || (keydown(g, vk::P) && app.anim1 > 100)) {
    pausematch(g);
    return true;
  }
  // 2. Fire; the weapon's readiness limits the rate.
  fire(g, 0);
  fire(g, 1);
  // 3. Driving, player 1 first.
  setturnrate(g, 0);
  setturnrate(g, 1);
  drive(g, 1, riding(g, 1));
  drive(g, 0, riding(g, 0));
  // 4. Next weapon.
  if (controlheld(g, 0, Control::NextWeapon) && app.anim1 > 100 && !g.dead[0]) {
    app.anim1 = 0;
    nextweapon(g, 0);
  }
  if (controlheld(g, 1, Control::NextWeapon) && app.anim2 > 100 && !g.dead[1]) {
    app.anim2 = 0;
    nextweapon(g, 1);
  }
  return false;
}
