#include "match/race.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <system_error>

#include "draw/pixels.h"
#include "draw/rotate.h"
#include "files/level_file.h"
#include "files/paths.h"
#include "gfx/surface.h"
#include "match/collision.h"
#include "match/driving.h"
#include "match/matchend.h"
#include "match/pits.h"
#include "state/game.h"
#include "world/level.h"

void checkpointmask(Game& g, int p) {
  Bike& b = g.bikes[p];
  if (b.checkpoint < 1 || b.checkpoint > std::min(g.lvl.ngate, kMaxGate)) return;
  Gate& gt = g.lvl.gates[b.checkpoint];
  b.marksurf.reset();
  b.marksurf = createSurface(std::abs(gt.x1 - gt.x2) + 1, std::abs(gt.y1 - gt.y2) + 1);
  gt.left = gt.x1 < gt.x2 ? gt.x1 : gt.x2;
  gt.top = gt.y1 < gt.y2 ? gt.y1 : gt.y2;
  Surface& s = *b.marksurf;
  Erase(kTransparent, s);
  SetKey(s, 0, 0);
  Canvas& c = s.canvas();
  c.pen = Pen{};
  c.moveTo(gt.x1 - gt.left, gt.y1 - gt.top);
  c.lineTo(gt.x2 - gt.left, gt.y2 - gt.top);
  s.releaseCanvas();
}

namespace {

// Crossing the next checkpoint: on to the gate after it, and a new lap
// whenever the start line has just been crossed.
void crossing(Game& g, int p, int32_t k) {
  Bike& b = g.bikes[p];
  const LevelState& lv = g.lvl;
  if (!b.marksurf || b.checkpoint < 1 || b.checkpoint > std::min(lv.ngate, kMaxGate)) return;
  const SurfacePtr& mask = g.a.s_maskrot[bikeframe(b)];
  if (!mask) return;
  const Gate& gt = lv.gates[b.checkpoint];
  if (!CollisionTest(rnd(b.x), rnd(b.y), *mask, gt.left, gt.top, *b.marksurf, true)) return;
  b.checkpoint += 1;
  if (b.checkpoint > std::min(lv.ngate, kMaxGate)) b.checkpoint = 1;
  if (b.laps <= k && b.checkpoint == 2) b.laps += 1;
  checkpointmask(g, p);
}

}  // namespace

int32_t racelaps(const Game& g) { return std::max(g.cfg.kierroksia, 1); }

void racerules(Game& g) {
  const int32_t k = racelaps(g);
  Bike& b0 = g.bikes[0];
  Bike& b1 = g.bikes[1];
  // 1. A destroyed bike is whole again at once, one lap behind; it keeps
  // its place and speed.
  for (int p = 0; p < 2; ++p) {
    if (!g.dead[p]) continue;
    Bike& b = g.bikes[p];
    b.laps = std::max(b.laps - 1, 0);
    g.dead[p] = false;
    b.health = b.maxhealth;
  }
  // 2. The first to finish wins; the other is put on his last lap.
  if (b0.laps == k + 1 && b1.laps < k + 1) {
    g.war.winner = 0;
    b1.laps = k;
  }
  if (b1.laps == k + 1 && b0.laps < k + 1) {
    g.war.winner = 1;
    b0.laps = k;
  }
  // 3, 4. Both through: they run out, and once both stand the race is over.
  if (b0.laps == k + 1 && b1.laps == k + 1) {
    const double brake = 300.0 / g.app.fps;
    if (b0.speed > 0) b0.speed -= brake;
    if (b1.speed > 0) b1.speed -= brake;
    if (stopped(b0) && stopped(b1)) {
      // Riders who crossed the line in the same frame leave winner at -1;
      // the result screen shows that as a draw ("Taisi tulla tasapeli."),
      // with no win for either.
      endmatch(g, g.war.winner);
    }
  }
  // 5. Crossings.
  for (int p = 0; p < 2; ++p) crossing(g, p, k);
}

bool raceready(const LevelState& lv) { return lv.ngate >= kMinRaceGates; }

bool peeklevel(const std::string& name, LevelState& lv) {
  namespace fs = std::filesystem;
  if (!levelNameProblem(name).empty()) return false;
  const auto found = findGameFile("kentät\\" + name + ".sce");
  std::error_code ec;
  if (!found || !fs::is_regular_file(*found, ec)) return false;
  const std::uintmax_t size = fs::file_size(*found, ec);
  if (ec || size > (16u << 20)) return false;
  std::ifstream in(*found, std::ios::binary);
  if (!in) return false;
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  int line = 0;
  std::string why;
  return readLevelText(text, MatchType::kilpa, lv, line, why);
}

bool raceready(const std::string& name) {
  auto lv = std::make_unique<LevelState>();
  return peeklevel(name, *lv) && raceready(*lv);
}
