// Going back and playing again, as a network war does when the other
// rider's input was guessed wrong: the frames before saved in the ring as
// they run, then the state put back 10 frames and those 10 frames played
// again with their saves (rollback_ms, the median; ratio, beside the floor
// of one frame, the back buffer copied twice, measured in the same run);
// on the heavy battle and on the plain two-bike match, both first played
// on for `warm` frames (the battle past its first massacre, to the crowd's
// steady state the combat benchmark measures). Beside it ten_frames_ms,
// ten times the median frame played on, and save_us, a frame's save.
#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

#include "bench_battle.h"
#include "bench_support.h"
#include "frontends/headless/headless_platform.h"
#include "match/savestate.h"

using namespace bench;

namespace {

constexpr int kBack = 10;

// The game runs on by `script` (the input of a frame, before it runs),
// every frame saved; each iteration goes back kBack frames and plays them
// again, then one frame further, so the next goes back from there.
void rollbacks(benchmark::State& st, BenchWar& w, int warm, const std::function<void(int)>& script) {
  HeadlessDriver& d = w.driver();
  Game& g = d.game();
  FrameRing ring;
  std::vector<HeadlessDriver::Clock> clocks(1);
  std::vector<double> saves, backs, forward;
  int frame = 0;
  const auto run = [&](int f) {
    const double t0 = now();
    ring.save(g, f);
    saves.push_back(now() - t0);
    if (static_cast<int>(clocks.size()) <= f) clocks.resize(static_cast<size_t>(f) + 1);
    clocks[static_cast<size_t>(f)] = d.clock();
    script(f);
    d.step();
    return now() - t0;
  };
  for (; frame < warm; ++frame) run(frame + 1);
  saves.clear();
  for (auto _ : st) {
    const int from = frame - kBack + 1;
    const double t0 = now();
    if (!ring.restore(g, from)) {
      st.SkipWithError("a frame 10 back was not kept");
      return;
    }
    d.setClock(clocks[static_cast<size_t>(from)]);
    for (int f = from; f <= frame; ++f) run(f);
    backs.push_back(now() - t0);
    forward.push_back(run(++frame));
  }
  reportFrames(st, backs, g);
  st.counters["rollback_ms"] = 1e3 * median(backs);
  st.counters["ten_frames_ms"] = 1e4 * median(forward);
  st.counters["save_us"] = 1e6 * median(saves);
  st.counters["ground_tiles"] = static_cast<double>(ring.ground()->tileskept());
  st.counters["wall_tiles"] = static_cast<double>(ring.walls()->tileskept());
}

}  // namespace

static void BM_RollbackHeavyBattle(benchmark::State& st) {
  BenchWar w("rollback-battle");
  if (!w.start(st, battleOrder())) return;
  openBattle(w.driver());
  Game& g = w.game();
  rollbacks(st, w, 600, [&](int f) {
    arms(g, w.driver().platform(), f);
    crowd(g, kArena);
    volley(g, kArena);
  });
}
BENCHMARK(BM_RollbackHeavyBattle)->Iterations(300)->Unit(benchmark::kMillisecond);

static void BM_RollbackPlainMatch(benchmark::State& st) {
  BenchWar w("rollback-match");
  WarOrder o;
  o.matchtype = MatchType::deathmatch;
  o.levels = {"kaupunki"};
  if (!w.start(st, o)) return;
  rollbacks(st, w, 600, [&](int f) { ridingkeys(w.driver().platform(), f, false); });
}
BENCHMARK(BM_RollbackPlainMatch)->Iterations(300)->Unit(benchmark::kMillisecond);
