/*
 * Keeps a battle equally heavy from frame to frame. openBattle sets the riders once, after the war
 * has started; arms, crowd and volley then go before each step and put back what the last one used
 * up. They write straight into the Game's tables, and crowd and volley draw from its Random, so
 * swapping those two changes the battle a seed gives.
 */
#include "bench_battle.h"

#include <cmath>
#include <numbers>

#include "frontends/headless/headless_platform.h"
#include "match/weapons/persons.h"
#include "platform/keys.h"

namespace bench {

namespace {
// Covers a 15 px square from its top left corner (x, y). Leaving the surface counts as wall, and
// is tested first so that pixel gets only coordinates inside.
bool inwall(const Surface& walls, int x, int y) {
  for (int yy = y; yy < y + 15; ++yy)
    for (int xx = x; xx < x + 15; ++xx)
      if (xx < 0 || yy < 0 || xx >= walls.width() || yy >= walls.height() ||
          walls.pixel(xx, yy) != kTransparent)
        return true;
  return false;
}
}  // namespace

WarOrder battleOrder() {
  WarOrder o;
  o.matchtype = MatchType::deathmatch;
  o.levels = {"kortteli"};
  o.stock = {{0, kMinigun, 2}, {1, kMinigun, 2}, {0, kRocket, 2}, {1, kRocket, 2}};
  return o;
}

void openBattle(HeadlessDriver& d) {
  Game& g = d.game();
  for (int p = 0; p < 2; ++p) {
    Bike& b = g.bikes[p];
    b.x = b.prevx = b.oldx = kSeats[p].x;
    b.y = b.prevy = b.oldy = kSeats[p].y;
    b.angle = b.prevangle = kSeats[p].angle;
  }
  g.t.nhenki = -1;
  d.step();  // past the start lock's first frame
  g.war.starttick = g.plat.tickCount() - 2000;
}

void crowd(Game& g, const Arena& a, int persons) {
  while (g.t.nhenki < persons - 1) {
    const int x = a.x(g, 15), y = a.y(g, 15);
    if (inwall(*g.a.s_walls, x, y)) continue;
    Henki* h = lisaahenki(g);
    // nhenki is the last index, already raised by the add, so slots 0 to 19 become fighters and a
    // top-up from 250 adds only civilians.
    const bool fighter = g.t.nhenki < kFighters;
    h->civilian = !fighter;
    h->side = fighter ? (g.t.nhenki % 2 ? Side::player1 : Side::player0) : Side::tavan;
    h->look = fighter ? 6 : Random(g, 6);
    h->gun = fighter ? kShotgun : -1;
    h->x = x;
    h->y = y;
    h->heading = Random(g, 360);
    h->frame = static_cast<int32_t>(std::lround(h->heading * 0.1));
  }
}

void volley(Game& g, const Arena& a, int projectiles) {
  Tables& t = g.t;
  while (t.nproj < projectiles) {
    // Slots are filled from 1, so nproj is also the last index used.
    Projectile& p = t.projectiles[++t.nproj];
    p = Projectile{};
    p.weapon = Random(g, 4) == 0 ? -1 : kMinigun;
    p.owner = Random(g, 2);
    p.x = a.x(g);
    p.y = a.y(g);
    p.angle = Random(g, 360);
    p.speed = p.weapon < 0 ? 150 : 500;
    p.vx = p.speed * std::cos(p.angle * std::numbers::pi / 180);
    p.vy = p.speed * std::sin(p.angle * std::numbers::pi / 180);
    p.life = p.weapon < 0 ? 50 + Random(g, 50) : 999;
  }
}

void arms(Game& g, HeadlessPlatform& plat, int frame) {
  for (int p = 0; p < 2; ++p) {
    Bike& b = g.bikes[p];
    b.health = 1e9;
    b.weapon = frame % 100 < 50 ? kMinigun : kRocket;
    for (int w : {kMinigun, kRocket}) {
      g.weapons[w].reloading[p] = 0;
      g.weapons[w].ammo[p] = g.weapons[w].magazine;
    }
  }
  plat.keys[vk::Control] = true;
  plat.keys[vk::Tab] = true;
  // Player 0 weaves a little; player 1 stands.
  plat.keys[vk::Left] = frame % 120 < 20;
  // Twenty frames left and twenty right in every 120, so neither side gets more steering.
  plat.keys[vk::Right] = frame % 120 >= 60 && frame % 120 < 80;
}

}  // namespace bench
