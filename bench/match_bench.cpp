// A scripted two-bike match on the largest shipped level at 640 x 480: the
// median time of one game frame (camera and ground, the frame, the keys and
// the present), beside the floor no frame can beat, copying the whole back
// buffer twice, measured in the same run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/headless.h"
#include "platform/keys.h"

namespace {

namespace fs = std::filesystem;

double now() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// A game folder of its own (the data linked in, no settings file), so the
// default 640 x 480 mode is used and nothing is written to the build's.
struct BenchDir {
  fs::path dir;
  BenchDir() {
    dir = fs::temp_directory_path() / ("zarvo-bench-match-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path game = ZARVO_GAME_DIR;
    for (const char* sub : {"kuvat", "äänet", "kentät"})
      if (fs::exists(game / sub)) fs::create_directory_symlink(game / sub, dir / sub);
    if (fs::exists(game / "data.dat")) fs::copy_file(game / "data.dat", dir / "data.dat");
  }
  ~BenchDir() {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
};

// The riders' script: both on the throttle, weaving, now and then braking.
void keys(HeadlessPlatform& p, int frame) {
  auto set = [&](int vk, bool on) { p.keys[static_cast<size_t>(vk)] = on; };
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
  BenchDir bd;
  const fs::path old = fs::current_path();
  HeadlessOptions opt;
  opt.fps = 100;
  opt.gameDir = bd.dir.string();
  HeadlessDriver d(opt);
  d.start();
  WarOrder o;
  o.matchtype = "deathmatch";
  o.levels = {"kaupunki"};
  if (!d.startWar(o) || d.game().display.back->width() != 640) {
    st.SkipWithError("no match on kaupunki at 640 x 480");
    fs::current_path(old);
    return;
  }
  Game& g = d.game();
  std::vector<double> frames;
  frames.reserve(static_cast<size_t>(st.max_iterations));
  int frame = 0;
  for (auto _ : st) {
    keys(d.platform(), ++frame);
    const double t0 = now();
    d.step();
    frames.push_back(now() - t0);
  }
  // The floor, in the same run: the back buffer copied twice.
  const size_t n = static_cast<size_t>(g.display.back->width()) * g.display.back->height();
  std::vector<uint16_t> a(n, 1), b(n), c(n);
  std::vector<double> floor;
  for (int i = 0; i < 2000; ++i) {
    const double t0 = now();
    std::memcpy(b.data(), a.data(), n * 2);
    std::memcpy(c.data(), b.data(), n * 2);
    benchmark::ClobberMemory();
    floor.push_back(now() - t0);
  }
  const double fm = median(frames), fl = median(floor);
  st.counters["frame_us"] = 1e6 * fm;
  st.counters["floor_us"] = 1e6 * fl;
  st.counters["ratio"] = fl > 0 ? fm / fl : 0;
  st.counters["still_peli"] = g.app.screenmode == "peli" ? 1 : 0;
  fs::current_path(old);
}
BENCHMARK(BM_MatchFrame)->Iterations(3000)->Unit(benchmark::kMicrosecond);
