#include <algorithm>
#include <cmath>

#include "controls/computer_parts.h"
#include "controls/navgrid.h"
#include "state/game.h"

namespace computer {

// How far a shot of weapon w flies before it dies, by its mean life.
double reach(const Weapon& w) {
  if (w.range >= 999) return 900;
  return w.speed * w.range / 100.0 * 0.75;
}

// Damage a second weapon w deals when it hits, by its table entry.
double worth(const Game& g, int p, int w) {
  const Weapon& x = g.weapons[w];
  const double shots = std::min(x.firerate / 100.0, std::max(g.app.fps, 1) / 2.0);
  double hit = x.pierce ? x.damage * 56.0 / std::max(x.speed, 1) : x.damage;
  if (x.blast >= 1 && x.blast <= 3) hit += 10.0 * (4 - x.blast);
  const double aim = std::min(1.0, x.speed / 500.0);
  return hit * (x.pellets + 1) * 0.6 * x.stock[p] * shots * aim;
}

// The best gun for a target d pixels away, or the selected one when none
// reaches.
int pickweapon(const Game& g, int p, double d) {
  const Bike& b = g.bikes[p];
  int best = -1;
  double bestworth = 0;
  for (int w = 1; w <= 12; ++w) {
    if (w == 8 || w == 9 || !usable(g, p, w) || g.weapons[w].category != "ase") continue;
    if (reach(g.weapons[w]) < d) continue;
    const double v = worth(g, p, w);
    if (v > bestworth) {
      bestworth = v;
      best = w;
    }
  }
  if (best < 0) return b.weapon;
  // A gun almost as good as the one in hand is not worth the change.
  if (b.weapon != best && usable(g, p, b.weapon) && g.weapons[b.weapon].category == "ase" &&
      reach(g.weapons[b.weapon]) >= d && worth(g, p, b.weapon) * 1.3 >= bestworth)
    return b.weapon;
  return best;
}

// ---- Weapons -------------------------------------------------------------

// Holds next weapon until the wanted one is in hand.
void select(const Game& g, int p, ComputerRider& r, int w) {
  if (w >= 1 && w <= 12 && g.bikes[p].weapon != w) hold(r, Control::NextWeapon);
}

// A trick (nitro, a mine, a fighter): the item is taken in hand and fired
// once; given up when it cannot be had.
void trick(const Game& g, int p, ComputerRider& r) {
  if (r.special < 0) return;
  const Bike& b = g.bikes[p];
  if (!usable(g, p, r.special) || ++r.waitframes > frames(g, 3000)) {
    r.special = -1;
    r.waitframes = 0;
    return;
  }
  if (b.weapon != r.special) {
    hold(r, Control::NextWeapon);
    return;
  }
  hold(r, Control::Fire);
  if (b.reload > 100) {
    r.special = -1;  // this frame's fire takes it
    r.waitframes = 0;
  }
}

// The aim error of the moment, drawn anew twice a second.
double aimnoise(const Game& g, ComputerRider& r) {
  if (--r.noiseframes <= 0) {
    const int e = static_cast<int>(play(r.strength).aimerror * 10);
    r.aimnoise = static_cast<int>(r.rng.Random(2 * e + 1)) - e;
    r.noiseframes = frames(g, 500);
  }
  return r.aimnoise * 0.1;
}

// Fires at a target at (tx, ty) moving at (vx, vy) when the bike faces
// where the shot will meet it and nothing solid lies between. Returns the
// heading to face.
double shootat(const Game& g, int p, ComputerRider& r, double tx, double ty, double vx, double vy,
               double size) {
  const Bike& b = g.bikes[p];
  const NavGrid& n = g.ai.grid;
  const double bx = b.x + 28, by = b.y + 28;
  double ax = tx, ay = ty;
  const Weapon& w = g.weapons[std::clamp(b.weapon, 0, 12)];
  if (play(r.strength).lead && w.speed > 0 && w.speed < 5000) {
    for (int k = 0; k < 2; ++k) {
      const double t = std::hypot(ax - bx, ay - by) / w.speed;
      ax = tx + vx * t;
      ay = ty + vy * t;
    }
  }
  const double want = headingto(bx, by, ax, ay) + aimnoise(g, r);
  const double d = std::hypot(ax - bx, ay - by);
  const double tol = std::max(2.0, std::atan2(size * 0.5, std::max(d, 1.0)) / kDeg);
  const bool sight = clearline(n, cellof(n, bx, by), cellof(n, tx, ty), true);
  if (sight && d <= reach(w) && std::fabs(norm180(want - b.angle)) < tol && r.special < 0)
    hold(r, Control::Fire);
  return want;
}


void deathmatch(const Game& g, int p, ComputerRider& r, const Sight& o) {
  const Bike& b = g.bikes[p];
  const Play& pl = play(r.strength);
  const NavGrid& n = g.ai.grid;
  // 1. The other is down: to a pit, which wins the match once his wreck
  // rests.
  if (o.dead) {
    topit(g, p, r);
    return;
  }
  // 2. Worn out: repair first, and until whole.
  if (b.health < pl.pitat * b.maxhealth) r.topit = true;
  if (r.topit && b.health >= b.maxhealth - 1) r.topit = false;
  const double bx = b.x + 28, by = b.y + 28, ox = o.x + 28, oy = o.y + 28;
  const double d = std::hypot(ox - bx, oy - by);
  const bool sight = clearline(n, cellof(n, bx, by), cellof(n, ox, oy), true);
  if (r.topit) {
    topit(g, p, r);
    if (b.inpit && sight) shootat(g, p, r, ox, oy, o.vx, o.vy, 40);
    return;
  }
  // 3. Tricks: a fighter when the other is near, a mine when he follows
  // close behind.
  if (pl.tricks && r.special < 0) {
    const double behind = std::fabs(norm180(headingto(bx, by, ox, oy) - b.angle));
    if (usable(g, p, 4) && d < 380 && sight) r.special = 4;
    else if (usable(g, p, 8) && d < 200 && behind > 140) r.special = 8;
  }
  // 4. The gun for the range, then close in to a range that suits it and
  // face where the shot meets him.
  if (pl.picks || !usable(g, p, b.weapon)) select(g, p, r, pickweapon(g, p, d));
  const double keep = std::clamp(reach(g.weapons[std::clamp(b.weapon, 0, 12)]) * 0.5, 90.0, 260.0);
  if (sight && d < keep * 2.2) {
    const double want = shootat(g, p, r, ox, oy, o.vx, o.vy, 40);
    const double e = std::fabs(norm180(want - b.angle));
    if (d < keep && e < 20) halt(g, p, r);               // in range and facing: hold still and shoot
    else steer(g, p, r, want, d < keep ? 90 : 150);      // turning needs way on
  } else {
    goto_(g, p, r, ox, oy, 120);
    if (sight) shootat(g, p, r, ox, oy, o.vx, o.vy, 40);
  }
}

void kilpa(const Game& g, int p, ComputerRider& r, const Sight& o) {
  const Bike& b = g.bikes[p];
  const int gate = std::clamp(b.checkpoint, 1, std::max(g.lvl.ngate, 1));
  if (gate < static_cast<int>(g.ai.gates.size())) ride(g, p, r, g.ai.gates[gate], true);
  else hold(r, Control::Throttle);
  // A shot at the other when he happens to be right ahead.
  const double bx = b.x + 28, by = b.y + 28, ox = o.x + 28, oy = o.y + 28;
  const double d = std::hypot(ox - bx, oy - by);
  const NavGrid& n = g.ai.grid;
  if (!o.dead && d < 250 && std::fabs(norm180(headingto(bx, by, ox, oy) - b.angle)) < 5 &&
      clearline(n, cellof(n, bx, by), cellof(n, ox, oy), true) && usable(g, p, b.weapon) && r.special < 0)
    hold(r, Control::Fire);
}

// Swerves while the other rider points his gun at it from near.
bool dodgefire(const Game& g, int p, ComputerRider& r, const Sight& o) {
  const Bike& b = g.bikes[p];
  if (r.dodge > 0) {
    --r.dodge;
    hold(r, Control::Throttle);
    hold(r, r.dodgeleft ? Control::Left : Control::Right);
    return true;
  }
  if (o.dead) return false;
  const Bike& ob = g.bikes[1 - p];
  const double bx = b.x + 28, by = b.y + 28, ox = o.x + 28, oy = o.y + 28;
  const double d = std::hypot(bx - ox, by - oy);
  const NavGrid& n = g.ai.grid;
  if (d > 320 || std::fabs(norm180(headingto(ox, oy, bx, by) - ob.angle)) > 10) return false;
  if (!clearline(n, cellof(n, bx, by), cellof(n, ox, oy), true)) return false;
  r.dodge = frames(g, 350);
  r.dodgeleft = r.rng.Random(2) == 0;
  return false;
}

void teurastus(const Game& g, int p, ComputerRider& r, const Sight& o) {
  const Bike& b = g.bikes[p];
  const NavGrid& n = g.ai.grid;
  const Tables& t = g.t;
  const double bx = b.x + 28, by = b.y + 28;
  if (r.strength != Strength::Helppo && dodgefire(g, p, r, o)) return;
  // 1. The pedestrian to hunt: the nearest that can be reached, looked for
  // again now and then or when the hunted one is gone.
  const auto alive = [&](int i) {
    return i >= 0 && i <= t.nhenki && t.persons[i].side == "tavan";
  };
  const int32_t mine = bikecell(g, p);
  const int32_t myregion = mine >= 0 && !n.region.empty() ? n.region[mine] : 0;
  // One hunted too long (out of reach of its shots, say) is left be.
  if (alive(r.victim) && ++r.hunted > frames(g, 8000)) {
    r.spared = r.victim;
    r.victim = -1;
  }
  if (!alive(r.victim) || --r.waitframes <= 0) {
    r.waitframes = frames(g, play(r.strength).replanms);
    const int32_t was = r.victim;
    int32_t best = -1;
    double bestd = 1e18;
    for (int32_t i = 0; i <= t.nhenki; ++i) {
      const Henki& h = t.persons[i];
      if (h.side != "tavan" || i == r.spared) continue;
      const int32_t c = nearestfree(n, cellof(n, h.x + 7, h.y + 7), 4);
      if (c < 0 || (myregion && n.region[c] != myregion)) continue;
      double d = std::hypot(h.x + 7 - bx, h.y + 7 - by);
      // One ahead is cheaper than one behind, which needs a turn.
      d += 0.6 * std::fabs(norm180(headingto(bx, by, h.x + 7, h.y + 7) - b.angle));
      if (d < bestd) {
        bestd = d;
        best = i;
      }
    }
    r.victim = best;
    if (best != was) r.hunted = 0;
  }
  if (!alive(r.victim)) {
    hold(r, Control::Throttle);
    return;
  }
  // 2. Close in and shoot, aiming where it walks to.
  const Henki& h = t.persons[r.victim];
  const double hx = h.x + 7, hy = h.y + 7;
  const double vx = h.pace * std::cos(h.heading * kDeg), vy = h.pace * std::sin(h.heading * kDeg);
  const double d = std::hypot(hx - bx, hy - by);
  select(g, p, r, pickweapon(g, p, d));
  const bool sight = clearline(n, cellof(n, bx, by), cellof(n, hx, hy), true);
  if (sight && d < 220) {
    const double want = shootat(g, p, r, hx, hy, vx, vy, 15);
    // Too near to turn onto it: on straight ahead first to get room.
    if (d < 110 && std::fabs(norm180(want - b.angle)) > 35) steer(g, p, r, b.angle, 150);
    else steer(g, p, r, want, d < 110 ? 80 : 140);
  } else {
    goto_(g, p, r, hx, hy, 130);
    if (sight) shootat(g, p, r, hx, hy, vx, vy, 15);
  }
}

}  // namespace computer
