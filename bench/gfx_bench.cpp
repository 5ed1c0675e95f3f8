// Our surface copies and pixel routines against SDL2's own blitters doing
// the same work on RGB565 surfaces in the same run, and the rotator alone
// and against the per-pixel formula written out plainly.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>
#include <vector>

#include "draw/pixels.h"
#include "draw/rotate.h"
#include "frontends/headless/headless.h"
#include "frontends/headless/headless_platform.h"
#include "gfx/surface.h"
#include "state/game.h"

namespace {

// --- Pictures -------------------------------------------------------------

// A map-like ground: blocks of street colours with a little noise.
uint16_t groundPixel(int x, int y) {
  // The noise is worked out from x and y alone, so our surface and SDL's get the same pixels. Each
  // colour takes three other bits of the hash, which adds 0 to 7.
  const uint32_t h = static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(y) * 19349663u;
  // A chequerboard of 40 pixel blocks: red and green are 48 to 55 in one kind and 80 to 87 in the
  // other.
  const int shade = ((x / 40 + y / 40) % 2) ? 12 : 20;
  return rgb565(shade * 4 + static_cast<int>(h % 8), shade * 4 + static_cast<int>((h >> 3) % 8),
                shade * 5 + static_cast<int>((h >> 6) % 8));
}

// A bike-like keyed sprite: a rounded body over about half the square,
// shaded, with the transparent colour around it.
uint16_t spritePixel(int x, int y, int w, int h) {
  // The pixel's middle is scaled to run from -1 to 1 across the sprite. The cubes in r give a
  // shape between an ellipse and a rectangle, and the factor 1.25 makes it lower than it is wide.
  const double cx = (x + 0.5 - w / 2.0) / (w / 2.0), cy = (y + 0.5 - h / 2.0) / (h / 2.0);
  const double r = std::pow(std::fabs(cx), 3) + std::pow(std::fabs(cy) * 1.25, 3);
  if (r > 0.62) return kTransparent;
  // Brightest in the middle, where r is close to 0 and v about 199, and darkest at the rim, where
  // r is 0.62 and v is 125.
  const int v = 80 + static_cast<int>(120 * (1 - r));
  return rgb565(v, v / 2 + (x * 3) % 40, 40 + (y * 5) % 60);
}

// A glow: radial falloff to black, black corners.
uint16_t glowPixel(int x, int y, int w) {
  const double c = w / 2.0;
  // The distance from the centre as a part of the radius. Halfway out d is 0.5 and i is 0.25,
  // which gives the colour 63, 55, 37. From d = 1 on the pixel is 0, which adds nothing in an
  // additive draw.
  const double d = std::hypot(x + 0.5 - c, y + 0.5 - c) / c;
  if (d >= 1) return 0;
  const double i = (1 - d) * (1 - d);
  return rgb565(static_cast<int>(255 * i), static_cast<int>(220 * i), static_cast<int>(150 * i));
}

template <typename F>
void paint(Surface& s, F f) {
  for (int y = 0; y < s.height(); ++y)
    for (int x = 0; x < s.width(); ++x) s.setPixel(x, y, f(x, y));
}

// The caller owns the surface and must free it with SDL_FreeSurface.
template <typename F>
SDL_Surface* sdlSurface(int w, int h, F f) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 16, SDL_PIXELFORMAT_RGB565);
  SDL_LockSurface(s);
  for (int y = 0; y < h; ++y) {
    // The pitch is in bytes and may be more than w * 2, so each row is found from it and not from
    // the width.
    auto* row = reinterpret_cast<uint16_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < w; ++x) row[x] = f(x, y);
  }
  SDL_UnlockSurface(s);
  return s;
}

struct Scene {
  HeadlessPlatform plat;
  Game g{plat};
  SurfacePtr back = createSurface(640, 480);
  SurfacePtr ground = createSurface(1024, 1024);
  SurfacePtr sprite = createSurface(56, 56);
  SurfacePtr sheet = createSurface(112, 56);
  SurfacePtr glow = createSurface(112, 112);
  SDL_Surface* sback;
  SDL_Surface* sground;
  SDL_Surface* ssprite;
  SDL_Surface* ssheet;
  SDL_Surface* sglow;
  // SDL's view of our back buffer: the keyed draws against SDL's write the
  // same memory, so neither gains by where its destination landed.
  SDL_Surface* sshared;
  // The sprite keyed and run-length coded by SDL.
  SDL_Surface* srle;

  Scene() {
    paint(*back, groundPixel);
    paint(*ground, groundPixel);
    paint(*sprite, [](int x, int y) { return spritePixel(x, y, 56, 56); });
    paint(*sheet, [](int x, int y) { return spritePixel(x % 56, y, 56, 56); });
    paint(*glow, [](int x, int y) { return glowPixel(x, y, 112); });
    sprite->setColorKey(kTransparent);
    sheet->setColorKey(kTransparent);
    sback = sdlSurface(640, 480, groundPixel);
    sground = sdlSurface(1024, 1024, groundPixel);
    ssprite = sdlSurface(56, 56, [](int x, int y) { return spritePixel(x, y, 56, 56); });
    ssheet = sdlSurface(112, 56, [](int x, int y) { return spritePixel(x % 56, y, 56, 56); });
    sglow = sdlSurface(112, 112, [](int x, int y) { return glowPixel(x, y, 112); });
    SDL_SetColorKey(ssprite, SDL_TRUE, kTransparent);
    SDL_SetColorKey(ssheet, SDL_TRUE, kTransparent);
    SDL_SetSurfaceBlendMode(sground, SDL_BLENDMODE_NONE);
    SDL_SetSurfaceBlendMode(sglow, SDL_BLENDMODE_ADD);
    sshared = SDL_CreateRGBSurfaceWithFormatFrom(back->data(), back->width(), back->height(), 16, back->pitch(),
                                                 SDL_PIXELFORMAT_RGB565);
    srle = sdlSurface(56, 56, [](int x, int y) { return spritePixel(x, y, 56, 56); });
    SDL_SetColorKey(srle, SDL_TRUE, kTransparent);
    SDL_SetSurfaceRLE(srle, 1);
    // Both sprites made ready for keyed draws (our runs on the second
    // draw, SDL's coding on the first) before anything is timed.
    for (int k = 0; k < 2; ++k) {
      draw(*back, 0, 0, true, *sprite);
      SDL_Rect r{0, 0, 56, 56};
      SDL_BlitSurface(srle, nullptr, sshared, &r);
    }
  }
  ~Scene() {
    for (SDL_Surface* s : {sback, sground, ssprite, ssheet, sglow, sshared, srle}) SDL_FreeSurface(s);
  }
  static Scene& get() {
    static Scene s;
    return s;
  }
};

// --- Keyed draw of a 56 x 56 sprite ------------------------------------

// The keyed draws' places, the same for ours and SDL's: the column runs
// over 64 (every alignment within two cache lines) while the row steps down
// one every eight draws, 512 places in all.
constexpr int kKeyedPlaces = 512;
inline int keyedx(int i) { return 100 + (i & 63); }
inline int keyedy(int i) { return 100 + ((i >> 3) & 63); }

void BM_Ours_KeyedDraw56(benchmark::State& st) {
  Scene& s = Scene::get();
  int i = 0;
  for (auto _ : st) {
    draw(*s.back, keyedx(i), keyedy(i), true, *s.sprite);
    ++i;
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Ours_KeyedDraw56);

void BM_SDL_KeyedDraw56(benchmark::State& st) {
  Scene& s = Scene::get();
  int i = 0;
  for (auto _ : st) {
    // Made anew for each draw, because SDL_BlitSurface writes the clipped rectangle back into it.
    SDL_Rect r{100 + (i & 63), 100 + ((i >> 3) & 63), 56, 56};
    SDL_BlitSurface(s.ssprite, nullptr, s.sback, &r);
    ++i;
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_SDL_KeyedDraw56);

// --- Clipped blit: a sprite from a sheet, cut at the top and left -------

void BM_Ours_ClippedBlit(benchmark::State& st) {
  Scene& s = Scene::get();
  for (auto _ : st) {
    // Our Rect holds left, top, right and bottom, so this is the right half of the sheet. At -20,
    // -15 a part of 36 by 41 pixels is left to draw.
    blitClip(*s.back, -20, -15, true, Rect{56, 0, 112, 56}, *s.sheet);
    // This one is cut at the right and the bottom, where 30 by 30 pixels remain.
    blitClip(*s.back, 610, 450, true, Rect{0, 0, 56, 56}, *s.sheet);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Ours_ClippedBlit);

void BM_SDL_ClippedBlit(benchmark::State& st) {
  Scene& s = Scene::get();
  for (auto _ : st) {
    // SDL's rectangle holds a width and a height, so the same half of the sheet is written 56, 0,
    // 56, 56.
    SDL_Rect sr{56, 0, 56, 56}, dr{-20, -15, 56, 56};
    SDL_BlitSurface(s.ssheet, &sr, s.sback, &dr);
    SDL_Rect sr2{0, 0, 56, 56}, dr2{610, 450, 56, 56};
    SDL_BlitSurface(s.ssheet, &sr2, s.sback, &dr2);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_SDL_ClippedBlit);

// --- Opaque copy of one view: 320 x 480 of the ground -----------------

void BM_Ours_OpaqueCopy320x480(benchmark::State& st) {
  Scene& s = Scene::get();
  int i = 0;
  for (auto _ : st) {
    // Both offsets stay within 0 to 511, so the source ends at 831 across and 991 down at most,
    // inside the 1024 square. The steps of 7 and 3 make each copy start at another place.
    const int ox = (i * 7) & 511, oy = (i * 3) & 511;
    blitClip(*s.back, 320, 0, false, Rect{ox, oy, ox + 320, oy + 480}, *s.ground);
    ++i;
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Ours_OpaqueCopy320x480);

void BM_SDL_OpaqueCopy320x480(benchmark::State& st) {
  Scene& s = Scene::get();
  int i = 0;
  for (auto _ : st) {
    const int ox = (i * 7) & 511, oy = (i * 3) & 511;
    SDL_Rect sr{ox, oy, 320, 480}, dr{320, 0, 320, 480};
    SDL_BlitSurface(s.sground, &sr, s.sback, &dr);
    ++i;
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_SDL_OpaqueCopy320x480);

// --- Additive and subtractive glow, 112 x 112 -------------------------

void BM_Ours_TransuAdd112(benchmark::State& st) {
  Scene& s = Scene::get();
  int i = 0;
  for (auto _ : st) {
    transu(s.g, 200 + (i & 127), 200 + ((i >> 2) & 63), *s.glow, *s.back, false, 2);
    ++i;
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Ours_TransuAdd112);

void BM_Ours_TransuSubtract112(benchmark::State& st) {
  Scene& s = Scene::get();
  int i = 0;
  for (auto _ : st) {
    transu(s.g, 200 + (i & 127), 200 + ((i >> 2) & 63), *s.glow, *s.back, true, 2);
    ++i;
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Ours_TransuSubtract112);

// SDL has no subtractive blend for surfaces: its additive one is the
// baseline for both.
void BM_SDL_BlendAdd112(benchmark::State& st) {
  Scene& s = Scene::get();
  int i = 0;
  for (auto _ : st) {
    // SDL places a surface by its top left corner, so half of 112 is taken off the point that
    // transu is given.
    SDL_Rect r{200 + (i & 127) - 56, 200 + ((i >> 2) & 63) - 56, 112, 112};
    SDL_BlitSurface(s.sglow, nullptr, s.sback, &r);
    ++i;
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_SDL_BlendAdd112);

// --- Fill of the back buffer -------------------------------------------

void BM_Ours_Erase640x480(benchmark::State& st) {
  Scene& s = Scene::get();
  for (auto _ : st) {
    Erase(51503, *s.back);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Ours_Erase640x480);

void BM_SDL_FillRect640x480(benchmark::State& st) {
  Scene& s = Scene::get();
  for (auto _ : st) {
    SDL_FillRect(s.sback, nullptr, 51503);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_SDL_FillRect640x480);

// --- The rotator -------------------------------------------------------

// The per-pixel formula written out plainly: the baseline for the speed-up.
void plainPoint(int x, int y, double a, int& ox, int& oy) {
  double phi;
  if (x != 0 && y != 0)
    phi = std::atan(static_cast<double>(x) / static_cast<double>(y)) * 180.0 *
          (1.0 / std::numbers::pi);
  else
    phi = 1.5707963267948966;
  const double rho = std::sqrt(static_cast<double>(x * x + y * y));
  const double th = (a + phi) * (1.0 / 180.0) * std::numbers::pi;
  ox = static_cast<int>(std::nearbyint(0.5 * rho * std::sin(th)));
  oy = static_cast<int>(std::nearbyint(0.5 * rho * std::cos(th)));
}

// Draws src turned by a degrees and at half size into the middle of dst. The target pixels that no
// source pixel falls on keep what they had, so the caller fills dst first if that matters.
void plainSurffaa(const Surface& src, Surface& dst, int a) {
  const int w = src.width(), h = src.height();
  int A, B, C, t;
  // Three corners are turned to find how far the picture reaches; t takes the coordinate that is
  // not needed. Half of each extent is then taken off the middle of dst: 112 by 112 unturned gives
  // C = 56, and in a 56 wide dst cx = 28 - 28 = 0.
  plainPoint(w, 0, a, A, t);
  plainPoint(0, h, a, t, B);
  plainPoint(w, h, a, C, t);
  const int cx = dst.width() / 2 - static_cast<int>(std::nearbyint(C * 0.5));
  const int cy = dst.height() / 2 - static_cast<int>(std::nearbyint((B - A) * 0.5));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      int tx, ty;
      // Each source pixel is sent to its target, not the other way round. At half size about four
      // of them fall on one target pixel, and the last one written stays.
      plainPoint(x, y, a, tx, ty);
      const int px = tx + cx, py = ty + cy;
      if (px >= 0 && px < dst.width() && py >= 0 && py < dst.width() && x < h - 2 && x + 1 < w)
        dst.setPixel(px, py, src.pixel(x + 1, y));
    }
}

// Twice the size of the finished sprite, since the rotators halve it.
SurfacePtr bigBike() {
  SurfacePtr s = createSurface(112, 112);
  paint(*s, [](int x, int y) { return spritePixel(x, y, 112, 112); });
  return s;
}

void BM_Surffaa112to56(benchmark::State& st) {
  Scene& s = Scene::get();
  SurfacePtr src = bigBike(), dst = createSurface(56, 56);
  int k = 0;
  for (auto _ : st) {
    // Goes round the 37 angles 0, -10 and so on to -360, so the time is an average over a full
    // turn. The plain version below takes the same angles in the same order.
    surffaa(s.g, *src, *dst, -10 * (k % 37));
    ++k;
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Surffaa112to56);

void BM_Plain_Surffaa112to56(benchmark::State& st) {
  SurfacePtr src = bigBike(), dst = createSurface(56, 56);
  int k = 0;
  for (auto _ : st) {
    plainSurffaa(*src, *dst, -10 * (k % 37));
    ++k;
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Plain_Surffaa112to56);

// The start-up's rotated sets: 7 person sets from 30 x 30, 5 projectile
// sets, 2 bike-sized sets from 112 x 112, each 37 frames prepared as the
// loader prepares them (filled with the transparent colour and keyed).
template <bool Plain>
void rotatedSets(benchmark::State& st) {
  // 7, 5 and 2 make 14 sources, and 37 angles of each make 518 frames in one pass of the timed
  // loop. The sources are painted before the loop and are not timed.
  std::vector<SurfacePtr> sources;
  for (int i = 0; i < 7; ++i) sources.push_back(createSurface(30, 30));
  for (int side : {16, 20, 24, 30, 40}) sources.push_back(createSurface(side, side));
  for (int i = 0; i < 2; ++i) sources.push_back(createSurface(112, 112));
  for (SurfacePtr& s : sources)
    paint(*s, [&](int x, int y) { return spritePixel(x, y, s->width(), s->height()); });
  for (auto _ : st) {
    HeadlessPlatform plat;  // a fresh game: no table is kept from a run before
    Game g(plat);
    for (SurfacePtr& s : sources)
      for (int k = 0; k <= 36; ++k) {
        SurfacePtr f = createSurface(s->width() / 2, s->height() / 2);
        // Filling and keying are timed too, and both versions do them, so the two results differ
        // only by the rotator.
        Erase(51503, *f);
        SetKey(*f, 1, 1);
        if (Plain)
          plainSurffaa(*s, *f, -10 * k);
        else
          surffaa(g, *s, *f, -10 * k);
        // Each frame is thrown away at once; this keeps the compiler from dropping the work on it.
        benchmark::DoNotOptimize(f->data());
      }
  }
}
void BM_StartupRotatedSets(benchmark::State& st) { rotatedSets<false>(st); }
void BM_Plain_StartupRotatedSets(benchmark::State& st) { rotatedSets<true>(st); }
BENCHMARK(BM_StartupRotatedSets)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Plain_StartupRotatedSets)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {
// One frame at a time: a general angle, and a multiple of 90 degrees where
// many points fall on exact halves and are turned the direct way.
void BM_Surffaa112to56_AtAngle(benchmark::State& st) {
  Scene& s = Scene::get();
  SurfacePtr src = bigBike(), dst = createSurface(56, 56);
  for (auto _ : st) {
    surffaa(s.g, *src, *dst, static_cast<int>(st.range(0)));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Surffaa112to56_AtAngle)->Arg(-10)->Arg(-90);

void BM_SDLRLE_KeyedDraw56(benchmark::State& st) {
  Scene& s = Scene::get();
  int i = 0;
  for (auto _ : st) {
    SDL_Rect r{keyedx(i), keyedy(i), 56, 56};
    SDL_BlitSurface(s.srle, nullptr, s.sshared, &r);
    ++i;
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_SDLRLE_KeyedDraw56);

// The two keyed draws taken in turn inside one run into the same memory,
// each round all 512 places by one and then by the other, which goes first
// changing every round. Both do the same work every round, and whatever
// else the machine does only adds to a round's time, so the fastest round
// of each is its own cost: ratio is ours over SDL's RLE of those
// (ratio_median of the median rounds, for comparison). The separate ones
// above are for --benchmark_enable_random_interleaving (bench/rounds.sh).
// (/eight: ours eight pixels at a time, as where the processor lacks AVX2.)
void KeyedOverRLE(benchmark::State& st, bool wide) {
  Scene& s = Scene::get();
  widecopies(wide);
  auto now = [] { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); };
  auto oursround = [&s] {
    for (int i = 0; i < kKeyedPlaces; ++i) {
      draw(*s.back, keyedx(i), keyedy(i), true, *s.sprite);
      benchmark::ClobberMemory();
    }
  };
  auto rleround = [&s] {
    for (int i = 0; i < kKeyedPlaces; ++i) {
      SDL_Rect r{keyedx(i), keyedy(i), 56, 56};
      SDL_BlitSurface(s.srle, nullptr, s.sshared, &r);
      benchmark::ClobberMemory();
    }
  };
  std::vector<double> ours, rle;
  bool oursfirst = true;
  for (auto _ : st) {
    const double t0 = now();
    if (oursfirst) oursround(); else rleround();
    const double t1 = now();
    if (oursfirst) rleround(); else oursround();
    const double t2 = now();
    ours.push_back(oursfirst ? t1 - t0 : t2 - t1);
    rle.push_back(oursfirst ? t2 - t1 : t1 - t0);
    oursfirst = !oursfirst;
  }
  const auto lowest = [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); };
  const auto middle = [](std::vector<double> v) {
    std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
    return v[v.size() / 2];
  };
  const double o = lowest(ours), r = lowest(rle);
  st.counters["ours_ns"] = o / kKeyedPlaces * 1e9;
  st.counters["rle_ns"] = r / kKeyedPlaces * 1e9;
  st.counters["ratio"] = r > 0 ? o / r : 0;
  const double om = middle(ours), rm = middle(rle);
  st.counters["ratio_median"] = rm > 0 ? om / rm : 0;
  widecopies(true);
}
void BM_KeyedDraw56_OursOverRLE(benchmark::State& st) { KeyedOverRLE(st, true); }
BENCHMARK(BM_KeyedDraw56_OursOverRLE)->Iterations(400);
BENCHMARK_CAPTURE(KeyedOverRLE, eight, false)->Name("BM_KeyedDraw56_OursOverRLE/eight")->Iterations(400);
}  // namespace
