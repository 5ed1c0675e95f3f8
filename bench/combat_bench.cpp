// A heavy battle at 640 x 480: both riders firing miniguns and rockets into
// a crowd of 300 persons, twenty of them hired fighters, with the projectile
// table kept near full. The median time of one game frame (camera and
// ground, the frame, the keys and the present) is set beside the floor no
// frame can beat, copying the whole back buffer twice, measured in the same
// run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "bench_battle.h"
#include "bench_support.h"

using namespace bench;

static void BM_CombatFrame(benchmark::State& st) {
  BenchWar w("combat");
  if (!w.start(st, battleOrder())) return;
  HeadlessDriver& d = w.driver();
  Game& g = w.game();
  openBattle(d);

  std::vector<double> frames;
  frames.reserve(static_cast<size_t>(st.max_iterations));
  long long kills = 0, projectiles = 0;
  int frame = 0;
  for (auto _ : st) {
    arms(g, d.platform(), ++frame);
    crowd(g, kArena);
    volley(g, kArena);
    const int before = g.t.nhenki;
    frames.push_back(timedStep(d));
    kills += std::max(0, before - g.t.nhenki);
    projectiles += g.t.nproj;
  }
  reportFrames(st, frames, g);
  st.counters["kills_per_frame"] = perFrame(kills, frame);
  st.counters["projectiles"] = perFrame(projectiles, frame);
}
BENCHMARK(BM_CombatFrame)->Iterations(1500)->Unit(benchmark::kMicrosecond);
