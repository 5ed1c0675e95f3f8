/*
 * Turns one of a few fixed plays into six key states for one bike, frame by frame. Each step
 * starts with all keys up, lets the chosen play press some through the steering helpers, overrides
 * them if the bike is stuck, adds fire, and then copies the result to the platform. Plays aim at a
 * delayed view of the other bike but use the rider's own present position. Views, path, hiding
 * place and weapon choice last for one spell of play and are dropped when the game leaves it.
 */
#include "person.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "controls/navgrid.h"
#include "frontends/headless/headless.h"
#include "frontends/headless/headless_platform.h"
#include "state/game.h"

namespace {

constexpr double kDeg = std::numbers::pi / 180.0;
constexpr int kHalf = 28;  // the bike's centre from its corner

// Brings an angle into (-180, 180], so its sign gives the shorter way to turn: 270 becomes -90,
// and -180 becomes 180. fmod leaves less than one full turn, so a single correction is enough.
double norm180(double a) {
  a = std::fmod(a, 360.0);
  if (a > 180) a -= 360;
  if (a <= -180) a += 360;
  return a;
}

double heading(double fx, double fy, double tx, double ty) { return std::atan2(ty - fy, tx - fx) / kDeg; }

// Indexes both held_ and the player's key bindings, so the order here must match the order of the
// bindings.
enum Key { kLeft, kRight, kThrottle, kBrake, kFire, kNext };

}  // namespace

const char* playname(PersonPlay p) {
  switch (p) {
    case PersonPlay::Straight: return "straight";
    case PersonPlay::Pit: return "pit";
    case PersonPlay::Circle: return "circle";
    case PersonPlay::Hide: return "hide";
    case PersonPlay::Race: return "race";
  }
  return "?";
}

Person::Person(PersonPlay play, int player, uint32_t seed) : play_(play), p_(player) {
  // Unsigned arithmetic wraps, and the added 17 keeps seed 0 from giving a zero state.
  rng_.seed = seed * 2654435761u + 17u;
  rng_.next();
}

void Person::steerto(const Game& g, double tx, double ty, double speed) {
  const Bike& b = g.bikes[p_];
  // The error in degrees from the bike's centre; a positive one is turned off with the right key.
  const double e = norm180(heading(b.x + kHalf, b.y + kHalf, tx, ty) - b.angle);
  // A sharp turn lowers the speed wanted, but never raises it: a target 100 degrees off caps 400
  // at 90.
  if (std::fabs(e) > 90) speed = std::min(speed, 90.0);
  else if (std::fabs(e) > 40) speed = std::min(speed, 140.0);
  if (e > 3) held_[kRight] = true;
  if (e < -3) held_[kLeft] = true;
  // Between speed and speed + 15 neither key is held and the bike coasts, so throttle and brake
  // don't alternate around the target.
  if (b.speed > speed + 15) held_[kBrake] = true;
  else if (b.speed < speed) held_[kThrottle] = true;
}

// To a point by the grid's shortest way, made again every 250 ms, heading
// for the farthest cell of it in sight.
void Person::goto_(const Game& g, double tx, double ty, double speed) {
  const NavGrid& n = g.ai.grid;
  const Bike& b = g.bikes[p_];
  const double bx = b.x + kHalf, by = b.y + kHalf;
  const int32_t from = nearestfree(n, cellof(n, bx, by), 12);
  const int32_t to = nearestfree(n, cellof(n, tx, ty), 12);
  // With a clear line the exact point is steered for, not the centre of its cell. The same is done
  // when either end has no free cell nearby, as no path can be made then.
  if (from < 0 || to < 0 || clearline(n, from, to)) {
    steerto(g, tx, ty, speed);
    return;
  }
  // A new target cell or an empty path forces a search at once, without waiting for the countdown.
  if (--replan_ <= 0 || to != pathto_ || path_.empty()) {
    path_ = findpath(n, from, to);
    pathto_ = to;
    replan_ = std::max(1, g.app.fps / 4);
  }
  if (path_.empty()) {
    steerto(g, tx, ty, speed);
    return;
  }
  // Takes the last visible cell among the first 40, even if nearer ones are hidden; if none is
  // visible, the path's first cell stands.
  size_t pick = 0;
  for (size_t i = 0; i < std::min(path_.size(), static_cast<size_t>(40)); ++i)
    if (clearline(n, from, path_[i])) pick = i;
  steerto(g, cellx(n, path_[pick]), celly(n, path_[pick]), speed);
}

void Person::race(const Game& g) {
  const NavGrid& n = g.ai.grid;
  const Bike& b = g.bikes[p_];
  const int gate = std::clamp(b.checkpoint, 1, std::max(g.lvl.ngate, 1));
  if (gate >= static_cast<int>(g.ai.gates.size()) || g.ai.gates[gate].empty()) {
    held_[kThrottle] = true;
    return;
  }
  const FlowField& f = g.ai.gates[gate];
  const int32_t from = nearestfree(n, cellof(n, b.x + kHalf, b.y + kHalf), 12);
  if (from < 0) {
    held_[kThrottle] = true;
    return;
  }
  // Walks up to 40 cells down the gate's distance field and keeps the last one in a clear line
  // from the bike. A step that stays in place ends the walk.
  int32_t at = from, pick = from;
  for (int i = 0; i < 40; ++i) {
    const int32_t next = downhill(n, f, at);
    if (next == at) break;
    at = next;
    if (clearline(n, from, at)) pick = at;
  }
  steerto(g, cellx(n, pick), celly(n, pick), 400);
}

void Person::fireif(const Game& g, double tx, double ty) {
  const NavGrid& n = g.ai.grid;
  const Bike& b = g.bikes[p_];
  const double bx = b.x + kHalf, by = b.y + kHalf;
  const double d = std::hypot(tx - bx, ty - by);
  if (d > 450) return;
  // The 4 degrees allowed here are wider than the 3 at which steerto stops correcting, so a bike
  // steered straight at its target can fire.
  if (std::fabs(norm180(heading(bx, by, tx, ty) - b.angle)) > 4) return;
  if (clearline(n, cellof(n, bx, by), cellof(n, tx, ty), true)) held_[kFire] = true;
}

void Person::step(const Game& g, HeadlessPlatform& plat) {
  held_ = {};
  ++frame_;
  // Works for players 0 and 1 only.
  const int o = 1 - p_;
  const Bike& me = g.bikes[p_];
  const Bike& other = g.bikes[o];
  if (g.app.screenmode == "peli" && g.ai.built) {
    // Drawn once for each spell of play, as seen_ is empty only at its start.
    if (seen_.empty()) delayframes_ = g.app.fps * (200 + rng_.Random(101)) / 1000;
    seen_.push_back({other.x + kHalf, other.y + kHalf});
    // With a delay of 15 and 20 views stored, this is index 4, the view from 15 frames ago. Until
    // enough are stored, the oldest serves.
    const Seen s = seen_[seen_.size() > static_cast<size_t>(delayframes_) ? seen_.size() - 1 - delayframes_ : 0];
    // The best gun of the kit in hand first: the minigun.
    if (!picked_ && frame_ % 8 == 0) {
      if (me.weapon != 2 && g.weapons[2].stock[p_] > 0) held_[kNext] = true;
      else picked_ = true;
    }
    const double bx = me.x + kHalf, by = me.y + kHalf;
    const NavGrid& n = g.ai.grid;
    // The other is a wreck: to the nearest own pit, which wins the match.
    const int npit = std::min(p_ == 0 ? g.lvl.npit0 : g.lvl.npit1, kPitSlots);
    PersonPlay now = play_;
    if (g.dead[o] && npit > 0 && play_ != PersonPlay::Race) {
      double best = 1e18, px = 0, py = 0;
      for (int i = 0; i < npit; ++i) {
        const double x = (p_ == 0 ? g.lvl.pit0x[i] : g.lvl.pit1x[i]) + 27;
        const double y = (p_ == 0 ? g.lvl.pit0y[i] : g.lvl.pit1y[i]) + 27;
        if (std::hypot(x - bx, y - by) < best) {
          best = std::hypot(x - bx, y - by);
          px = x;
          py = y;
        }
      }
      if (me.inpit) {
        if (me.speed > 20) held_[kBrake] = true;
      } else if (best < 110 &&
                 std::fabs(norm180(heading(bx, by, px, py) - me.angle)) > 50) {
        // Too near to turn onto it: out on a straight line for room first.
        if (me.speed < 120) held_[kThrottle] = true;
      } else {
        goto_(g, px, py, best < 120 ? 80 : 300);
      }
      now = PersonPlay::Pit;
      // Drops any braking that goto_ asked for on the way, so the bike coasts down to its target
      // speed and brakes only inside the pit.
      held_[kBrake] = held_[kBrake] && me.inpit;
    }
    switch (now) {
      case PersonPlay::Straight:
        goto_(g, s.x, s.y, 400);
        break;
      case PersonPlay::Pit:
        if (me.speed > 20 && !g.dead[o]) held_[kBrake] = true;
        break;
      case PersonPlay::Circle: {
        // A point that goes round the other rider, 170 px out.
        phase_ += 50.0 / std::max(g.app.fps, 1);
        const double tx = s.x + 170 * std::cos(phase_ * kDeg), ty = s.y + 170 * std::sin(phase_ * kDeg);
        const int32_t c = nearestfree(n, cellof(n, tx, ty), 8);
        if (c >= 0) goto_(g, cellx(n, c), celly(n, c), 220);
        else goto_(g, s.x, s.y, 220);
        break;
      }
      case PersonPlay::Hide: {
        if (hideat_ < 0) {
          // The free cell farthest from the other's start.
          const FlowField f = flowfield(n, {nearestfree(n, cellof(n, s.x, s.y), 12)});
          int32_t best = -1;
          // Unreached cells are skipped, so walled-off ground is never picked; the choice then
          // holds until play ends.
          for (int32_t i = 0; i < static_cast<int32_t>(f.dist.size()); ++i)
            if (f.dist[i] != FlowField::unreached && (best < 0 || f.dist[i] > f.dist[best])) best = i;
          hideat_ = best >= 0 ? best : cellof(n, bx, by);
        }
        const double hx = cellx(n, hideat_), hy = celly(n, hideat_);
        if (std::hypot(hx - bx, hy - by) > 40) goto_(g, hx, hy, 300);
        else if (me.speed > 20) held_[kBrake] = true;
        break;
      }
      case PersonPlay::Race:
        race(g);
        break;
    }
    // Backs off for a moment when throttling makes no way.
    if (backing_ > 0) {
      --backing_;
      held_[kThrottle] = held_[kLeft] = held_[kRight] = false;
      held_[kBrake] = true;
    } else if (held_[kThrottle] && std::hypot(me.x - stuckx_, me.y - stucky_) < 10) {
      if (++stuckframes_ > g.app.fps * 3 / 2) {
        backing_ = g.app.fps * 2 / 3;
        stuckframes_ = 0;
      }
    } else {
      stuckx_ = me.x;
      stucky_ = me.y;
      stuckframes_ = 0;
    }
    if (!g.dead[o]) fireif(g, s.x, s.y);
  } else {
    // Emptying seen_ also makes the next spell draw a new delay.
    seen_.clear();
    path_.clear();
    hideat_ = -1;
    picked_ = false;
  }
  const KeyBindings& k = g.ctl.keys[p_];
  // Writes released keys too, so nothing stays down from the frame before or after play ends.
  for (int i = 0; i < 6; ++i) plat.keys[static_cast<size_t>(k[i])] = held_[i];
}
