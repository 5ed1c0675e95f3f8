// The two ways a picture reaches the window, on SDL's display-less video
// driver: SDL's renderer and the window surface filled by the game's own
// scaler give the same pixels at every size and scale, only the rows that
// changed are painted again, and a damaged window is painted whole.
// Skipped where SDL cannot start even without a display.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "frontends/sdl/gpu.h"
#include "frontends/sdl/scaler.h"
#include "frontends/sdl/sdl_platform.h"
#include "gfx/surface.h"

namespace {

// Every 5-6-5 value, and a pattern no scaling can place wrongly unseen.
std::unique_ptr<Surface> pattern(int w, int h) {
  auto s = std::make_unique<Surface>(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) s->setPixel(x, y, static_cast<uint16_t>((y * w + x) * 40503u));
  return s;
}

struct Shown {
  int w = 0, h = 0;
  std::vector<uint32_t> px;
  bool onSurface = false;
};

Shown showOn(PresentPath path, const Surface& pic, bool fullscreen) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  unsetenv("ZARVO_PRESENT");
  SdlPlatform plat;
  plat.choosePresentPath(path);
  plat.openDisplay(pic.width(), pic.height(), fullscreen);
  plat.startFrame();
  plat.present(pic);
  Shown s;
  s.px = plat.windowPixels(s.w, s.h);
  s.onSurface = plat.onSurface();
  return s;
}

bool sdlStarts() {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  try {
    SdlPlatform p;
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

TEST(SdlPresent, BothPathsShowTheSamePixels) {
  if (!sdlStarts()) GTEST_SKIP() << "SDL cannot start here";
  struct Case {
    int w, h;
    bool fullscreen;
  };
  // The dummy desktop is 1024 x 768: 640 x 480 at once with bars, 320 x 240
  // three times full screen and twice in a window.
  const Case cases[] = {{640, 480, true}, {640, 480, false}, {320, 240, true}, {320, 240, false}};
  for (const Case& c : cases) {
    const auto pic = pattern(c.w, c.h);
    const Shown r = showOn(PresentPath::Renderer, *pic, c.fullscreen);
    const Shown s = showOn(PresentPath::Surface, *pic, c.fullscreen);
    EXPECT_FALSE(r.onSurface);
    EXPECT_TRUE(s.onSurface);
    ASSERT_EQ(r.w, s.w) << c.w << (c.fullscreen ? " full screen" : " window");
    ASSERT_EQ(r.h, s.h);
    ASSERT_FALSE(r.px.empty());
    size_t differ = 0, first = 0;
    for (size_t i = 0; i < r.px.size(); ++i)
      if ((r.px[i] & 0xFFFFFF) != (s.px[i] & 0xFFFFFF) && differ++ == 0) first = i;
    EXPECT_EQ(differ, 0u) << c.w << "x" << c.h << (c.fullscreen ? " full screen" : " window") << ": first at "
                          << first % r.w << ", " << first / r.w << std::hex << " renderer " << r.px[first] << " surface "
                          << s.px[first];
  }
}

TEST(SdlPresent, WithoutAGraphicsProcessorTheSurfaceIsUsed) {
  if (!sdlStarts()) GTEST_SKIP() << "SDL cannot start here";
  EXPECT_TRUE(showOn(PresentPath::Detect, *pattern(640, 480), true).onSurface);
  // Renderer names of a software OpenGL and of real ones.
  struct Name {
    const char* name;
    bool software;
  };
  const Name names[] = {{"llvmpipe (LLVM 15.0.6, 256 bits)", true},
                        {"softpipe", true},
                        {"Mesa X11 swrast", true},
                        {"Software Rasterizer", true},
                        {nullptr, true},
                        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
                        {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)", false},
                        {"NVIDIA GeForce GTX 1060/PCIe/SSE2", false}};
  for (const Name& n : names) EXPECT_EQ(softwareGlName(n.name), n.software) << (n.name ? n.name : "none");
}

// Without a render node, card or NVIDIA device no OpenGL driver is loaded
// to ask; Mesa told to render in software counts as none.
TEST(SdlPresent, AGraphicsProcessorIsLookedForOnlyWhereADeviceIsThere) {
  namespace fs = std::filesystem;
  const fs::path root = fs::temp_directory_path() / ("zarvo-gpu-" + std::to_string(getpid()));
  fs::remove_all(root);
  fs::create_directories(root / "dri");
  fs::create_directories(root / "dev");
  const std::string dri = (root / "dri").string(), dev = (root / "dev").string();
  const char* was = std::getenv("LIBGL_ALWAYS_SOFTWARE");
  const std::string keep = was ? was : "";
  unsetenv("LIBGL_ALWAYS_SOFTWARE");
  auto touch = [](const fs::path& p) { std::ofstream(p).put('x'); };
  EXPECT_FALSE(mayHaveGpu(dri.c_str(), dev.c_str()));
  EXPECT_FALSE(mayHaveGpu((root / "none").string().c_str(), dev.c_str()));
  touch(root / "dev" / "null");
  EXPECT_FALSE(mayHaveGpu(dri.c_str(), dev.c_str()));
  touch(root / "dev" / "nvidia0");
  EXPECT_TRUE(mayHaveGpu(dri.c_str(), dev.c_str()));
  fs::remove(root / "dev" / "nvidia0");
  touch(root / "dri" / "renderD128");
  EXPECT_TRUE(mayHaveGpu(dri.c_str(), dev.c_str()));
  setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
  EXPECT_FALSE(mayHaveGpu(dri.c_str(), dev.c_str()));
  setenv("LIBGL_ALWAYS_SOFTWARE", "0", 1);
  EXPECT_TRUE(mayHaveGpu(dri.c_str(), dev.c_str()));
  if (was) setenv("LIBGL_ALWAYS_SOFTWARE", keep.c_str(), 1);
  else unsetenv("LIBGL_ALWAYS_SOFTWARE");
  fs::remove_all(root);
}

TEST(SdlPresent, OnlyChangedRowsArePaintedUntilTheWindowIsDamaged) {
  if (!sdlStarts()) GTEST_SKIP() << "SDL cannot start here";
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  SdlPlatform plat;
  plat.choosePresentPath(PresentPath::Surface);
  plat.openDisplay(640, 480, true);
  const auto picture = pattern(640, 480);
  Surface& pic = *picture;
  plat.present(pic);
  int w = 0, h = 0;
  const std::vector<uint32_t> want = plat.windowPixels(w, h);
  const ViewRect v = plat.view();
  SDL_Surface* ws = SDL_GetWindowSurface(plat.window());
  ASSERT_NE(ws, nullptr);
  auto scribble = [&] { SDL_FillRect(ws, nullptr, SDL_MapRGB(ws->format, 9, 9, 9)); };
  // The same picture again leaves the window alone.
  scribble();
  plat.present(pic);
  EXPECT_NE(plat.windowPixels(w, h), want);
  // Damaged (exposed, resized): painted whole, bars and all.
  plat.damaged();
  plat.present(pic);
  EXPECT_EQ(plat.windowPixels(w, h), want);
  // A changed pixel: its row is painted, and only its row.
  scribble();
  pic.setPixel(5, 7, 0xFFFF);
  plat.present(pic);
  const std::vector<uint32_t> band = plat.windowPixels(w, h);
  const size_t at = static_cast<size_t>(v.y + 7) * w + v.x + 5;
  EXPECT_NE(band[at], want[at]);
  for (int x = 0; x < 640; ++x) {
    if (x != 5) {
      EXPECT_EQ(band[static_cast<size_t>(v.y + 7) * w + v.x + x], want[static_cast<size_t>(v.y + 7) * w + v.x + x]);
    }
  }
  EXPECT_EQ(band[static_cast<size_t>(v.y + 6) * w + v.x + 5] & 0xFFFFFF, 0x090909u);
  EXPECT_EQ(band[static_cast<size_t>(v.y + 8) * w + v.x + 5] & 0xFFFFFF, 0x090909u);
  // Damaged: all of it again; a repaint while paused shows the last one.
  plat.damaged();
  plat.present(pic);
  const std::vector<uint32_t> changed = plat.windowPixels(w, h);
  EXPECT_EQ(changed[static_cast<size_t>(v.y + 8) * w + v.x + 5], want[static_cast<size_t>(v.y + 8) * w + v.x + 5]);
  scribble();
  plat.damaged();
  plat.redraw();
  EXPECT_EQ(plat.windowPixels(w, h), changed);
}

TEST(SdlPresent, TheWideningIsSdlsForEveryFormat) {
  std::vector<uint16_t> all(65536);
  for (size_t i = 0; i < all.size(); ++i) all[i] = static_cast<uint16_t>(i);
  for (uint32_t f : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ABGR8888}) {
    SDL_PixelFormat* fmt = SDL_AllocFormat(f);
    ASSERT_NE(fmt, nullptr);
    const PixelWidening px = pixelWidening(*fmt);
    std::vector<uint32_t> want(65536), got(65536);
    SDL_ConvertPixels(256, 256, SDL_PIXELFORMAT_RGB565, all.data(), 512, SDL_PIXELFORMAT_ARGB8888, want.data(),
                      1024);
    SDL_ConvertPixels(256, 256, f, px.of.data(), 1024, SDL_PIXELFORMAT_ARGB8888, got.data(), 1024);
    for (size_t i = 0; i < all.size(); ++i)
      ASSERT_EQ(got[i] & 0xFFFFFF, want[i] & 0xFFFFFF) << SDL_GetPixelFormatName(f) << " value " << i;
    SDL_FreeFormat(fmt);
  }
}

}  // namespace
