#include "match/collision.h"

#include <algorithm>
#include <cmath>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "audio/audio.h"
#include "draw/rotate.h"
#include "match/driving.h"
#include "match/weapons/effects.h"
#include "state/game.h"

namespace {

// The first column c < w where both rows have a solid pixel, or -1: eight
// columns at a time, or four where the row is narrower. A row whose width
// is not a multiple of the block ends with a block that overlaps the one
// before it; the columns they share were found clear there, so its first
// touch is still the row's first.
inline int firsttouch(const uint16_t* pa, const uint16_t* pb, int w) {
  int c = 0;
#if defined(__SSE2__)
  const __m128i key = _mm_set1_epi16(static_cast<short>(kTransparent));
  // Bit 2i set where column i of the block has both pixels solid.
  const auto solid = [&](__m128i a, __m128i b) {
    const __m128i clear = _mm_or_si128(_mm_cmpeq_epi16(a, key), _mm_cmpeq_epi16(b, key));
    return ~_mm_movemask_epi8(clear) & 0xFFFF;
  };
  const auto block8 = [&](int at) {
    return solid(_mm_loadu_si128(reinterpret_cast<const __m128i*>(pa + at)),
                 _mm_loadu_si128(reinterpret_cast<const __m128i*>(pb + at)));
  };
  const auto block4 = [&](int at) {
    return solid(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(pa + at)),
                 _mm_loadl_epi64(reinterpret_cast<const __m128i*>(pb + at))) & 0xFF;
  };
  if (w >= 8) {
    for (; c + 8 <= w; c += 8)
      if (const int m = block8(c)) return c + __builtin_ctz(static_cast<unsigned>(m)) / 2;
    if (c < w)
      if (const int m = block8(w - 8)) return w - 8 + __builtin_ctz(static_cast<unsigned>(m)) / 2;
    return -1;
  }
  if (w >= 4) {
    if (const int m = block4(0)) return __builtin_ctz(static_cast<unsigned>(m)) / 2;
    if (const int m = block4(w - 4)) return w - 4 + __builtin_ctz(static_cast<unsigned>(m)) / 2;
    return -1;
  }
#endif
  // Both tests are made for every column (no branch on the first alone,
  // which a sprite's edge makes hard to predict).
  for (; c < w; ++c)
    if ((pa[c] != kTransparent) & (pb[c] != kTransparent)) return c;
  return -1;
}

}  // namespace

Overlap CollisionTest(int32_t xa, int32_t ya, const Surface& a, int32_t xb, int32_t yb, const Surface& b,
                      bool exact) {
  Overlap s;
  const Rect ra{xa, ya, xa + a.width(), ya + a.height()};
  const Rect rb{xb, yb, xb + b.width(), yb + b.height()};
  const Rect in = intersect(ra, rb);
  if (in.empty()) return s;
  if (!exact) {
    s.hit = true;
    return s;
  }
  s.overlapx = in.left - xb;
  s.overlapy = in.top - yb;
  // Both pictures are read in place; the overlap lies inside each of them.
  const int w = in.width(), h = in.height();
  const int ax = in.left - xa, ay = in.top - ya;
  const int bx = s.overlapx, by = s.overlapy;
  for (int r = 0; r < h; ++r) {
    const uint16_t* pa = a.row(ay + r) + ax;
    const uint16_t* pb = b.row(by + r) + bx;
    const int c = firsttouch(pa, pb, w);
    if (c >= 0) {
      s.hit = true;
      s.hitcol = c + 1;
      s.hitrow = r + 1;
      return s;
    }
  }
  return Overlap{};
}

namespace {

Overlap touches(int32_t ix, int32_t iy, const Surface& mask, int32_t x, int32_t y, const SurfacePtr& other) {
  if (!other) return {};
  return CollisionTest(ix, iy, mask, x, y, *other, true);
}

}  // namespace

void tsekkaa(Game& g, int p) {
  Bike& b = g.bikes[p];
  Assets& a = g.a;
  const int32_t ix = rnd(b.x), iy = rnd(b.y);
  const SurfacePtr& maskp = a.s_maskrot[bikeframe(b)];
  if (!maskp) return;
  const Surface& mask = *maskp;
  const int32_t mapw = g.lvl.mapw, maph = g.lvl.maph;

  // Map edges: only the blocked coordinate is undone, so the bike slides.
  if (touches(ix, iy, mask, -2, -2, a.s_hline)) b.y = b.prevy;
  if (touches(ix, iy, mask, -2, -2, a.s_vline)) b.x = b.prevx;
  if (touches(ix, iy, mask, -2, maph, a.s_hline)) b.y = b.prevy;
  if (touches(ix, iy, mask, mapw, -2, a.s_vline)) b.x = b.prevx;

  // The other bike is pushed along this one's heading; this bike's own
  // speed stays, as the other bike pushes back in its own pass.
  Bike& o = g.bikes[1 - p];
  const SurfacePtr& mine = a.s_bikerot[bikeframe(b)];
  const SurfacePtr& theirs = a.s_bikerot[bikeframe(o)];
  if (mine && theirs && CollisionTest(ix, iy, *mine, rnd(o.x), rnd(o.y), *theirs, true)) {
    o.pushangle = b.angle;
    o.pushspeed = 0.75 * b.speed;
  }

  // Walls.
  if (const Overlap wall = touches(ix, iy, mask, 0, 0, a.s_walls)) {
    vertaa(g, ix + wall.hitcol, iy + wall.hitrow, Random(g, 50), rnd(b.speed), rnd(b.angle), 1,
           200);
    const double fps = g.app.fps;
    b.speed -= b.speed * 25 / fps;
    b.angle = b.prevangle;
    b.x = b.oldx;
    b.y = b.oldy;
    if (b.speed < b.pushspeed)
      b.pushspeed = b.speed;
    else
      b.pushspeed = 2 * b.speed;
    b.pushangle = rnd(b.angle - 180);
    if (b.pushangle < 0) b.pushangle += 360;
    if (b.pushangle > 360) b.pushangle -= 360;
    if (g.cfg.soundon == 1) {
      const int v = b.maxspeed > 0 ? std::min(rnd(std::fabs(b.speed) / b.maxspeed * 50), 100) : 0;
      playsample(g, sound::kilkol, 8000, v, 0);
    }
    turnmopo(g, p);
  }
}
