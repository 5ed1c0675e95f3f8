#include <algorithm>
#include <cmath>

#include "controls/computer_parts.h"
#include "controls/navgrid.h"
#include "draw/rotate.h"
#include "state/game.h"

namespace computer {

constexpr int kSearchCells = 700;     // cells a way search opens in a frame
constexpr int kSearchBudget = 20000;  // cells it opens in all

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

// How each strength races: how many cells along its way it looks for the
// line (further: corners cut finer), whether it passes a bike on its line,
// and the turn at which it would have to stop for a corner (higher: faster
// through corners).
struct Racing {
  size_t look;
  bool passes;
  double cornering;
  double racecornering;  // the same in a race, where a corner taken slow costs most
  bool through;          // looks on past the gate it rides for, to the corner after it
  int nitros;            // nitros it may use in a race
};
const Racing& racing(Strength s) {
  static const Racing r[3] = {{18, false, 125, 125, false, 0}, {30, true, 140, 190, true, 0},
                              {40, true, 150, 300, true, 1}};
  return r[static_cast<int>(s)];
}

bool racenitro(const ComputerRider& r) { return racing(rank(r)).nitros > 0; }

void temper(ComputerRider& r) {
  // Up to 3 % off its pace this match; its passing side; its start up to
  // half its reaction late.
  r.temper = 1.0 - r.rng.Random(31) / 1000.0;
  r.passleft = r.rng.Random(2) == 0;
  r.startms = static_cast<int32_t>(r.rng.Random(static_cast<uint32_t>(play(r).delayms / 2 + 1)));
}

// The speed it dares on a straight. In a race a rider of full pace holds
// the throttle open; one of less rides at that share of the bike's top
// speed, and its temper this match takes a little more off.
double topspeed(const Game& g, const Bike& b, const ComputerRider& r) {
  const double pace = play(r).pace;
  if (g.app.matchtype != MatchType::kilpa) return (b.maxspeed + 20.0) * pace * r.temper;
  return pace >= 1.0 ? b.maxspeed + 20.0 : b.maxspeed * pace * r.temper;
}

// The speed at which a bike of straight speed `top` may reach a corner of
// `turn` degrees that lies `dist` pixels ahead and still make it; `share`
// of that is what it dares.
double cornerspeed(double top, double dist, double turn, double share, double cornering) {
  const double corner = std::clamp(top * share * (1.0 - turn / cornering), 90.0, top);
  // Braking takes about 250 px/s a second.
  const double fromhere = std::sqrt(corner * corner + 2 * 250.0 * std::max(dist - 24.0, 0.0));
  return std::min(top, fromhere);
}

// A way as cells: the farthest of the next cells that can be seen from
// `from` in a straight line, and the corner after it.
struct Aim {
  size_t pick = 0;       // the cell of the way it heads for
  double x = 0, y = 0;   // where to head now
  double dist = 0;       // how far that is
  double turn = 0;       // the corner there, degrees
  double straight = 0;   // how far the way runs straight from here
};

Aim aimalong(const NavGrid& n, int32_t from, const std::vector<int32_t>& way, size_t start, double bx,
             double by, size_t look = 40) {
  Aim a;
  // The farthest cell in sight, looked for from the far end.
  size_t pick = start;
  const size_t last = std::min(way.size(), start + look);
  for (size_t i = last; i-- > start + 1;)
    if (clearline(n, from, way[i])) {
      pick = i;
      break;
    }
  a.pick = pick;
  a.x = cellx(n, way[pick]);
  a.y = celly(n, way[pick]);
  a.dist = std::hypot(a.x - bx, a.y - by);
  a.straight = a.dist;
  // The corner: the heading from here to the pick against the heading from
  // the pick to the farthest cell it can see.
  size_t after = pick;
  const size_t end = std::min(way.size(), pick + 30);
  for (size_t i = end; i-- > pick + 1;)
    if (clearline(n, way[pick], way[i])) {
      after = i;
      break;
    }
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

// Drives toward `aim` at the speed its corner allows; nitro on a long
// straight when the rider knows the trick and has one.
void follow(const Game& g, int p, ComputerRider& r, const Aim& aim, double arrive, bool nitro,
            double cap = 1e9) {
  const Bike& b = g.bikes[p];
  const double want = headingto(b.x + kBikeHalf, b.y + kBikeHalf, aim.x, aim.y);
  const bool race = g.app.matchtype == MatchType::kilpa;
  const Racing& how = racing(rank(r));
  const double top = topspeed(g, b, r), share = race ? r.temper : 1.0;
  const double cornering = race ? how.racecornering : how.cornering;
  double speed = std::min(std::max(cornerspeed(top, aim.dist, aim.turn, share, cornering), arrive), cap);
  steer(g, p, r, want, speed);
  // Nitro costs 10 health a unit owned, each use, and wins about 100 px:
  // in a race only, by a rider who knows it, once, on the last lap (where
  // the health it costs has the least time left to be missed), on a long
  // straight it faces, with one unit, its health high after it, and away
  // from the other rider (not into his back, nor as a target in his sight).
  if (!nitro || r.special >= 0 || r.nitros >= racing(rank(r)).nitros) return;
  const double cost = 10.0 * g.weapons[item::nitrobensa].stock[p];
  if (cost > 10 || b.laps != std::max(g.cfg.kierroksia, 1)) return;
  // The push carries it about 100 px in a third of a second: the corner
  // ahead must still be one it needs no harder braking for from there.
  const double pushed = cornerspeed(top, aim.dist - 130, aim.turn, share, cornering);
  if (!(aim.straight > 300 && pushed >= b.speed - 10 && std::fabs(norm180(want - b.angle)) < 6 && b.speed > 170))
    return;
  if (!usable(g, p, item::nitrobensa) || b.health - cost < 0.7 * b.maxhealth) return;
  const Sight o = seen(g, r);
  if (!o.dead && !g.dead[1 - p] && std::hypot(o.x - b.x, o.y - b.y) < 300) return;
  r.special = item::nitrobensa;
  ++r.nitros;
}

// The other bike on its line ahead: the aim moved to pass beside him, on
// the side away from him where the grid has room (the other side else), or,
// for a rider who does not pass or finds no room, its speed held to his.
void aroundother(const Game& g, int p, ComputerRider& r, int32_t from, Aim& a, double& cap) {
  if (r.passing > 0) --r.passing;
  if (g.dead[1 - p]) return;
  const Sight o = seen(g, r);
  if (o.dead) return;
  const NavGrid& n = g.ai.grid;
  const Bike& b = g.bikes[p];
  // Where he is now, by where he was seen going then.
  const double late = play(r).delayms / 1000.0;
  const double bx = b.x + kBikeHalf, by = b.y + kBikeHalf;
  const double ox = o.x + kBikeHalf + o.vx * late, oy = o.y + kBikeHalf + o.vy * late;
  const double fx = std::cos(b.angle * kDeg), fy = std::sin(b.angle * kDeg);
  const double dx = ox - bx, dy = oy - by;
  const double ahead = dx * fx + dy * fy;
  const double side = -dx * fy + dy * fx;  // > 0: he is on its right
  const double hisspeed = o.vx * fx + o.vy * fy;
  if (ahead < -25 || ahead > 140 || std::fabs(side) > 52) return;
  // Only a bike it closes on, or one beside it, stands in its way.
  if (ahead > 45 && hisspeed > b.speed - 5) return;
  // Beside him, he a little ahead and it no quicker: it drops in behind
  // rather than ride wheel to wheel into a corner.
  const bool beside = ahead > 5 && ahead <= 45 && b.speed < hisspeed + 20;
  if (!racing(rank(r)).passes || beside) {
    if (ahead > 5) cap = std::max(60.0, hisspeed - (beside ? 30 : 10));
    return;
  }
  if (r.passing <= 0) {
    r.passside = std::fabs(side) < 10 ? (r.passleft ? -1 : 1) : side > 0 ? -1 : 1;
  }
  for (int k = 0; k < 2; ++k) {
    const int s = k == 0 ? r.passside : -r.passside;
    const double px = ox - fy * 52.0 * s + fx * 45.0, py = oy + fx * 52.0 * s + fy * 45.0;
    if (px < 0 || py < 0 || px >= n.cols * n.cell || py >= n.rows * n.cell) continue;
    const int32_t c = cellof(n, px, py);
    if (!n.free(c % n.cols, c / n.cols) || !clearline(n, from, c)) continue;
    r.passside = s;
    r.passing = frames(g, 600);
    a.x = px;
    a.y = py;
    a.dist = std::hypot(px - bx, py - by);
    a.straight = std::min(a.straight, a.dist);
    return;
  }
  if (ahead > 20) cap = std::max(60.0, hisspeed - 10);
}

// True when the segment from (ax, ay) to (bx, by) crosses the gate's line,
// short of its last `margin` px at either end.
bool crosses(const Gate& gt, double ax, double ay, double bx, double by, double margin) {
  const double gx = gt.x2 - gt.x1, gy = gt.y2 - gt.y1;
  const double len = std::hypot(gx, gy);
  if (len <= 2 * margin) return false;
  const double ux = gx / len, uy = gy / len;
  const double x1 = gt.x1 + ux * margin, y1 = gt.y1 + uy * margin;
  const double x2 = gt.x2 - ux * margin, y2 = gt.y2 - uy * margin;
  const auto side = [](double px, double py, double qx, double qy, double rx, double ry) {
    return (qx - px) * (ry - py) - (qy - py) * (rx - px);
  };
  const double d1 = side(x1, y1, x2, y2, ax, ay), d2 = side(x1, y1, x2, y2, bx, by);
  const double d3 = side(ax, ay, bx, by, x1, y1), d4 = side(ax, ay, bx, by, x2, y2);
  return ((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0));
}

// Drives down the field f (a race gate, the pits); waits for its start. In
// a race (`gate` the one f leads to) a rider who knows the line looks on
// past the gate down the next one's field, so it meets the corner after
// the gate on its line and at its speed; it heads beyond the gate only
// where its line there crosses it.
void ride(const Game& g, int p, ComputerRider& r, const FlowField& f, bool nitro, int gate) {
  const NavGrid& n = g.ai.grid;
  if (tickcount(g) - g.war.starttick < static_cast<uint32_t>(500 + r.startms)) return;
  const int32_t from = bikecell(g, p);
  if (from < 0 || f.empty()) {
    hold(r, Control::Throttle);
    return;
  }
  if (f.dist[from] != FlowField::unreached) r.progress = f.dist[from] / 10.0;
  std::vector<int32_t> way = chain(n, f, from, 60);
  const Bike& b = g.bikes[p];
  const double bx = b.x + kBikeHalf, by = b.y + kBikeHalf;
  const int32_t here = cellof(n, bx, by);
  Aim a;
  if (here != from && !n.free(here % n.cols, here / n.cols)) {
    // Where the grid has no free cell: out along open cells to the way's
    // first cells it can reach, slowly.
    size_t pick = 0;
    for (size_t i = std::min(way.size(), static_cast<size_t>(8)); i-- > 1;)
      if (clearline(n, here, way[i], true)) {
        pick = i;
        break;
      }
    a.x = cellx(n, way[pick]);
    a.y = celly(n, way[pick]);
    a.dist = a.straight = std::hypot(a.x - bx, a.y - by);
    follow(g, p, r, a, 0, false, 120);
    return;
  }
  size_t ongate = way.size();  // the way's first cell on the gate, when it reaches it
  const int32_t ngate = g.lvl.ngate;
  if (gate >= 1 && gate <= ngate && ngate > 1 && racing(rank(r)).through && f.dist[way.back()] == 0) {
    const size_t next = static_cast<size_t>(gate % ngate + 1);
    if (next < g.ai.gates.size() && !g.ai.gates[next].empty()) {
      ongate = way.size() - 1;
      const std::vector<int32_t> more = chain(n, g.ai.gates[next], way.back(), 40);
      way.insert(way.end(), more.begin() + 1, more.end());
    }
  }
  a = aimalong(n, from, way, 0, bx, by, racing(rank(r)).look);
  if (a.pick > ongate && !crosses(g.lvl.gates[gate], bx, by, a.x, a.y, 12)) {
    a = aimalong(n, from, way, 0, bx, by, std::min(racing(rank(r)).look, ongate + 1));
  }
  double cap = 1e9;
  aroundother(g, p, r, from, a, cap);
  follow(g, p, r, a, 0, nitro, cap);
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
    follow(g, p, r, a, arrive > 0 ? arrive : 60, false);
    return;
  }
  // A new way is looked for now and then, or for a new target, over a few
  // frames at most kSearchCells cells a frame; the old one is followed
  // meanwhile.
  if (!r.search.active && (--r.replan <= 0 || r.pathtarget != to || r.path.empty())) {
    if (!beginpath(n, r.search, from, to)) r.path.clear();
    r.pathtarget = to;
    r.replan = frames(g, play(r).replanms);
  }
  std::vector<int32_t> way;
  if (r.search.active && continuepath(n, r.search, kSearchCells, kSearchBudget, way)) r.path = std::move(way);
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
  follow(g, p, r, aimalong(n, from, r.path, 0, bx, by), arrive > 0 ? arrive : 60, false);
}

// ---- Getting unstuck -----------------------------------------------------

// True while it reverses out of a place where throttling made no way: it
// backs off turning so that it faces its way better afterwards.
bool unstick(const Game& g, int p, ComputerRider& r, double want) {
  const Bike& b = g.bikes[p];
  const NavGrid& n = g.ai.grid;
  const int32_t here = cellof(n, b.x + kBikeHalf, b.y + kBikeHalf);
  const bool tight = !n.free(here % n.cols, here / n.cols);
  if (r.reversing > 0) {
    --r.reversing;
    r.held = {};
    // Stuck going forward it backs off; stuck backing out it drives on.
    hold(r, r.unstickforward ? Control::Throttle : Control::Brake);
    if (r.unstickforward) {
      if (r.reverseturn) hold(r, r.reverseleft ? Control::Right : Control::Left);
    } else {
      // Backing, its tail steered onto the way out (reversing with steer
      // left turns the bike to larger headings), and out of a tight place
      // until it stands where the grid is free again.
      const double e = norm180(r.reverseaim - (b.angle + 180));
      if (e > 4) hold(r, Control::Left);
      if (e < -4) hold(r, Control::Right);
      if (!tight && r.reversing > frames(g, 150) && r.reversing < frames(g, 1200)) r.reversing = frames(g, 150);
    }
    if (r.reversing == 0) {
      r.stuckx = b.x;
      r.stucky = b.y;
      r.stuckframes = 0;
      r.replan = 0;
      r.progressmark = -1;
    }
    r.progress = -1;
    return true;
  }
  // Before the start lock is off, throttling makes no way for anyone.
  const bool forward = r.held[static_cast<size_t>(Control::Throttle)];
  // Coasting at speed counts too: a bike held against the map's edge keeps
  // its speed and goes nowhere.
  const bool pushing = (forward || r.held[static_cast<size_t>(Control::Brake)] || std::fabs(b.speed) > 40) &&
                       !(b.inpit) && tickcount(g) - g.war.starttick > 500;
  // Way made: down the field it rides, what is left of the way shrinking
  // by 20 px from the least it was (a new target starts afresh); elsewhere
  // 20 px from where it stood. Jiggling on one spot is no way.
  const double left = r.progress;
  r.progress = -1;
  bool made = false;
  if (left >= 0) {
    if (r.progressmark < 0 || left > r.progressmark + 200) r.progressmark = left;
    made = left < r.progressmark - 20;
    if (made) r.progressmark = left;
  } else {
    r.progressmark = -1;
    made = std::hypot(b.x - r.stuckx, b.y - r.stucky) > 20;
  }
  if (!pushing || made) {
    r.stuckx = b.x;
    r.stucky = b.y;
    r.stuckframes = 0;
    if (!pushing) r.progressmark = -1;
    if (made) r.attempts = 0;
    return false;
  }
  // From rest a bike needs a moment to gain way before it moves at all.
  if (++r.stuckframes < frames(g, play(r).stuckms + 400)) return false;
  const double e = norm180(want - b.angle);
  // Freeing itself forward, each try that made no way is followed by one
  // turning the other way round.
  ++r.attempts;
  const bool other = r.attempts % 2 == 0;
  r.reverseleft = (e > 0) != other;
  r.unstickforward = !forward;
  r.reverseturn = std::fabs(e) > 25 || other;
  // Backing: the tail toward the nearest free cell when it stands where the
  // grid has none (the way it came in), otherwise away from its way.
  const int32_t out = nearestfree(n, here, 12);
  r.reverseaim = tight && out >= 0 && out != here
                     ? headingto(b.x + kBikeHalf, b.y + kBikeHalf, cellx(n, out), celly(n, out))
                     : want + 180;
  r.reversing = frames(g, (tight ? 1400 : 500) + static_cast<int>(r.rng.Random(300)));
  r.stuckframes = 0;
  return false;
}


// ---- Pressed against a wall ----------------------------------------------

// True when the bike's body, turned to `angle`, standing where it stands,
// touches a wall: the test the next frame makes before it moves.
bool wallat(const Game& g, int p, double angle) {
  const Bike& b = g.bikes[p];
  while (angle < 0) angle += 360;
  while (angle > 360) angle -= 360;
  const int frame = std::clamp(rnd(angle * 0.1), 0, 36);
  const Surface* mask = g.a.s_maskrot[frame].get();
  const Surface* walls = g.a.s_walls.get();
  if (!mask || !walls) return false;
  const int ix = rnd(b.x), iy = rnd(b.y);
  const int y0 = std::max(0, -iy), y1 = std::min(mask->height(), walls->height() - iy);
  const int x0 = std::max(0, -ix), x1 = std::min(mask->width(), walls->width() - ix);
  for (int y = y0; y < y1; ++y) {
    const uint16_t* m = mask->row(y);
    const uint16_t* w = walls->row(iy + y) + ix;
    for (int x = x0; x < x1; ++x)
      if (m[x] != kTransparent && w[x] != kTransparent) return true;
  }
  return false;
}

void unpin(const Game& g, int p, ComputerRider& r) {
  const Bike& b = g.bikes[p];
  const bool left = r.held[static_cast<size_t>(Control::Left)], right = r.held[static_cast<size_t>(Control::Right)];
  if ((!left && !right) || std::fabs(b.speed) > 60 || std::fabs(b.speed) <= 1 || left == right) return;
  // The turn the controls give this frame (the game's rule: tied to the
  // speed change, 150 degrees a second while it falls fast).
  const double fps = std::max(g.app.fps, 1);
  double rate = 0;
  if (std::fabs(b.speed) > 2500 / fps) rate = std::fabs(b.dspeed) * fps * 2;
  if (b.dspeed < -1) rate = 150;
  if (rnd(b.dspeed) == 0) rate = 0;
  if (rate <= 0) return;
  const double turn = (left ? -1 : 1) * (b.speed > 0 ? 1 : -1) * rate / fps;
  const int now = std::clamp(rnd(b.angle * 0.1), 0, 36);
  double to = b.angle + turn;
  if (to < 0) to += 360;
  if (to >= 360) to -= 360;
  if (std::clamp(rnd(to * 0.1), 0, 36) == now) return;
  // A turn into the wall is undone, the bike put back and its speed cut,
  // which keeps the speed falling and so the turn rate up: held, it pins
  // the bike there. Straight on it gains way and turns once clear.
  if (wallat(g, p, to)) {
    hold(r, Control::Left, false);
    hold(r, Control::Right, false);
  }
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

}  // namespace computer
