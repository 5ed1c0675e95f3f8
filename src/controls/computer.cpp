/*
 * Decides each frame what the computer-driven players hold, and prepares what those decisions
 * need. computermap comes first for a map: it resets the riders' memory, builds the grid and
 * distance fields, and sets ai.built last. After that computerstep clears each rider's held
 * controls and, by screen mode, rides, shops or counts result-screen frames. Riding works on a
 * delayed picture of the other bike, written by note and read by seen, so strength shows as
 * reaction time as well as aim and pace.
 */
#include "controls/computer.h"

#include <algorithm>
#include <cmath>

#include "controls/computer_parts.h"
#include "controls/navgrid.h"
#include "lang/tr.h"
#include "state/game.h"

namespace computer {

const Play& play(Strength s) {
  // The rows are indexed by the enum's value, so they must stay in the order helppo, normaali,
  // vaikea; mukautuva has no row and borrows the middle one.
  static const Play plays[3] = {
      {450, 5.0, 700, 0.2, false, false, false, 3, 1400, 0.85, false},
      {220, 4.0, 400, 0.35, true, true, true, 7, 900, 0.95, false},
      {80, 1.5, 250, 0.4, true, true, true, 99, 700, 1.0, true},
  };
  return plays[s == Strength::Mukautuva ? 1 : static_cast<int>(s)];
}

Play play(const ComputerRider& r) {
  if (r.strength != Strength::Mukautuva) return play(r.strength);
  Play q = play(Strength::Normaali);
  const int k = std::clamp(r.step, -kAdaptSteps, kAdaptSteps);
  // At the ends about the reaction and aim of "helppo" and "vaikea".
  q.delayms = 220 - 45 * k;
  // Each step shortens the delay by 45 ms and the aim error by 0.8: at k = 2 the rider gets 130
  // ms, 2.4 and pace 0.99. Pace is capped at 1.0, which k = 3 would already pass.
  q.aimerror = 4.0 - 0.8 * k;
  q.pace = std::min(1.0, 0.95 + 0.02 * k);
  return q;
}

// Turns mukautuva into one of the three fixed strengths, for tables with three rows such as the
// one in racing, which this result indexes directly.
Strength rank(const ComputerRider& r) {
  if (r.strength != Strength::Mukautuva) return r.strength;
  return r.step <= -2 ? Strength::Helppo : r.step >= 2 ? Strength::Vaikea : Strength::Normaali;
}

// Brings an angle into -180 < a <= 180. After fmod a single correction is enough: 190 gives -170,
// and -180 gives 180.
double norm180(double a) {
  a = std::fmod(a, 360.0);
  if (a > 180) a -= 360;
  if (a <= -180) a += 360;
  return a;
}

// Heading in degrees from one map point to another; larger values lie to the right, which is why
// steer holds Right for a positive error.
double headingto(double fx, double fy, double tx, double ty) {
  return std::atan2(ty - fy, tx - fx) / kDeg;
}

// At least one frame, whatever the rate: 220 ms at 60 fps is 13 frames, and an fps of 0 counts as
// 1.
int frames(const Game& g, int ms) { return std::max(1, ms * std::max(g.app.fps, 1) / 1000); }

Sight seen(const Game& g, const ComputerRider& r) {
  Sight s;
  if (r.seencount == 0) return s;
  const int n = static_cast<int>(r.seen.size());
  // The delay is cut to the frames noted so far, and to n - 6 so that five older entries still
  // remain in the ring for the speed below.
  const int delay = std::min({frames(g, play(r).delayms), r.seencount - 1, n - 6});
  const auto at = [&](int back) -> const ComputerRider::Seen& {
    // seenat is the next slot to write, so the newest entry lies one before it; the second modulo
    // handles the negative remainder when the index runs below 0.
    return r.seen[((r.seenat - 1 - back) % n + n) % n];
  };
  const ComputerRider::Seen& now = at(delay);
  s.x = now.x;
  s.y = now.y;
  s.dead = now.dead;
  s.angle = now.angle;
  // Speed is taken over up to five frames: 6 px in 5 frames at 60 fps is 72 px/s. With no older
  // entry it is left as Sight sets it.
  const int span = std::min(5, r.seencount - 1 - delay);
  if (span > 0) {
    const ComputerRider::Seen& was = at(delay + span);
    s.vx = (now.x - was.x) * g.app.fps / span;
    s.vy = (now.y - was.y) * g.app.fps / span;
  }
  return s;
}

bool usable(const Game& g, int p, int w) {
  const Weapon& x = g.weapons[w];
  // Ammo is rounded, so 0.5 of a round already counts as one.
  return x.stock[p] > 0 && std::lround(x.ammo[p]) >= 1 && x.reloading[p] <= 1 && x.category != Category::viritys &&
         x.category != Category::loppu;
}

// Where the bike stands on the grid: its centre's cell, or the nearest free
// one when it stands close to a wall.
int32_t bikecell(const Game& g, int p) {
  const NavGrid& n = g.ai.grid;
  const Bike& b = g.bikes[p];
  // Searches up to 12 cells out; the result can be negative, which ride and goto_ test before
  // using it as an index.
  return nearestfree(n, cellof(n, b.x + kBikeHalf, b.y + kBikeHalf), 12);
}

}  // namespace computer

namespace {

using namespace computer;

void computerfields(Game& g);

void note(const Game& g, int p, ComputerRider& r) {
  const Bike& o = g.bikes[1 - p];
  ComputerRider::Seen& s = r.seen[r.seenat];
  s.x = o.x;
  s.y = o.y;
  s.angle = o.angle;
  s.dead = g.dead[1 - p];
  r.seenat = (r.seenat + 1) % static_cast<int>(r.seen.size());
  r.seencount = std::min(r.seencount + 1, static_cast<int>(r.seen.size()));
}

void thinkmatch(const Game& g, int p, ComputerRider& r) {
  // Noted even while this rider is dead or the grid is not built, so the delayed picture has no
  // gaps.
  note(g, p, r);
  if (g.dead[p] || !g.ai.built) return;
  const Sight o = seen(g, r);
  {
    const Bike& b = g.bikes[p];
    const NavGrid& n = g.ai.grid;
    const int32_t c = cellof(n, b.x + kBikeHalf, b.y + kBikeHalf);
    // Set before the match type's routine runs, because steer reads it to choose between backing
    // out and turning round.
    r.tight = !n.free(c % n.cols, c / n.cols);
  }
  const MatchType type = g.app.matchtype;
  if (type == MatchType::kilpa) kilpa(g, p, r, o);
  else if (type == MatchType::teurastus) teurastus(g, p, r, o);
  else deathmatch(g, p, r, o);
  trick(g, p, r);
  // unstick may throw away the held controls and put its own in their place, so it follows the
  // driving; unpin comes last because it judges the steering finally held.
  unstick(g, p, r, r.want);
  unpin(g, p, r);
}

}  // namespace

const char* strengthname(Strength s) {
  switch (s) {
    case Strength::Helppo: return N_("helppo");
    case Strength::Normaali: return N_("normaali");
    case Strength::Vaikea: return N_("vaikea");
    case Strength::Mukautuva: return N_("mukautuva");
  }
  return "normaali";
}

// Names must match exactly; on false, s keeps its old value.
bool strengthbyname(const std::string& name, Strength& s) {
  if (name == "helppo" || name == "0") s = Strength::Helppo;
  else if (name == "normaali" || name == "1") s = Strength::Normaali;
  else if (name == "vaikea" || name == "2") s = Strength::Vaikea;
  else if (name == "mukautuva" || name == "3") s = Strength::Mukautuva;
  else return false;
  return true;
}

bool computerrider(const Game& g, int p) { return p >= 0 && p <= 1 && g.ai.riders[p].on; }

bool computerheld(const Game& g, int p, Control c) {
  // computerrider also checks the range of p, so it must come before the indexing.
  return computerrider(g, p) && g.ai.riders[static_cast<size_t>(p)].held[static_cast<size_t>(c)];
}

bool computercontinues(const Game& g) {
  return g.app.screenmode == ScreenMode::loppu && computerrider(g, 0) && computerrider(g, 1) &&
         g.ai.riders[0].waitframes > frames(g, 2500);
}

namespace {

// "mukautuva", as a match ends: a step weaker after a win, stronger after a
// loss, so the one who lost has it easier next time; a draw changes
// nothing, nor does the demonstration.
void adapt(const Game& g, int p, ComputerRider& r) {
  // A winner that is neither p nor 1 - p counts as a draw and leaves step alone.
  if (r.strength != Strength::Mukautuva || g.ai.demo) return;
  const int32_t w = g.war.winner;
  if (w == p) r.step = std::max(r.step - 1, -kAdaptSteps);
  else if (w == 1 - p) r.step = std::min(r.step + 1, kAdaptSteps);
}

}  // namespace

void computerstep(Game& g) {
  ComputerState& ai = g.ai;
  const ScreenMode mode = g.app.screenmode;
  // The grid and its fields are made once a map: walls never change what
  // is solid in a match (a blast only recolours them).
  for (int p = 0; p < 2; ++p) {
    ComputerRider& r = ai.riders[p];
    if (!r.on) continue;
    // Cleared before anything is decided, so a control lasts one frame unless it is held again; a
    // dead rider thus lets go of everything.
    r.held = {};
    if (mode == ScreenMode::peli) {
      thinkmatch(g, p, r);
    } else if (mode == ScreenMode::viritys) {
      r.waitframes = 0;
      thinkshop(g, p, r);
    } else if (mode == ScreenMode::loppu) {
      // The count is 0 only on the first result frame, so step changes once per match; computermap
      // and the other screens set it back.
      if (r.waitframes == 0) adapt(g, p, r);
      ++r.waitframes;
    } else {
      r.waitframes = 0;
    }
  }
}

namespace {

// How far the bike's body reaches from its centre, by its masks.
int bikeradius(const Game& g) {
  // The farthest solid pixel centre over all the rotated masks, rounded up so the radius is not
  // too small; 24 when no mask has a solid pixel.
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
  // Samples about half a cell apart, so that few cells under the line are missed: 100 px over 8 px
  // cells gives 25 steps. Neighbouring samples may add the same cell twice.
  const int steps = std::max(1, static_cast<int>(len / (n.cell * 0.5)));
  for (int i = 0; i <= steps; ++i) {
    const double x = gt.x1 + (gt.x2 - gt.x1) * i / static_cast<double>(steps);
    const double y = gt.y1 + (gt.y2 - gt.y1) * i / static_cast<double>(steps);
    if (x < 0 || y < 0 || x >= n.cols * n.cell || y >= n.rows * n.cell) continue;
    const int32_t c = cellof(n, x, y);
    if (n.free(c % n.cols, c / n.cols)) cells.push_back(c);
  }
  // A gate line with no free cell falls back on the nearest one within 10 cells of its middle; if
  // there is none, the list stays empty.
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
  // Half the picture's width serves for both axes, as in nearestpit, so the field and the last
  // straight stretch lead to the same point.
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

// The distance fields of the match type over the grid as it is.
void computerfields(Game& g) {
  ComputerState& ai = g.ai;
  ai.gates.clear();
  ai.pits = {};
  const LevelState& lv = g.lvl;
  if (g.app.matchtype == MatchType::kilpa) {
    // Gates count from 1, so slot 0 stays empty and ai.gates can be indexed by gate number.
    ai.gates.resize(static_cast<size_t>(std::max(lv.ngate, 0) + 1));
    for (int i = 1; i <= lv.ngate; ++i)
      ai.gates[i] = flowfield(ai.grid, gatecells(ai.grid, lv.gates[i]));
  } else {
    for (int p = 0; p < 2; ++p) {
      // A person's pit field stays empty.
      if (!computerrider(g, p)) continue;
      ai.pits[p] = flowfield(ai.grid, pittargets(g, p));
    }
  }
}

}  // namespace

void computermap(Game& g) {
  ComputerState& ai = g.ai;
  // Stays false until all is ready; meanwhile thinkmatch only notes the other bike and holds
  // nothing.
  ai.built = false;
  ai.gates.clear();
  ai.pits = {};
  for (int p = 0; p < 2; ++p) {
    ComputerRider& r = ai.riders[p];
    const bool on = r.on;
    const Strength s = r.strength;
    const int32_t step = r.step;
    r = ComputerRider{};
    r.on = on;
    r.strength = s;
    r.step = step;
    // Its own generator: the game's seed as it stands, read, not drawn from.
    r.rng.seed = g.rng.seed ^ (p == 0 ? 0x5A17C0DEu : 0xC0FFEE11u);
    // Needs the strength and step restored and the seed set, since it draws from r.rng within
    // limits taken from play(r). The differing xor constants keep the two riders from drawing
    // alike.
    temper(r);
    r.stuckx = g.bikes[p].x;
    r.stucky = g.bikes[p].y;
  }
  if (!computerrider(g, 0) && !computerrider(g, 1)) return;
  // Without a wall layer built stays false, so the riders hold nothing in the match.
  if (!g.a.s_walls) return;
  buildgrid(ai.grid, *g.a.s_walls, g.lvl.mapw, g.lvl.maph, bikeradius(g));
  computerfields(g);
  // The way searches' records of the whole grid are made here, once a map,
  // not in a frame of the match.
  const size_t cells = static_cast<size_t>(ai.grid.cols) * static_cast<size_t>(ai.grid.rows);
  for (ComputerRider& r : ai.riders) {
    r.search.cost.assign(cells, INT32_MAX);
    r.search.came.assign(cells, -1);
    r.search.stamp.assign(cells, 0);
    r.search.now = 0;
  }
  ai.built = true;
}
