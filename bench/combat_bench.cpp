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

// How the heavy battle's cost grows: 100, 300 and 500 persons (twenty of
// them fighters) against 250, 500 and 1000 projectiles (1000 is the full
// table, where new shrapnel finds no slot), each pair in one war of its own;
// with the person cells (cells:1) and, to compare, every person tested by
// every projectile (cells:0).
static void BM_CombatScaling(benchmark::State& st) {
  const int persons = static_cast<int>(st.range(0)), projectiles = static_cast<int>(st.range(1));
  BenchWar w("scaling");
  if (!w.start(st, battleOrder())) return;
  HeadlessDriver& d = w.driver();
  Game& g = w.game();
  g.crowdgrid.enabled = st.range(2) != 0;
  openBattle(d);

  std::vector<double> frames;
  frames.reserve(static_cast<size_t>(st.max_iterations));
  long long live = 0, crowdsize = 0, particles = 0, items = 0;
  int frame = 0;
  for (auto _ : st) {
    arms(g, d.platform(), ++frame);
    crowd(g, kArena, persons);
    volley(g, kArena, projectiles);
    crowdsize += g.t.nhenki + 1;
    frames.push_back(timedStep(d));
    live += g.t.nproj;
    particles += g.t.nparticle;
    items += g.t.nesine;
  }
  reportFrames(st, frames, g);
  st.counters["persons"] = perFrame(crowdsize, frame);
  st.counters["projectiles"] = perFrame(live, frame);
  st.counters["particles"] = perFrame(particles, frame);
  st.counters["items"] = perFrame(items, frame);
}
BENCHMARK(BM_CombatScaling)
    ->ArgsProduct({{100, 300, 500}, {250, 500, 1000}, {1, 0}})
    ->ArgNames({"persons", "projectiles", "cells"})
    ->Iterations(600)
    ->Unit(benchmark::kMicrosecond);
