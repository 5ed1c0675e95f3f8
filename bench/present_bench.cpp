// The window's present under SDL's display-less driver, on both paths: the
// back buffer widened and scaled twice into a 1280 x 960 window (the game's
// own scaler into the window surface, or a texture for SDL's renderer,
// here its software one), each frame a new picture (or one changed pixel,
// where the window surface paints only its row), beside the floor
// (the back buffer copied twice) measured in the same run: wall time
// (present_us, ratio) and this thread's processor time (cpu_us, cpu_ratio).
#include <benchmark/benchmark.h>

#include <time.h>

#include <cstdlib>
#include <vector>

#include "bench_support.h"
#include "frontends/sdl/sdl_platform.h"
#include "gfx/surface.h"

namespace {

// The processor time of this thread, in seconds: the renderer's present
// under the dummy driver also waits out a 60 Hz frame, which is no work.
double cpuNow() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + 1e-9 * static_cast<double>(ts.tv_nsec);
}

void BM_Present(benchmark::State& st) {
  const auto path = st.range(0) ? PresentPath::Surface : PresentPath::Renderer;
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  std::vector<double> frames, cpu;
  try {
    SdlPlatform plat;
    plat.choosePresentPath(path);
    plat.openDisplay(640, 480, false);
    SDL_SetWindowSize(plat.window(), 1280, 960);
    // Two pictures that differ in every row, in turn: each present paints
    // the whole window (arg rows:1), or one row of it changes (rows:0).
    Surface pics[2] = {Surface(640, 480), Surface(640, 480)};
    for (int k = 0; k < 2; ++k)
      for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) pics[k].setPixel(x, y, static_cast<uint16_t>((x * 7 + y * 13 + k) * 331u));
    const bool whole = st.range(1) != 0;
    int i = 0;
    for (auto _ : st) {
      Surface& pic = pics[whole ? i % 2 : 0];
      if (!whole) pic.setPixel(i % 640, (i / 640) % 480, static_cast<uint16_t>(i));
      ++i;
      const double t0 = bench::now(), c0 = cpuNow();
      plat.present(pic);
      frames.push_back(bench::now() - t0);
      cpu.push_back(cpuNow() - c0);
    }
    if (plat.view().w != 1280) st.SkipWithError("the window is not 1280 x 960");
  } catch (const std::exception& e) {
    st.SkipWithError(e.what());
    return;
  }
  std::vector<uint16_t> a(640 * 480, 1), b(640 * 480), c(640 * 480);
  std::vector<double> floor;
  for (int k = 0; k < 2000; ++k) {
    const double t0 = bench::now();
    bench::copyTwice(a.data(), b.data(), c.data(), a.size());
    benchmark::ClobberMemory();
    floor.push_back(bench::now() - t0);
  }
  const double fm = bench::median(frames), fl = bench::median(floor);
  st.counters["present_us"] = 1e6 * fm;
  st.counters["cpu_us"] = 1e6 * bench::median(cpu);
  st.counters["cpu_ratio"] = fl > 0 ? bench::median(cpu) / fl : 0;
  st.counters["floor_us"] = 1e6 * fl;
  st.counters["ratio"] = fl > 0 ? fm / fl : 0;
}
BENCHMARK(BM_Present)
    ->Args({1, 1})
    ->Args({1, 0})
    ->Args({0, 1})
    ->ArgNames({"surface", "rows"})
    ->Iterations(600)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
