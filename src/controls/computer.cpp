#include "controls/computer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "controls/navgrid.h"
#include "state/game.h"

namespace {

constexpr double kDeg = std::numbers::pi / 180.0;

void computerfields(Game& g);
void refreshfield(Game& g);

// How each strength plays: its reaction delay, its aim, how far ahead and
// how often it plans, and which tricks it knows.
struct Play {
  int delayms;        // it acts on what it saw this long ago
  double aimerror;    // degrees its aim may be off
  int replanms;       // a way is made again this often
  double pitat;       // share of durability at which it goes for repair
  bool lead;          // aims ahead of a moving target
  bool tricks;        // mines, nitro, fighters
  bool picks;         // changes weapon by range (otherwise only when empty)
  int shopitems;      // entries of its shopping list it buys
  int stuckms;        // no way made this long while throttling: reverse
  double pace;        // share of top speed it dares on a straight
};

const Play& play(Strength s) {
  static const Play plays[3] = {
      {450, 5.0, 700, 0.2, false, false, false, 3, 1400, 0.85},
      {220, 4.0, 400, 0.35, true, true, true, 7, 900, 0.95},
      {80, 1.5, 250, 0.4, true, true, true, 99, 700, 1.0},
  };
  return plays[static_cast<int>(s)];
}

double norm180(double a) {
  a = std::fmod(a, 360.0);
  if (a > 180) a -= 360;
  if (a <= -180) a += 360;
  return a;
}

double headingto(double fx, double fy, double tx, double ty) {
  return std::atan2(ty - fy, tx - fx) / kDeg;
}

int frames(const Game& g, int ms) { return std::max(1, ms * std::max(g.app.fps, 1) / 1000); }

void hold(ComputerRider& r, Control c, bool on = true) { r.held[static_cast<size_t>(c)] = on; }

bool usable(const Game& g, int p, int w) {
  const Weapon& x = g.weapons[w];
  return x.stock[p] > 0 && std::lround(x.ammo[p]) >= 1 && x.reloading[p] <= 1 && x.category != Category::viritys &&
         x.category != Category::loppu;
}

// How far a shot of weapon w flies before it dies, by its mean life.
double reach(const Weapon& w) {
  if (w.range >= 999) return 900;
  return w.speed * w.range / 100.0 * 0.75;
}

// Damage a second weapon w deals when it hits, by its table entry.
double worth(const Game& g, int p, int w) {
  const Weapon& x = g.weapons[w];
  const double shots = std::min(x.firerate / 100.0, std::max(g.app.fps, 1) / 2.0);
  double hit = x.pierce ? x.damage * double(kBikeSide) / std::max(x.speed, 1) : x.damage;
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
  for (int w = item::pistooli; w <= WeaponTable::last; ++w) {
    if (w == item::amiina || w == item::nitrobensa || !usable(g, p, w) || g.weapons[w].category != Category::ase) continue;
    if (reach(g.weapons[w]) < d) continue;
    const double v = worth(g, p, w);
    if (v > bestworth) {
      bestworth = v;
      best = w;
    }
  }
  if (best < 0) return b.weapon;
  // A gun almost as good as the one in hand is not worth the change.
  if (b.weapon != best && usable(g, p, b.weapon) && g.weapons[b.weapon].category == Category::ase &&
      reach(g.weapons[b.weapon]) >= d && worth(g, p, b.weapon) * 1.3 >= bestworth)
    return b.weapon;
  return best;
}

// The other rider as seen `delay` frames ago, and his motion then, px/s.
struct Sight {
  double x = 0, y = 0, vx = 0, vy = 0;
  bool dead = false;
};

Sight seen(const Game& g, const ComputerRider& r) {
  Sight s;
  if (r.seencount == 0) return s;
  const int n = static_cast<int>(r.seen.size());
  const int delay = std::min({frames(g, play(r.strength).delayms), r.seencount - 1, n - 6});
  const auto at = [&](int back) -> const ComputerRider::Seen& {
    return r.seen[((r.seenat - 1 - back) % n + n) % n];
  };
  const ComputerRider::Seen& now = at(delay);
  s.x = now.x;
  s.y = now.y;
  s.dead = now.dead;
  const int span = std::min(5, r.seencount - 1 - delay);
  if (span > 0) {
    const ComputerRider::Seen& was = at(delay + span);
    s.vx = (now.x - was.x) * g.app.fps / span;
    s.vy = (now.y - was.y) * g.app.fps / span;
  }
  return s;
}

// ---- Steering ----------------------------------------------------------

// Holds the steering and speed controls that bring the bike onto heading
// `want` at about `speed` px/s. Steering at speed is slow (the turn rate is
// tied to the speed change), so a wide turn asks for less speed first.
void steer(const Game& g, int p, ComputerRider& r, double want, double speed) {
  const Bike& b = g.bikes[p];
  r.want = want;
  const double e = norm180(want - b.angle);
  const double turn = std::fabs(e);
  // Too tight a place to turn round in, with the way behind: it backs out,
  // steering its tail onto the way (reversing turns the other way round).
  if (r.tight && turn > 110 && b.speed < 60) {
    const double tail = norm180(want + 180 - b.angle);
    if (tail > 4) hold(r, Control::Left);
    if (tail < -4) hold(r, Control::Right);
    hold(r, Control::Brake);
    return;
  }
  if (turn > 100) speed = std::min(speed, 85.0);
  else if (turn > 45) speed = std::min(speed, 130.0);
  const double tol = b.speed > 150 ? 2.0 : 4.0;
  if (e > tol) hold(r, Control::Right);
  if (e < -tol) hold(r, Control::Left);
  if (b.speed > speed + 15) {
    hold(r, Control::Brake);
  } else if (b.speed < speed) {
    hold(r, Control::Throttle);
  }
}

// Brings the bike to stand still where it is.
void halt(const Game& g, int p, ComputerRider& r) {
  if (g.bikes[p].speed > 25) hold(r, Control::Brake);
}

// The speed at which the bike may reach a corner of `turn` degrees that lies
// `dist` pixels ahead and still make it.
double cornerspeed(const Bike& b, double dist, double turn, double pace) {
  const double top = (b.maxspeed + 20.0) * pace;
  const double corner = std::clamp(top * (1.0 - turn / 140.0), 90.0, top);
  // Braking takes about 250 px/s a second.
  const double fromhere = std::sqrt(corner * corner + 2 * 250.0 * std::max(dist - 24.0, 0.0));
  return std::min(top, fromhere);
}

// A way as cells: the farthest of the next cells that can be seen from
// `from` in a straight line, and the corner after it.
struct Aim {
  double x = 0, y = 0;   // where to head now
  double dist = 0;       // how far that is
  double turn = 0;       // the corner there, degrees
  double straight = 0;   // how far the way runs straight from here
};

Aim aimalong(const NavGrid& n, int32_t from, const std::vector<int32_t>& way, size_t start, double bx,
             double by) {
  Aim a;
  size_t pick = start;
  const size_t last = std::min(way.size(), start + 40);
  for (size_t i = start; i < last; ++i)
    if (clearline(n, from, way[i])) pick = i;
  a.x = cellx(n, way[pick]);
  a.y = celly(n, way[pick]);
  a.dist = std::hypot(a.x - bx, a.y - by);
  a.straight = a.dist;
  // The corner: the heading from here to the pick against the heading from
  // the pick to the farthest cell it can see.
  size_t after = pick;
  const size_t end = std::min(way.size(), pick + 30);
  for (size_t i = pick + 1; i < end; ++i)
    if (clearline(n, way[pick], way[i])) after = i;
  if (after > pick) {
    const double h1 = headingto(bx, by, a.x, a.y);
    const double h2 = headingto(a.x, a.y, cellx(n, way[after]), celly(n, way[after]));
    a.turn = std::fabs(norm180(h2 - h1));
  }
  return a;
}

// The cells down a distance field from `from`, up to `count` of them.
std::vector<int32_t> chain(const NavGrid& n, const FlowField& f, int32_t from, int count) {
  std::vector<int32_t> way{from};
  for (int i = 0; i < count; ++i) {
    const int32_t next = downhill(n, f, way.back());
    if (next == way.back()) break;
    way.push_back(next);
  }
  return way;
}

// Where the bike stands on the grid: its centre's cell, or the nearest free
// one when it stands close to a wall.
int32_t bikecell(const Game& g, int p) {
  const NavGrid& n = g.ai.grid;
  const Bike& b = g.bikes[p];
  return nearestfree(n, cellof(n, b.x + kBikeHalf, b.y + kBikeHalf), 12);
}

// Drives toward `aim` at the speed its corner allows; nitro on a long
// straight when the rider knows the trick and has one.
void follow(const Game& g, int p, ComputerRider& r, const Aim& aim, double arrive, bool nitro) {
  const Bike& b = g.bikes[p];
  const double want = headingto(b.x + kBikeHalf, b.y + kBikeHalf, aim.x, aim.y);
  double speed = std::max(cornerspeed(b, aim.dist, aim.turn, play(r.strength).pace), arrive);
  steer(g, p, r, want, speed);
  if (nitro && play(r.strength).tricks && r.special < 0 && aim.straight > 420 && aim.turn < 40 &&
      std::fabs(norm180(want - b.angle)) < 6 && b.speed > 170 && usable(g, p, 9) &&
      b.health > 0.5 * b.maxhealth)
    r.special = 9;
}

// Drives down the field f (a race gate, the pits).
void ride(const Game& g, int p, ComputerRider& r, const FlowField& f, bool nitro) {
  const NavGrid& n = g.ai.grid;
  const int32_t from = bikecell(g, p);
  if (from < 0 || f.empty()) {
    hold(r, Control::Throttle);
    return;
  }
  const std::vector<int32_t> way = chain(n, f, from, 60);
  const Bike& b = g.bikes[p];
  follow(g, p, r, aimalong(n, from, way, 0, b.x + kBikeHalf, b.y + kBikeHalf), 0, nitro);
}

// Drives toward map point (tx, ty) by the shortest way, made again now and
// then; arrives at `arrive` px/s (0: stops there).
void goto_(const Game& g, int p, ComputerRider& r, double tx, double ty, double arrive) {
  const NavGrid& n = g.ai.grid;
  const Bike& b = g.bikes[p];
  const double bx = b.x + kBikeHalf, by = b.y + kBikeHalf;
  const int32_t from = bikecell(g, p);
  const int32_t to = nearestfree(n, cellof(n, tx, ty), 8);
  const double d = std::hypot(tx - bx, ty - by);
  if (from < 0 || to < 0 || (d < 120 && clearline(n, from, cellof(n, tx, ty), true))) {
    // Near or off the grid: straight at it, slowing to arrive.
    if (arrive <= 0 && d < 14) {
      halt(g, p, r);
      return;
    }
    const double speed = arrive > 0 ? std::max(arrive, 90.0) : std::clamp(d * 1.1, 40.0, 200.0);
    steer(g, p, r, headingto(bx, by, tx, ty), speed);
    return;
  }
  if (clearline(n, from, to)) {
    Aim a;
    a.x = cellx(n, to);
    a.y = celly(n, to);
    a.dist = a.straight = std::hypot(a.x - bx, a.y - by);
    follow(g, p, r, a, arrive > 0 ? arrive : 60, true);
    return;
  }
  if (--r.replan <= 0 || r.pathtarget != to || r.path.empty()) {
    r.path = findpath(n, from, to);
    r.pathtarget = to;
    r.replan = frames(g, play(r.strength).replanms);
  }
  if (r.path.empty()) {
    steer(g, p, r, headingto(bx, by, tx, ty), 90);
    return;
  }
  // Where along the way the bike is now: the nearest of its next cells.
  size_t at = 0;
  double best = 1e18;
  const size_t look = std::min(r.path.size(), static_cast<size_t>(40));
  for (size_t i = 0; i < look; ++i) {
    const double dd = std::hypot(cellx(n, r.path[i]) - bx, celly(n, r.path[i]) - by);
    if (dd < best) {
      best = dd;
      at = i;
    }
  }
  if (at > 0) r.path.erase(r.path.begin(), r.path.begin() + static_cast<long>(at));
  if (best > 4.0 * n.cell) r.replan = 0;  // thrown off the way: a new one next frame
  follow(g, p, r, aimalong(n, from, r.path, 0, bx, by), arrive > 0 ? arrive : 60, true);
}

// ---- Getting unstuck -----------------------------------------------------

// True while it reverses out of a place where throttling made no way: it
// backs off turning so that it faces its way better afterwards.
bool unstick(const Game& g, int p, ComputerRider& r, double want) {
  const Bike& b = g.bikes[p];
  if (r.reversing > 0) {
    --r.reversing;
    r.held = {};
    // Stuck going forward it backs off; stuck backing out it drives on.
    hold(r, r.unstickforward ? Control::Throttle : Control::Brake);
    if (r.reverseturn) hold(r, r.reverseleft != r.unstickforward ? Control::Left : Control::Right);
    if (r.reversing == 0) {
      r.stuckx = b.x;
      r.stucky = b.y;
      r.stuckframes = 0;
      r.replan = 0;
    }
    return true;
  }
  // Before the start lock is off, throttling makes no way for anyone.
  const bool forward = r.held[static_cast<size_t>(Control::Throttle)];
  const bool pushing = (forward || r.held[static_cast<size_t>(Control::Brake)]) && !(b.inpit) &&
                       tickcount(g) - g.war.starttick > 500;
  if (!pushing || std::hypot(b.x - r.stuckx, b.y - r.stucky) > 14) {
    r.stuckx = b.x;
    r.stucky = b.y;
    r.stuckframes = 0;
    return false;
  }
  // From rest a bike needs a moment to gain way before it moves at all.
  if (++r.stuckframes < frames(g, play(r.strength).stuckms + 400)) return false;
  // Reversing with steer left turns the bike to larger headings; it turns
  // only when its heading is well off.
  const double e = norm180(want - b.angle);
  r.reverseleft = e > 0;
  r.unstickforward = !forward;
  r.reverseturn = std::fabs(e) > 25;
  r.reversing = frames(g, 500 + static_cast<int>(r.rng.Random(300)));
  r.stuckframes = 0;
  return false;
}

// ---- Weapons -------------------------------------------------------------

// Holds next weapon until the wanted one is in hand.
void select(const Game& g, int p, ComputerRider& r, int w) {
  if (w >= item::pistooli && w <= WeaponTable::last && g.bikes[p].weapon != w) hold(r, Control::NextWeapon);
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
  const double bx = b.x + kBikeHalf, by = b.y + kBikeHalf;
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

// ---- Match types -----------------------------------------------------------

const FlowField& pitfield(const Game& g, int p) { return g.ai.pits[p]; }

// The nearest of its own pits, by the distance field, as a map point of
// the pit picture's centre; false when it has none.
bool nearestpit(const Game& g, int p, double& px, double& py) {
  const LevelState& lv = g.lvl;
  const int32_t count = std::min(p == 0 ? lv.npit0 : lv.npit1, kPitSlots);
  const Bike& b = g.bikes[p];
  const Surface* pic = g.a.s_talo[p == 0 ? 1 : 2].get();
  const int half = pic ? pic->width() / 2 : 27;
  double best = 1e18;
  for (int32_t i = 0; i < count; ++i) {
    const double x = (p == 0 ? lv.pit0x[i] : lv.pit1x[i]) + half;
    const double y = (p == 0 ? lv.pit0y[i] : lv.pit1y[i]) + half;
    const double d = std::hypot(x - b.x - kBikeHalf, y - b.y - kBikeHalf);
    if (d < best) {
      best = d;
      px = x;
      py = y;
    }
  }
  return best < 1e17;
}

// To its pit and standing there: the field leads it near, the last stretch
// it drives straight and stops.
void topit(const Game& g, int p, ComputerRider& r) {
  double px = 0, py = 0;
  if (!nearestpit(g, p, px, py)) {
    halt(g, p, r);
    return;
  }
  const Bike& b = g.bikes[p];
  if (b.inpit) {
    halt(g, p, r);
    return;
  }
  const double d = std::hypot(px - b.x - kBikeHalf, py - b.y - kBikeHalf);
  if (d < 160 || pitfield(g, p).empty()) goto_(g, p, r, px, py, 0);
  else ride(g, p, r, pitfield(g, p), false);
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
  const double bx = b.x + kBikeHalf, by = b.y + kBikeHalf, ox = o.x + kBikeHalf, oy = o.y + kBikeHalf;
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
  const double bx = b.x + kBikeHalf, by = b.y + kBikeHalf, ox = o.x + kBikeHalf, oy = o.y + kBikeHalf;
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
  const double bx = b.x + kBikeHalf, by = b.y + kBikeHalf, ox = o.x + kBikeHalf, oy = o.y + kBikeHalf;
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
  const double bx = b.x + kBikeHalf, by = b.y + kBikeHalf;
  if (r.strength != Strength::Helppo && dodgefire(g, p, r, o)) return;
  // 1. The pedestrian to hunt: the nearest that can be reached, looked for
  // again now and then or when the hunted one is gone.
  const auto alive = [&](int i) {
    return i >= 0 && i <= t.nhenki && t.persons[i].side == Side::tavan;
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
      if (h.side != Side::tavan || i == r.spared) continue;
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

void note(const Game& g, int p, ComputerRider& r) {
  const Bike& o = g.bikes[1 - p];
  ComputerRider::Seen& s = r.seen[r.seenat];
  s.x = o.x;
  s.y = o.y;
  s.dead = g.dead[1 - p];
  r.seenat = (r.seenat + 1) % static_cast<int>(r.seen.size());
  r.seencount = std::min(r.seencount + 1, static_cast<int>(r.seen.size()));
}

void thinkmatch(const Game& g, int p, ComputerRider& r) {
  note(g, p, r);
  if (g.dead[p] || !g.ai.built) return;
  const Sight o = seen(g, r);
  {
    const Bike& b = g.bikes[p];
    const NavGrid& n = g.ai.grid;
    const int32_t c = cellof(n, b.x + kBikeHalf, b.y + kBikeHalf);
    r.tight = !n.free(c % n.cols, c / n.cols);
  }
  const MatchType type = g.app.matchtype;
  if (type == MatchType::kilpa) kilpa(g, p, r, o);
  else if (type == MatchType::teurastus) teurastus(g, p, r, o);
  else deathmatch(g, p, r, o);
  trick(g, p, r);
  unstick(g, p, r, r.want);
}

// ---- The shop ----------------------------------------------------------------

struct Want {
  int item, count;
};

// What it buys for a match type, most wanted first.
const std::vector<Want>& shoppinglist(MatchType type) {
  static const std::vector<Want> race{{6, 10}, {9, 2}, {2, 1}, {8, 1}, {12, 1}};
  static const std::vector<Want> slaughter{{2, 1}, {10, 1}, {5, 1}, {6, 4}, {12, 1}, {9, 1}, {2, 2}};
  static const std::vector<Want> fight{{2, 1},  {12, 1}, {3, 1},  {4, 2}, {8, 1}, {6, 3},
                                       {9, 1},  {5, 1},  {7, 1},  {2, 2}, {12, 2}, {6, 8}};
  if (type == MatchType::kilpa) return race;
  if (type == MatchType::teurastus) return slaughter;
  return fight;
}

void thinkshop(const Game& g, int p, ComputerRider& r) {
  if (g.weapons[item::valmis].stock[p] > 0) return;  // ready; waits for the other
  const Bike& b = g.bikes[p];
  // The first entry of the list still wanted and affordable; "valmis" when
  // none is left.
  int target = 0;
  const std::vector<Want>& list = shoppinglist(g.app.matchtype);
  const int n = std::min(static_cast<int>(list.size()), play(r.strength).shopitems);
  for (int i = 0; i < n && target == 0; ++i) {
    const Weapon& w = g.weapons[list[i].item];
    if (w.stock[p] < std::min(list[i].count, w.maxstock) && w.price <= b.money)
      target = list[i].item;
  }
  const int at = b.weapon;
  if (at == target) {
    hold(r, Control::Buy);
    return;
  }
  // The short way round the items.
  constexpr int items = WeaponTable::shopitems;
  const int ahead = ((target - at) % items + items) % items;
  hold(r, ahead <= 6 ? Control::Next : Control::Prev);
}

}  // namespace

const char* strengthname(Strength s) {
  switch (s) {
    case Strength::Helppo: return "helppo";
    case Strength::Normaali: return "normaali";
    case Strength::Vaikea: return "vaikea";
  }
  return "normaali";
}

bool strengthbyname(const std::string& name, Strength& s) {
  if (name == "helppo" || name == "0") s = Strength::Helppo;
  else if (name == "normaali" || name == "1") s = Strength::Normaali;
  else if (name == "vaikea" || name == "2") s = Strength::Vaikea;
  else return false;
  return true;
}

bool computerrider(const Game& g, int p) { return p >= 0 && p <= 1 && g.ai.riders[p].on; }

bool computerheld(const Game& g, int p, Control c) {
  return computerrider(g, p) && g.ai.riders[static_cast<size_t>(p)].held[static_cast<size_t>(c)];
}

bool computercontinues(const Game& g) {
  return g.app.screenmode == ScreenMode::loppu && computerrider(g, 0) && computerrider(g, 1) &&
         g.ai.riders[0].waitframes > frames(g, 2500);
}

void computerstep(Game& g) {
  ComputerState& ai = g.ai;
  const ScreenMode mode = g.app.screenmode;
  // The walls are looked at again a row of cells a frame.
  if (mode == ScreenMode::peli && ai.built && g.a.s_walls && (ai.riders[0].on || ai.riders[1].on))
    if (refreshgrid(ai.grid, *g.a.s_walls)) ai.stalefield = 0;
  // Fields of a changed grid are made again one a frame, the old ones used
  // meanwhile, so no frame waits for all of them.
  if (mode == ScreenMode::peli && ai.built && ai.stalefield >= 0) refreshfield(g);
  for (int p = 0; p < 2; ++p) {
    ComputerRider& r = ai.riders[p];
    if (!r.on) continue;
    r.held = {};
    if (mode == ScreenMode::peli) {
      thinkmatch(g, p, r);
    } else if (mode == ScreenMode::viritys) {
      r.waitframes = 0;
      thinkshop(g, p, r);
    } else if (mode == ScreenMode::loppu) {
      ++r.waitframes;
    } else {
      r.waitframes = 0;
    }
  }
}

namespace {

// How far the bike's body reaches from its centre, by its masks.
int bikeradius(const Game& g) {
  double far = 0;
  for (const SurfacePtr& m : g.a.s_maskrot) {
    if (!m) continue;
    for (int y = 0; y < m->height(); ++y)
      for (int x = 0; x < m->width(); ++x)
        if (m->pixel(x, y) != kTransparent) far = std::max(far, std::hypot(x + 0.5 - kBikeHalf, y + 0.5 - kBikeHalf));
  }
  return far > 0 ? static_cast<int>(std::ceil(far)) : 24;
}

std::vector<int32_t> gatecells(const NavGrid& n, const Gate& gt) {
  std::vector<int32_t> cells;
  const double len = std::hypot(gt.x2 - gt.x1, gt.y2 - gt.y1);
  const int steps = std::max(1, static_cast<int>(len / (n.cell * 0.5)));
  for (int i = 0; i <= steps; ++i) {
    const double x = gt.x1 + (gt.x2 - gt.x1) * i / static_cast<double>(steps);
    const double y = gt.y1 + (gt.y2 - gt.y1) * i / static_cast<double>(steps);
    if (x < 0 || y < 0 || x >= n.cols * n.cell || y >= n.rows * n.cell) continue;
    const int32_t c = cellof(n, x, y);
    if (n.free(c % n.cols, c / n.cols)) cells.push_back(c);
  }
  if (cells.empty()) {
    const int32_t c = nearestfree(n, cellof(n, (gt.x1 + gt.x2) * 0.5, (gt.y1 + gt.y2) * 0.5), 10);
    if (c >= 0) cells.push_back(c);
  }
  return cells;
}

// The free cells at the middles of player p's pits.
std::vector<int32_t> pittargets(const Game& g, int p) {
  const ComputerState& ai = g.ai;
  const LevelState& lv = g.lvl;
  const Surface* pic = g.a.s_talo[p == 0 ? 1 : 2].get();
  const int half = pic ? pic->width() / 2 : 27;
  std::vector<int32_t> targets;
  const int32_t count = std::min(p == 0 ? lv.npit0 : lv.npit1, kPitSlots);
  for (int32_t i = 0; i < count; ++i) {
    const int32_t c = nearestfree(ai.grid, cellof(ai.grid, (p == 0 ? lv.pit0x[i] : lv.pit1x[i]) + half,
                                                  (p == 0 ? lv.pit0y[i] : lv.pit1y[i]) + half), 8);
    if (c >= 0) targets.push_back(c);
  }
  return targets;
}

// The field numbered ai.stalefield made again: the gates' first, then the
// pits'; the count moves on and ends at -1.
void refreshfield(Game& g) {
  ComputerState& ai = g.ai;
  const LevelState& lv = g.lvl;
  const int k = ai.stalefield;
  if (g.app.matchtype == MatchType::kilpa) {
    const int gate = k + 1;
    if (gate >= 1 && gate < static_cast<int>(ai.gates.size()))
      ai.gates[gate] = flowfield(ai.grid, gatecells(ai.grid, lv.gates[gate]));
    ai.stalefield = gate + 1 < static_cast<int>(ai.gates.size()) ? k + 1 : -1;
    return;
  }
  if (k >= 0 && k < 2 && computerrider(g, k)) ai.pits[k] = flowfield(ai.grid, pittargets(g, k));
  ai.stalefield = k + 1 < 2 ? k + 1 : -1;
}

// The distance fields of the match type over the grid as it is.
void computerfields(Game& g) {
  ComputerState& ai = g.ai;
  ai.gates.clear();
  ai.pits = {};
  const LevelState& lv = g.lvl;
  if (g.app.matchtype == MatchType::kilpa) {
    ai.gates.resize(static_cast<size_t>(std::max(lv.ngate, 0) + 1));
    for (int i = 1; i <= lv.ngate; ++i)
      ai.gates[i] = flowfield(ai.grid, gatecells(ai.grid, lv.gates[i]));
  } else {
    for (int p = 0; p < 2; ++p) {
      if (!computerrider(g, p)) continue;
      ai.pits[p] = flowfield(ai.grid, pittargets(g, p));
    }
  }
}

}  // namespace

void computermap(Game& g) {
  ComputerState& ai = g.ai;
  ai.built = false;
  ai.stalefield = -1;
  ai.gates.clear();
  ai.pits = {};
  for (int p = 0; p < 2; ++p) {
    ComputerRider& r = ai.riders[p];
    const bool on = r.on;
    const Strength s = r.strength;
    r = ComputerRider{};
    r.on = on;
    r.strength = s;
    // Its own generator: the game's seed as it stands, read, not drawn from.
    r.rng.seed = g.rng.seed ^ (p == 0 ? 0x5A17C0DEu : 0xC0FFEE11u);
    r.stuckx = g.bikes[p].x;
    r.stucky = g.bikes[p].y;
  }
  if (!computerrider(g, 0) && !computerrider(g, 1)) return;
  if (!g.a.s_walls) return;
  buildgrid(ai.grid, *g.a.s_walls, g.lvl.mapw, g.lvl.maph, bikeradius(g));
  computerfields(g);
  ai.built = true;
}
