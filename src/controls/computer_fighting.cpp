#include <algorithm>
#include <cmath>
#include <vector>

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
  double hit = x.pierce ? x.damage * double(kBikeSide) / std::max(x.speed, 1) : x.damage;
  if (x.blast >= 1 && x.blast <= 3) hit += 10.0 * (4 - x.blast);
  const double aim = std::min(1.0, x.speed / 500.0);
  return hit * (x.pellets + 1) * 0.6 * x.stock[p] * shots * aim;
}

// True for a gun to fight with: not the mine nor the nitro.
bool gun(const Game& g, int w) {
  return w >= item::pistooli && w <= WeaponTable::last && w != item::amiina && w != item::nitrobensa &&
         g.weapons[w].category == Category::ase;
}

// The presses of next weapon that bring w into hand (the game's cycle:
// owned items with rounds, not tuning nor "valmis"), 99 when none does.
int presses(const Game& g, int p, int w) {
  int at = g.bikes[p].weapon;
  for (int n = 0; n <= 13; ++n) {
    if (at == w) return n;
    for (int k = 0; k < 13; ++k) {
      at = at >= WeaponTable::last ? WeaponTable::shopfirst : at + 1;
      const Weapon& x = g.weapons[at];
      if (x.stock[p] > 0 && x.ammo[p] > 0 && x.category != Category::viritys && x.category != Category::loppu) break;
    }
  }
  return 99;
}

// The guns for a range, best first: rockets far, the shotgun and the
// flamethrower close, the minigun and the rifles between.
const std::vector<int>& rangeorder(double d) {
  static const std::vector<int> close{5, 10, 11, 2, 12, 7, 3, 1};
  static const std::vector<int> mid{2, 12, 7, 5, 3, 11, 1};
  static const std::vector<int> far{3, 12, 7, 2, 1};
  return d < 140 ? close : d < 330 ? mid : far;
}

// The gun for a target d px away: the first of the range's order it owns,
// loaded and reaching; -1 for none.
int gunfor(const Game& g, int p, double d) {
  for (int w : rangeorder(d))
    if (gun(g, w) && usable(g, p, w) && reach(g.weapons[w]) >= d) return w;
  for (int w = item::pistooli; w <= WeaponTable::last; ++w)
    if (gun(g, w) && usable(g, p, w)) return w;
  return -1;
}

// The weapon to have in hand for a target d px away. Out of a fight the gun
// for the range it means to fight at, chosen while a change costs nothing;
// in one the gun in hand, unless it is none (a mine, the nitro, a fighter
// taken for a trick) or empty, or it reloads a while and a loaded gun for
// the range is a press or two away. A gun once chosen is kept until it is
// in hand or empty, so the cycle never runs on past it while the range
// changes. A rider who does not pick keeps any gun that fires.
int pickweapon(const Game& g, int p, ComputerRider& r, double d, bool fight) {
  const Bike& b = g.bikes[p];
  const int held = b.weapon;
  const bool heldgun = gun(g, held) && g.weapons[held].stock[p] > 0;
  if (r.armed >= 0 && (!gun(g, r.armed) || !usable(g, p, r.armed))) r.armed = -1;
  if (r.armed == held) r.armed = -1;
  if (r.armed >= 0) return r.armed;
  int want = held;
  if (!play(r).picks) {
    if (!(heldgun && usable(g, p, held))) want = gunfor(g, p, d);
  } else if (!fight || !heldgun) {
    want = gunfor(g, p, fight ? d : std::min(d, 220.0));
  } else if (!usable(g, p, held)) {
    const int w = gunfor(g, p, d);
    if (w >= 0 && (g.weapons[held].ammo[p] < 1 || (g.weapons[held].reloading[p] > 15 && presses(g, p, w) <= 2)))
      want = w;
  }
  if (want < 0) return held;
  if (want != held) r.armed = want;
  return want;
}

// ---- Weapons -------------------------------------------------------------

// Holds next weapon until the wanted one is in hand (not while a trick
// takes its item).
void choose(const Game& g, int p, ComputerRider& r, int w) {
  if (r.special < 0 && w >= item::pistooli && w <= WeaponTable::last && g.bikes[p].weapon != w) hold(r, Control::NextWeapon);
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
    const int e = static_cast<int>(play(r).aimerror * 10);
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
  if (play(r).lead && w.speed > 0 && w.speed < 5000) {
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
  // Only a gun is fired at him: the mine and the nitro go by trick().
  if (sight && d <= reach(w) && std::fabs(norm180(want - b.angle)) < tol && r.special < 0 && gun(g, b.weapon) &&
      usable(g, p, b.weapon))
    hold(r, Control::Fire);
  return want;
}


bool dodgefire(const Game& g, int p, ComputerRider& r, const Sight& o, double cone);

// The harm of the other side's shots now in flight that will pass through
// the bike if it rides on as it goes (within their life, the next 1.2 s),
// and the heading across their line that takes it out of them soonest.
// Shots only just fired (inside its reaction time) are not seen yet.
double incoming(const Game& g, int p, const ComputerRider& r, double& across) {
  const Bike& b = g.bikes[p];
  const Bike& o = g.bikes[1 - p];
  const Tables& t = g.t;
  const double bx = b.x + kBikeHalf, by = b.y + kBikeHalf;
  const double mvx = b.speed * std::cos(b.angle * kDeg), mvy = b.speed * std::sin(b.angle * kDeg);
  const double late = play(r).delayms / 1000.0;
  double harm = 0, ux = 0, uy = 0, sidex = 0, sidey = 0;
  for (int32_t i = 1; i <= std::min(t.nproj, kMaxProj); ++i) {
    const Projectile& q = t.projectiles[i];
    if (q.owner == p || q.weapon < item::pistooli || q.weapon > WeaponTable::last || q.speed <= 0 ||
        q.speed > 5000)
      continue;
    if (std::hypot(q.x - o.x - kBikeHalf, q.y - o.y - kBikeHalf) < q.speed * late + 30) continue;
    const double rx = q.x - bx, ry = q.y - by, vx = q.vx - mvx, vy = q.vy - mvy;
    const double vv = vx * vx + vy * vy;
    if (vv < 1) continue;
    const double when = -(rx * vx + ry * vy) / vv;
    const double life = q.life >= 999 ? 1.2 : q.life / 100.0;
    if (when < 0 || when > std::min(1.2, life)) continue;
    const double cx = rx + vx * when, cy = ry + vy * when;
    if (std::hypot(cx, cy) > 24) continue;
    const Weapon& w = g.weapons[q.weapon];
    double hit = w.pierce ? w.damage * 40.0 / q.speed : w.damage;
    if (w.blast >= 1 && w.blast <= 3) hit += 10.0 * (4 - w.blast);
    harm += hit;
    ux += q.vx * hit;
    uy += q.vy * hit;
    sidex -= cx * hit;
    sidey -= cy * hit;
  }
  if (harm > 0) {
    // Across their line, to the side the bike already lies off it, or the
    // way round nearer its heading when it rides right down it; never
    // into a wall near ahead (none: no way out).
    const NavGrid& n = g.ai.grid;
    const auto roomy = [&](double h) {
      const double x = bx + 80 * std::cos(h * kDeg), y = by + 80 * std::sin(h * kDeg);
      if (x < 0 || y < 0 || x >= g.lvl.mapw || y >= g.lvl.maph) return false;
      return clearline(n, cellof(n, bx, by), cellof(n, x, y), true);
    };
    const double line = std::atan2(uy, ux) / kDeg;
    const double left = line - 90, right = line + 90;
    const double off = -uy * sidex + ux * sidey;  // > 0: the bike lies to the right of the line
    const double norm = std::hypot(ux, uy) * std::hypot(sidex, sidey);
    double first = std::fabs(norm180(left - b.angle)) < std::fabs(norm180(right - b.angle)) ? left : right;
    if (norm > 0 && std::fabs(off) > 0.3 * norm) first = off > 0 ? right : left;
    const double second = first == left ? right : left;
    if (roomy(first)) across = first;
    else if (roomy(second)) across = second;
    else return 0;
  }
  return harm;
}

// Rides out of the line of shots that would finish it (once he is down,
// that would take half of what it has left): across their line at full
// throttle, a moment at a time. True while it does.
bool evadefire(const Game& g, int p, ComputerRider& r, bool down) {
  const Bike& b = g.bikes[p];
  if (r.evading > 0) {
    --r.evading;
    steer(g, p, r, r.evadeheading, 400);
    return true;
  }
  double across = b.angle;
  const double harm = incoming(g, p, r, across);
  if (harm <= 0 || harm < (down ? 0.5 : 1.0) * b.health + 1) return false;
  r.evading = frames(g, 300);
  r.evadeheading = across;
  steer(g, p, r, across, 400);
  return true;
}

// Turns onto heading `want` braking: the bike turns at its quickest while
// its speed falls, and then backs away (backing, steering turns the other
// way round).
void backturn(const Game& g, int p, ComputerRider& r, double want) {
  const Bike& b = g.bikes[p];
  r.want = want;
  const double e = norm180(want - b.angle);
  const bool back = b.speed < -1;
  if (std::fabs(e) > 2) hold(r, (e > 0) != back ? Control::Right : Control::Left);
  if (b.speed > -45) hold(r, Control::Brake);
}

// The other's hired fighters hunt the bike and shoot within reach, wreck
// or not: the nearest one closing on it in sight is shot down first,
// turning onto it braking. True while it does.
bool fighters(const Game& g, int p, ComputerRider& r) {
  if (r.strength == Strength::Helppo) return false;
  const Bike& b = g.bikes[p];
  const NavGrid& n = g.ai.grid;
  const Tables& t = g.t;
  const Side theirs = p == 0 ? Side::player1 : Side::player0;
  const double bx = b.x + kBikeHalf, by = b.y + kBikeHalf;
  int best = -1;
  double bestd = 300;
  for (int32_t i = 0; i <= t.nhenki; ++i) {
    const Henki& h = t.persons[i];
    if (h.side != theirs || h.civilian) continue;
    const double d = std::hypot(h.x + 7 - bx, h.y + 7 - by);
    if (d < bestd && clearline(n, cellof(n, bx, by), cellof(n, h.x + 7, h.y + 7), true)) {
      bestd = d;
      best = i;
    }
  }
  if (best < 0) return false;
  const Henki& h = t.persons[best];
  choose(g, p, r, pickweapon(g, p, r, bestd, true));
  const double want = shootat(g, p, r, h.x + 7, h.y + 7, 0, 0, 15);
  if (std::fabs(norm180(want - b.angle)) > 3) backturn(g, p, r, want);
  else halt(g, p, r);
  return true;
}

void deathmatch(const Game& g, int p, ComputerRider& r, const Sight& o) {
  const Bike& b = g.bikes[p];
  const Play& pl = play(r);
  const NavGrid& n = g.ai.grid;
  // 1. The other is down: to a pit, which wins the match once his wreck
  // rests.
  // Shots that would finish it are ridden out of first, also once he is
  // down: his last shots in flight were making the fight a draw.
  if (pl.flanks && evadefire(g, p, r, o.dead)) return;
  if (o.dead) {
    if (!fighters(g, p, r)) topit(g, p, r);
    return;
  }
  // 2. Worn out, or losing the trade of hits: repair first, and until
  // whole. A rider who knows the trick leaves a fight it is losing before
  // it is worn out (both riders' durability is on the screen).
  if (b.health < pl.pitat * b.maxhealth) r.topit = true;
  if (pl.flanks && b.health < 0.8 * b.maxhealth && b.health < g.bikes[1 - p].health - 0.1 * b.maxhealth)
    r.topit = true;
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
  const double behind = std::fabs(norm180(headingto(bx, by, ox, oy) - b.angle));
  const double onme = std::fabs(norm180(headingto(ox, oy, bx, by) - o.angle));
  if (pl.tricks && r.special < 0) {
    // Fighters hired near him reach a fight already decided, and a dead
    // rider's fighters go on to finish the winner (a draw): "vaikea" hires
    // them only while he is still well off.
    const double hirefrom = pl.flanks ? 250 : 150;
    if (usable(g, p, 4) && d < 380 && d > hirefrom && sight) r.special = 4;
    // The mine when followed and the gun in hand cannot fire anyway.
    else if (usable(g, p, 8) && d < 220 && behind > 140 && onme < 30 && b.speed > 120 &&
             !(gun(g, b.weapon) && usable(g, p, b.weapon)))
      r.special = 8;
  }
  // 4. The gun for the range (chosen before contact, kept in a fight),
  // then close in to a range that suits it and face where the shot meets
  // him; never standing on his nose.
  const bool fight = sight && d < 450;
  choose(g, p, r, pickweapon(g, p, r, d, fight));
  const int w = std::clamp(b.weapon, 0, 12);
  const double keep = std::clamp(reach(g.weapons[w]) * 0.5, 90.0, 260.0);
  if (fight && pl.flanks && dodgefire(g, p, r, o, d < keep * 1.5 ? 12.0 : 6.0)) return;
  if (sight && d < keep * 2.2) {
    const double want = shootat(g, p, r, ox, oy, o.vx, o.vy, 40);
    const double e = std::fabs(norm180(want - b.angle));
    // Circling each other's tails near, neither on aim: out on a straight
    // line for room, then round again to meet him nose on.
    r.orbit = d < keep && e >= 4 ? r.orbit + 1 : 0;
    if (r.orbit > frames(g, 1500)) {
      r.orbit = 0;
      r.breakaway = frames(g, 900);
    }
    if (r.breakaway > 0) {
      --r.breakaway;
      steer(g, p, r, b.angle, 200);
      return;
    }
    // In range and facing: hold still and shoot. Off aim it turns, which
    // needs way on: inside its range braking, which turns the bike at its
    // quickest and backs it off rather than closing on his nose.
    if (d < keep && e < 4) halt(g, p, r);
    else if (d < keep && rank(r) != Strength::Helppo) backturn(g, p, r, want);
    else steer(g, p, r, want, d < keep ? 90 : 150);
  } else {
    // Near him behind cover, a rider who knows the trick waits a while
    // facing the way he comes, gun ready, instead of meeting him at speed
    // round the corner; the wait, drawn anew each time, ends by itself.
    if (!sight && d < 320 && pl.flanks) {
      if (r.ambush < 0) r.ambush = frames(g, 1000 + static_cast<int>(r.rng.Random(3000)));
      if (r.ambush > 0) {
        --r.ambush;
        const double want = headingto(bx, by, ox, oy);
        if (std::fabs(norm180(want - b.angle)) > 4) backturn(g, p, r, want);
        else halt(g, p, r);
        return;
      }
    } else if (sight || d > 400) {
      r.ambush = -1;
    }
    goto_(g, p, r, ox, oy, 120);
    if (sight) shootat(g, p, r, ox, oy, o.vx, o.vy, 40);
  }
}

void kilpa(const Game& g, int p, ComputerRider& r, const Sight& o) {
  const Bike& b = g.bikes[p];
  // Through the finish: to its pit, and standing there.
  if (b.laps > std::max(g.cfg.kierroksia, 1)) {
    topit(g, p, r);
    return;
  }
  const double bx = b.x + kBikeHalf, by = b.y + kBikeHalf, ox = o.x + kBikeHalf, oy = o.y + kBikeHalf;
  const double d = std::hypot(ox - bx, oy - by);
  const double behind = std::fabs(norm180(headingto(bx, by, ox, oy) - b.angle));
  const NavGrid& n = g.ai.grid;
  const int gate = std::clamp(b.checkpoint, 1, std::max(g.lvl.ngate, 1));
  if (gate < static_cast<int>(g.ai.gates.size())) ride(g, p, r, g.ai.gates[gate], true, gate);
  else hold(r, Control::Throttle);
  // A gun in hand, and a shot at the other when he happens to be right
  // ahead: never the nitro or a mine.
  if (r.special < 0 && play(r).picks) choose(g, p, r, pickweapon(g, p, r, d, false));
  if (!o.dead && d < 300 && behind < 6 && clearline(n, cellof(n, bx, by), cellof(n, ox, oy), true) &&
      gun(g, b.weapon) && usable(g, p, b.weapon) && r.special < 0)
    hold(r, Control::Fire);
}

// Swerves while the other rider points his gun at it from near.
bool dodgefire(const Game& g, int p, ComputerRider& r, const Sight& o, double cone) {
  const Bike& b = g.bikes[p];
  if (r.dodge > 0) {
    --r.dodge;
    hold(r, Control::Throttle);
    hold(r, r.dodgeleft ? Control::Left : Control::Right);
    return true;
  }
  if (o.dead) return false;
  const double bx = b.x + kBikeHalf, by = b.y + kBikeHalf, ox = o.x + kBikeHalf, oy = o.y + kBikeHalf;
  const double d = std::hypot(bx - ox, by - oy);
  const NavGrid& n = g.ai.grid;
  const double off = norm180(headingto(ox, oy, bx, by) - o.angle);
  if (d > 320 || std::fabs(off) > cone) return false;
  if (!clearline(n, cellof(n, bx, by), cellof(n, ox, oy), true)) return false;
  r.dodge = frames(g, 350);
  // Across his line of fire, away from the side he turns toward.
  const double across = norm180(headingto(bx, by, ox, oy) + (off > 0 ? -90 : 90) - b.angle);
  r.dodgeleft = r.rng.Random(4) == 0 ? across > 0 : across < 0;
  return false;
}

// In a slaughter the kill is contested: a rival put out of the match
// takes no more victims. It turns on a rival who fires on it (its
// durability fell) or who comes for its victim, and "vaikea" on one it
// meets near and ahead; it fights him for a while with the gun for the
// range. True while it does.
bool contest(const Game& g, int p, ComputerRider& r, const Sight& o) {
  const Bike& b = g.bikes[p];
  const bool hurt = b.health < r.lasthealth - 0.5;
  r.lasthealth = b.health;
  if (rank(r) == Strength::Helppo || o.dead || g.dead[p]) {
    r.contest = 0;
    return false;
  }
  const NavGrid& n = g.ai.grid;
  const double bx = b.x + kBikeHalf, by = b.y + kBikeHalf, ox = o.x + kBikeHalf, oy = o.y + kBikeHalf;
  const double d = std::hypot(ox - bx, oy - by);
  const bool sight = d < 420 && clearline(n, cellof(n, bx, by), cellof(n, ox, oy), true);
  if (!sight) {
    if (r.contest > 0) --r.contest;
    return false;
  }
  const Tables& t = g.t;
  const bool vaikea = rank(r) == Strength::Vaikea;
  bool provoked = hurt;
  if (r.victim >= 0 && r.victim <= t.nhenki && t.persons[r.victim].side == Side::tavan) {
    const Henki& h = t.persons[r.victim];
    provoked = provoked || std::hypot(h.x + 7 - ox, h.y + 7 - oy) < 140;
  }
  const double ahead = std::fabs(norm180(headingto(bx, by, ox, oy) - b.angle));
  if (vaikea && d < 260 && ahead < 40) provoked = true;
  if (provoked) r.contest = std::max(r.contest, frames(g, vaikea ? 3000 : 2000));
  if (r.contest <= 0) return false;
  --r.contest;
  choose(g, p, r, pickweapon(g, p, r, d, true));
  const double want = shootat(g, p, r, ox, oy, o.vx, o.vy, 40);
  const double e = std::fabs(norm180(want - b.angle));
  // Near and off aim it turns with way on; in range and on aim it slows to
  // fire, never standing still on his nose.
  if (d < 90 && e > 35) steer(g, p, r, b.angle, 160);
  else steer(g, p, r, want, d < 160 ? (e < 6 ? 60 : 100) : 170);
  return true;
}

void teurastus(const Game& g, int p, ComputerRider& r, const Sight& o) {
  const Bike& b = g.bikes[p];
  const NavGrid& n = g.ai.grid;
  const Tables& t = g.t;
  const double bx = b.x + kBikeHalf, by = b.y + kBikeHalf;
  if (contest(g, p, r, o)) return;
  if (rank(r) != Strength::Helppo && dodgefire(g, p, r, o, 10)) return;
  // 1. The pedestrian to hunt: the nearest that can be reached, looked for
  // again now and then or when the hunted one is gone.
  const auto alive = [&](int i) {
    return i >= 0 && i <= t.nhenki && t.persons[i].side == Side::tavan;
  };
  const int32_t mine = bikecell(g, p);
  const int32_t myregion = mine >= 0 && !n.region.empty() ? n.region[mine] : 0;
  // One hunted too long (out of reach of its shots, say), or circled near
  // for a while, is left be.
  const auto near = [&](int i) {
    const Henki& h = t.persons[i];
    return std::hypot(h.x + 7 - bx, h.y + 7 - by) < 160;
  };
  if (alive(r.victim) && near(r.victim)) {
    ++r.circled;
    r.turned += std::fabs(norm180(b.angle - r.huntangle));
  }
  r.huntangle = b.angle;
  // Way made: 20 px from where it last stood. None for a moment (pressed
  // on a house beside it, or dithering too near to turn onto it) gives it
  // up too, and the bike backs off straight for room to turn.
  if (std::hypot(b.x - r.huntx, b.y - r.hunty) > 20 || !alive(r.victim)) {
    r.huntx = b.x;
    r.hunty = b.y;
    r.huntstill = 0;
  }
  if (alive(r.victim) &&
      (++r.hunted > frames(g, 8000) || r.circled > frames(g, 4000) || ++r.huntstill > frames(g, 1500) ||
       r.turned > 360)) {
    if (r.huntstill > frames(g, 1500) && r.reversing == 0) {
      r.reversing = frames(g, 900);
      r.unstickforward = false;
      r.reverseaim = b.angle + 180;
    }
    r.spared = r.victim;
    r.spots[static_cast<size_t>(r.spotat)] = {t.persons[r.victim].x, t.persons[r.victim].y};
    r.spotat = (r.spotat + 1) % static_cast<int32_t>(r.spots.size());
    r.victim = -1;
    r.huntstill = 0;
  }
  if (!alive(r.victim) || --r.waitframes <= 0) {
    r.waitframes = frames(g, play(r).replanms);
    const int32_t was = r.victim;
    int32_t best = -1;
    double bestd = 1e18;
    for (int32_t i = 0; i <= t.nhenki; ++i) {
      const Henki& h = t.persons[i];
      // Nor one where it last gave up (a crowd standing where it cannot
      // come at them).
      if (h.side != Side::tavan || i == r.spared ||
          std::any_of(r.spots.begin(), r.spots.end(),
                      [&](const auto& q) { return std::hypot(h.x - q[0], h.y - q[1]) < 40; }))
        continue;
      // None by the map's edge, where a bike cannot turn onto it.
      if (h.x < 40 || h.y < 40 || h.x > g.lvl.mapw - 55 || h.y > g.lvl.maph - 55) continue;
      const int32_t c = nearestfree(n, cellof(n, h.x + 7, h.y + 7), 4);
      if (c < 0 || (myregion && n.region[c] != myregion)) continue;
      double d = std::hypot(h.x + 7 - bx, h.y + 7 - by);
      // One ahead is cheaper than one behind, which needs a turn.
      // "vaikea" weighs the turn more, stringing its victims one ahead of
      // the other.
      const double turnpx = rank(r) == Strength::Vaikea ? 1.5 : 0.6;
      d += turnpx * std::fabs(norm180(headingto(bx, by, h.x + 7, h.y + 7) - b.angle));
      if (d < bestd) {
        bestd = d;
        best = i;
      }
    }
    r.victim = best;
    if (best != was) {
      r.hunted = r.circled = 0;
      r.turned = 0;
    }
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
  choose(g, p, r, pickweapon(g, p, r, d, false));
  const bool sight = clearline(n, cellof(n, bx, by), cellof(n, hx, hy), true);
  // "vaikea" closes in faster.
  const double dash = rank(r) == Strength::Vaikea ? 1.25 : 1.0;
  if (sight && d < 220) {
    const double want = shootat(g, p, r, hx, hy, vx, vy, 15);
    // Too near to turn onto it at speed: it turns braking, at its quickest
    // and backing off (riding on for room only circles it); "helppo" rides
    // on for room.
    if (d < 110 && std::fabs(norm180(want - b.angle)) > 35) {
      if (rank(r) == Strength::Helppo) steer(g, p, r, b.angle, 150);
      else backturn(g, p, r, want);
    } else {
      steer(g, p, r, want, d < 110 ? 80 : 140 * dash);
    }
  } else {
    goto_(g, p, r, hx, hy, 130 * dash);
    if (sight) shootat(g, p, r, hx, hy, vx, vy, 15);
  }
}

}  // namespace computer
