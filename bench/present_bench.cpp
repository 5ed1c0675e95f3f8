// The window's present under SDL's display-less driver, on both paths: the
// back buffer widened and scaled twice into a 1280 x 960 window (the game's
// own scaler into the window surface, or a texture for SDL's renderer,
// here its software one), each frame a changed picture, beside the floor
// (the back buffer copied twice) measured in the same run.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "bench_support.h"
#include "frontends/sdl/sdl_platform.h"
#include "gfx/surface.h"

namespace {

void BM_Present(benchmark::State& st) {
  const auto path = st.range(0) ? PresentPath::Surface : PresentPath::Renderer;
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  std::vector<double> frames;
  try {
    SdlPlatform plat;
    plat.choosePresentPath(path);
    plat.openDisplay(640, 480, false);
    SDL_SetWindowSize(plat.window(), 1280, 960);
    Surface pic(640, 480);
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) pic.setPixel(x, y, static_cast<uint16_t>((x * 7 + y * 13) * 331u));
    int i = 0;
    for (auto _ : st) {
      pic.setPixel(i % 640, (i / 640) % 480, static_cast<uint16_t>(i));  // never the same picture
      ++i;
      const double t0 = bench::now();
      plat.present(pic);
      frames.push_back(bench::now() - t0);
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
  st.counters["floor_us"] = 1e6 * fl;
  st.counters["ratio"] = fl > 0 ? fm / fl : 0;
}
BENCHMARK(BM_Present)->Arg(1)->Arg(0)->ArgName("surface")->Iterations(600)->Unit(benchmark::kMicrosecond);

}  // namespace
