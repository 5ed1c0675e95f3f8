// A scripted two-bike match on the largest shipped level at 640 x 480: the
// median time of one game frame (camera and ground, the frame, the keys and
// the present), beside the floor no frame can beat, copying the whole back
// buffer twice, measured in the same run.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench_support.h"

using namespace bench;

static void BM_MatchFrame(benchmark::State& st) {
  BenchWar w("match");
  WarOrder o;
  o.matchtype = MatchType::deathmatch;
  o.levels = {"kaupunki"};
  if (!w.start(st, o)) return;
  HeadlessDriver& d = w.driver();
  Game& g = w.game();
  std::vector<double> frames;
  frames.reserve(static_cast<size_t>(st.max_iterations));
  int frame = 0;
  for (auto _ : st) {
    ridingkeys(d.platform(), ++frame, false);
    frames.push_back(timedStep(d));
  }
  reportFrames(st, frames, g);
}
BENCHMARK(BM_MatchFrame)->Iterations(3000)->Unit(benchmark::kMicrosecond);
