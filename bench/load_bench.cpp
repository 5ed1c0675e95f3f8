// The start-up: from the start of the program to the main menu in the
// headless driver, the 14 rotated sets and the bike frames included, split
// into reading and converting the pictures, turning the sprite sets, and the
// rest; measured against simply reading the same files' bytes.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <vector>

#include "files/paths.h"
#include "frontends/headless/headless.h"

namespace {

double seconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

HeadlessOptions options() {
  HeadlessOptions o;
  o.gameDir = ZARVO_GAME_DIR;
  return o;
}

// The floor no picture reader can beat: the files' bytes into memory.
double readBytes(const std::vector<std::string>& files) {
  const double t0 = seconds();
  std::vector<char> buf;
  for (const std::string& f : files) {
    const auto p = findGameFile(f);
    if (!p) continue;
    std::FILE* in = std::fopen(p->c_str(), "rb");
    if (!in) continue;
    char chunk[65536];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, in)) > 0) buf.insert(buf.end(), chunk, chunk + n);
    std::fclose(in);
    benchmark::DoNotOptimize(buf.data());
    buf.clear();
  }
  return seconds() - t0;
}

}  // namespace

static void BM_StartToMainMenu(benchmark::State& st) {
  for (auto _ : st) {
    HeadlessDriver d(options());
    d.start();
    benchmark::DoNotOptimize(d.game().a.s_bikerot[36].get());
  }
}
BENCHMARK(BM_StartToMainMenu)->Unit(benchmark::kMillisecond);

static void BM_LoadSplit(benchmark::State& st) {
  double decode = 0, rotate = 0, total = 0, floor = 0;
  int pictures = 0, frames = 0;
  for (auto _ : st) {
    LoadProfile prof;
    prof.clock = seconds;
    HeadlessDriver d(options());
    d.game().loadprofile = &prof;
    d.start();
    d.game().loadprofile = nullptr;
    st.PauseTiming();
    floor += readBytes(prof.files);
    st.ResumeTiming();
    decode += prof.decode;
    rotate += prof.rotate;
    total += prof.total;
    pictures = static_cast<int>(prof.files.size());
    frames = prof.frames;
  }
  const double n = static_cast<double>(st.iterations());
  st.counters["decode_ms"] = 1000 * decode / n;
  st.counters["rotate_ms"] = 1000 * rotate / n;
  st.counters["rest_ms"] = 1000 * (total - decode - rotate) / n;
  st.counters["load_ms"] = 1000 * total / n;
  st.counters["readbytes_ms"] = 1000 * floor / n;
  st.counters["load_vs_readbytes"] = floor > 0 ? total / floor : 0;
  st.counters["pictures"] = pictures;
  st.counters["frames"] = frames;
}
BENCHMARK(BM_LoadSplit)->Unit(benchmark::kMillisecond);
