/*
 * Takes a frame benchmark from a private game folder to its counters. BenchWar makes the folder,
 * then the driver that runs in it; once start has returned true, timedStep gives one duration per
 * frame and reportFrames sums up the collected list. The frame time is set against a memory copy
 * timed in the same process, so the ratio allows for the machine's speed.
 */
#include "bench_support.h"

#include "frontends/headless/headless_platform.h"
#include "platform/keys.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>

namespace fs = std::filesystem;

namespace bench {

double now() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Sorts its own copy. An even count gives the upper middle value, not a mean: 1, 2, 3, 4 gives 3.
// Empty input gives 0.
double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

BenchDir::BenchDir(const std::string& tag) {
  // The process id keeps parallel runs apart, but tags must differ between folders alive in one
  // process, as a second one clears the first.
  dir = fs::temp_directory_path() / ("zarvo-bench-" + tag + "-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path game = ZARVO_GAME_DIR;
  for (const char* sub : {"kuvat", "äänet", "kentät"})
    if (fs::exists(game / sub)) fs::create_directory_symlink(game / sub, dir / sub);
  if (fs::exists(game / "data.dat")) fs::copy_file(game / "data.dat", dir / "data.dat");
}

BenchDir::~BenchDir() {
  std::error_code ec;
  // Removes the symlinks without following them, so the game's data stays; the error code keeps a
  // failed removal from throwing out of the destructor.
  fs::remove_all(dir, ec);
}

namespace {
HeadlessOptions options(const fs::path& dir) {
  HeadlessOptions opt;
  opt.fps = 100;
  opt.gameDir = dir.string();
  return opt;
}
}  // namespace

BenchWar::BenchWar(const std::string& tag)
    : dir_(tag), old_(fs::current_path()), d_(options(dir_.dir)) {}

// Runs before the members are destroyed, so the process has gone back to old_ by the time dir_
// deletes its folder.
BenchWar::~BenchWar() { fs::current_path(old_); }

bool BenchWar::start(benchmark::State& st, const WarOrder& order) {
  d_.start();
  if (!d_.startWar(order) || d_.game().display.back->width() != 640) {
    const std::string level = order.levels.empty() ? std::string() : order.levels.front();
    st.SkipWithError(("no match on " + level + " at 640 x 480").c_str());
    return false;
  }
  return true;
}

double timedStep(HeadlessDriver& d) {
  const double t0 = now();
  d.step();
  return now() - t0;
}

void copyTwice(const uint16_t* a, uint16_t* b, uint16_t* c, size_t n) {
  std::memcpy(b, a, n * 2);
  std::memcpy(c, b, n * 2);
}

void reportFrames(benchmark::State& st, const std::vector<double>& frames, Game& g) {
  const size_t n = static_cast<size_t>(g.display.back->width()) * g.display.back->height();
  std::vector<uint16_t> a(n, 1), b(n), c(n);
  std::vector<double> floor;
  for (int i = 0; i < 2000; ++i) {
    const double t0 = now();
    copyTwice(a.data(), b.data(), c.data(), n);
    benchmark::ClobberMemory();
    floor.push_back(now() - t0);
  }
  const double fm = median(frames), fl = median(floor);
  st.counters["frame_us"] = 1e6 * fm;
  st.counters["floor_us"] = 1e6 * fl;
  st.counters["ratio"] = fl > 0 ? fm / fl : 0;
  // Some work runs every second frame (the hits), so single frames fall in
  // two groups and their median sits on the edge between them: the mean of
  // each odd frame and the even one after it is the steadier figure.
  std::vector<double> pairs, odd, even;
  // Frames of 10, 30, 10, 30 have a single median of 30 but pair means of 20. An unpaired last
  // frame is dropped.
  for (size_t i = 0; i + 1 < frames.size(); i += 2) {
    pairs.push_back((frames[i] + frames[i + 1]) / 2);
    odd.push_back(frames[i]);
    even.push_back(frames[i + 1]);
  }
  if (!pairs.empty() && fl > 0) {
    st.counters["pair_us"] = 1e6 * median(pairs);
    st.counters["pair_ratio"] = median(pairs) / fl;
    st.counters["odd_ratio"] = median(odd) / fl;
    st.counters["even_ratio"] = median(even) / fl;
  }
  st.counters["still_peli"] = g.app.screenmode == ScreenMode::peli ? 1 : 0;
}

double perFrame(long long total, int frames) {
  return frames ? static_cast<double>(total) / frames : 0;
}

void ridingkeys(HeadlessPlatform& p, int frame, bool fire) {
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
  // Without fire the two firing keys keep their state; they are not released.
  if (fire) {
    set(vk::Control, phase % 60 < 20);
    set(vk::Tab, phase % 90 < 30);
  }
}

}  // namespace bench
