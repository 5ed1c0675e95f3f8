// Replays on the largest shipped level: a minute of a scripted deathmatch at
// 60 frames a second recorded, then played back by the verifier as fast as
// it goes. Reports the file's size per minute of play and the playback's
// frames a second and its speed against real time.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench_support.h"
#include "controls/replay.h"
#include "files/replayfile.h"

using namespace bench;
namespace fs = std::filesystem;

namespace {


constexpr int kFrames = 3600;  // a minute at 60 a second

// Records the minute; the replay's file, or empty.
std::string recordminute(const fs::path& dir) {
  HeadlessOptions o;
  o.fps = 60;
  o.gameDir = dir.string();
  o.record = true;
  HeadlessDriver d(o);
  d.start();
  d.game().cfg.soundon = false;
  WarOrder w;
  w.matchtype = MatchType::deathmatch;
  w.levels = {"kaupunki"};
  w.stock = {{0, 1, 5}, {1, 2, 5}};
  if (!d.startWar(w)) return "";
  for (int f = 1; f <= kFrames && replayrecording(d.game()); ++f) {
    ridingkeys(d.platform(), f, true);
    d.step();
  }
  d.finish();
  const std::string file = d.game().replay.lastfile;
  return file.empty() ? file : fs::absolute(file).string();
}

}  // namespace

static void BM_ReplayVerify(benchmark::State& st) {
  BenchDir dir("replay");
  const fs::path old = fs::current_path();
  const std::string file = recordminute(dir.dir);
  if (file.empty()) {
    fs::current_path(old);
    st.SkipWithError("no match on kaupunki");
    return;
  }
  const ReplayData data = readreplay(file);
  double seconds = 0;
  int frames = 0;
  uint32_t playms = 0;
  bool same = true;
  for (auto _ : st) {
    HeadlessOptions o;
    o.gameDir = dir.dir.string();
    HeadlessDriver d(o);
    d.startReplay(data);
    const double t0 = now();
    while (d.step()) {
    }
    seconds += now() - t0;
    frames += d.player()->frame();
    playms = d.game().plat.tickCount() - d.game().war.starttick;
    same = same && !d.player()->divergence();
    d.finish();
  }
  fs::current_path(old);
  const double fps = frames / seconds;
  st.counters["frames_per_s"] = fps;
  st.counters["times_real_time"] = (playms / 1000.0) * st.iterations() / seconds;
  st.counters["bytes_per_minute"] = static_cast<double>(fs::file_size(file)) * 60000.0 / std::max<uint32_t>(playms, 1);
  st.counters["hashes_same"] = same ? 1 : 0;
  // Of the size, what any match has whatever its length: the header with
  // the level and the starting state, and the state after the first frame.
  st.counters["fixed_bytes"] = static_cast<double>(encodereplayheader(data.header).size() +
                                                   encodechunk(ReplayChunk::Start, data.start).size());
}
BENCHMARK(BM_ReplayVerify)->Iterations(3)->Unit(benchmark::kMillisecond);
