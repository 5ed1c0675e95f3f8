#include "match/personstep.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "draw/pixels.h"
#include "draw/rotate.h"
#include "match/collision.h"
#include "match/soittele.h"
#include "match/stamp.h"
#include "match/view.h"
#include "match/wallblocks.h"
#include "state/game.h"

namespace {

double rad(double deg) { return deg * (1.0 / 180.0) * std::numbers::pi; }

bool meets(const Rect& a, const Rect& b) { return !intersect(a, b).empty(); }

const Surface* sprite(const Game& g, const Henki& h) {
  if (h.look < 0 || h.look >= static_cast<int32_t>(g.a.s_person.size())) return nullptr;
  return g.a.s_person[h.look][std::clamp(h.frame, 0, 36)].get();
}

// The weapon a person carries, or nullptr for one outside the table.
const Weapon* carried(const Game& g, const Henki& h) {
  if (h.gun < WeaponTable::first || h.gun > WeaponTable::last) return nullptr;
  return &g.weapons[h.gun];
}

// The bike the person reacts to: -1 when it only stands to be drawn, -2
// when it is neither moved nor drawn (a civilian nobody sees).
int target(const Game& g, const Henki& h) {
  const int32_t x = rnd(h.x), y = rnd(h.y);
  const Rect r{x, y, x + 15, y + 15};
  const Rect& v0 = g.app.viewrect[0];
  const Rect& v1 = g.app.viewrect[1];
  if (h.side == Side::player1) return meets(r, v0) ? 0 : -1;
  if (h.side == Side::player0) return meets(r, v1) ? 1 : -1;
  if (meets(r, v0)) return 0;
  if (meets(r, v1)) return 1;
  return -2;
}

void walk(Game& g, Henki& h) {
  if (h.pace <= 0) return;
  if (g.app.oddframe != 0) {
    const Surface* pic = sprite(g, h);
    h.stuck = pic && walltest(g, rnd(h.x), rnd(h.y), *pic);
  }
  if (h.stuck) return;
  const double fps = g.app.fps;
  h.x += std::cos(rad(h.heading)) * h.pace / fps;
  h.y += std::sin(rad(h.heading)) * h.pace / fps;
}

// The fighter's gun goes off: pellets + 1 projectiles ahead of it, the shot
// heard and its muzzle flash seen where the last one starts.
void fire(Game& g, Henki& h, const Weapon& w) {
  Tables& t = g.t;
  h.readiness = 0;
  // The hiring player is credited with what the fighter's shots kill.
  const int32_t owner = h.side == Side::player1 ? 1 : 0;
  Projectile* last = nullptr;
  for (int32_t k = 0; k <= w.pellets; ++k) {
    if (t.nproj == kMaxProj) t.nproj = kMaxProj - 5;
    ++t.nproj;
    Projectile& p = t.projectiles[t.nproj];
    const Rd muzzle = rotleft(h.heading, 10);
    p.x = h.x + 7 + muzzle.xf;
    p.y = h.y + 7 + muzzle.yf;
    p.weapon = h.gun;
    p.owner = owner;
    p.angle = h.heading - 1 + Random(g, 3);
    p.speed = w.speed;
    const Rd v = rotleft(p.angle, w.speed);
    p.vx = v.xf;
    p.vy = v.yf;
    p.life = w.range;
    last = &p;
  }
  if (!last) return;
  soittele(g, rnd(last->x), rnd(last->y), w.firesound, 0);
  if (g.a.s_suulie && g.display.back) {
    const int32_t x = rnd(last->x), y = rnd(last->y);
    for (int v = 0; v < 2; ++v)
      transu(g, viewx(g, v, x), viewy(g, v, y), *g.a.s_suulie, *g.display.back, false, v);
  }
}

// Turns to flee the bike or to hunt it, and a fighter in range shoots.
void react(Game& g, Henki& h, const Bike& b) {
  int32_t dx = rnd(b.x - h.x) + kBikeHalf, dy = rnd(b.y - h.y) + kBikeHalf;
  const int32_t d = std::abs(dx) + std::abs(dy);
  if (dx == 0) dx = 1;
  if (dy == 0) dy = 1;
  double a = std::atan(static_cast<double>(dy) / dx) * 180.0 / std::numbers::pi;
  if (dx <= 0) a += 180;
  if (h.civilian) {
    if (d < 200) {
      h.pace = 50;
      h.heading = a + 180;
    } else {
      h.pace = 0;
    }
  } else if (d < 250) {
    h.heading = a;
    h.pace = d > 100 ? 50 : 0;
    if (h.gun >= 0 && h.readiness > 100)
      if (const Weapon* w = carried(g, h)) fire(g, h, *w);
  } else {
    h.pace = 0;
  }
  if (h.heading < 0) h.heading += 360;
  if (h.heading > 360) h.heading -= 360;
}

void show(Game& g, Henki& h) {
  h.frame = std::clamp(rnd(h.heading * 0.1), 0, 36);
  const Surface* pic = sprite(g, h);
  if (!pic || !g.display.back) return;
  const int32_t x = rnd(h.x), y = rnd(h.y);
  for (int v = 0; v < 2; ++v)
    stamp(*g.display.back, viewarea(g.app.viewclip[v], *g.display.back),
          viewx(g, v, x), viewy(g, v, y), *pic);
}

}  // namespace

void personstep(Game& g) {
  Tables& t = g.t;
  const int32_t last = std::min(t.nhenki, kMaxHenki);
  for (int32_t i = 0; i <= last; ++i) {
    Henki& h = t.persons[i];
    const int b = target(g, h);
    if (b == -2) continue;
    if (b >= 0) {
      if (h.readiness <= 100)
        if (const Weapon* w = carried(g, h)) h.readiness += w->firerate / g.app.fps;
      walk(g, h);
      react(g, h, g.bikes[b]);
    }
    show(g, h);
  }
}
