// A scripted two-bike match on the largest shipped level at 640 x 480: the
// median time of one game frame (camera and ground, the frame, the keys and
// the present), beside the floor no frame can beat, copying the whole back
// buffer twice, measured in the same run.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench_support.h"
#include "platform/keys.h"

using namespace bench;

namespace {

// The riders' script: both on the throttle, weaving, now and then braking.
void keys(HeadlessPlatform& p, int frame) {
  auto set = [&](int vk, bool on) { p.keys[vk] = on; };
  const int phase = frame % 240;
  set(vk::Up, phase < 200);
  set(vk::Down, phase >= 200);
  set(vk::Right, phase >= 40 && phase < 90);
  set(vk::Left, phase >= 120 && phase < 150);
  set(vk::E, phase < 210);
  set(vk::D, phase >= 210);
  set(vk::S, phase >= 30 && phase < 100);
  set(vk::F, phase >= 140 && phase < 170);
}

}  // namespace

static void BM_MatchFrame(benchmark::State& st) {
  BenchWar w("match");
  WarOrder o;
  o.matchtype = "deathmatch";
  o.levels = {"kaupunki"};
  if (!w.start(st, o)) return;
  HeadlessDriver& d = w.driver();
  Game& g = w.game();
  std::vector<double> frames;
  frames.reserve(static_cast<size_t>(st.max_iterations));
  int frame = 0;
  for (auto _ : st) {
    keys(d.platform(), ++frame);
    frames.push_back(timedStep(d));
  }
  reportFrames(st, frames, g);
}
BENCHMARK(BM_MatchFrame)->Iterations(3000)->Unit(benchmark::kMicrosecond);
