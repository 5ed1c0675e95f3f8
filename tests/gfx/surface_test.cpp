// The surface contract: creation, keyed and unkeyed draws, clipping on every
// side, the clipped blit's shrinking source, stretched draws, fill and key.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gfx/surface.h"

namespace {

// Every pixel a different value (never 0 and never the transparent colour).
SurfacePtr numbered(int w, int h, uint16_t base = 100) {
  SurfacePtr s = createSurface(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) s->setPixel(x, y, static_cast<uint16_t>(base + y * w + x));
  return s;
}

std::vector<uint16_t> pixels(const Surface& s) {
  return std::vector<uint16_t>(s.data(), s.data() + static_cast<size_t>(s.width()) * s.height());
}

// What a copy of source rectangle sr to (x, y) must leave: each destination
// pixel inside the destination whose source position lies in sr receives
// that source pixel (unless keyed and equal to the key); all else is kept.
std::vector<uint16_t> expectedCopy(const Surface& dst, int x, int y, bool keyed, Rect sr,
                                   const Surface& src) {
  std::vector<uint16_t> e = pixels(dst);
  for (int py = 0; py < dst.height(); ++py)
    for (int px = 0; px < dst.width(); ++px) {
      const int sx = px - x + sr.left, sy = py - y + sr.top;
      if (sx < sr.left || sx >= sr.right || sy < sr.top || sy >= sr.bottom) continue;
      const uint16_t v = src.pixel(sx, sy);
      if (keyed && v == src.colorKey()) continue;
      e[static_cast<size_t>(py) * dst.width() + px] = v;
    }
  return e;
}

}  // namespace

TEST(Surface, ANewSurfaceHasKeyZeroAndItsFullRectangleAsClip) {
  SurfacePtr s = createSurface(7, 5);
  EXPECT_EQ(s->colorKey(), 0);
  EXPECT_EQ(s->fullRect(), (Rect{0, 0, 7, 5}));
  EXPECT_EQ(s->clipRect(), s->fullRect());
  EXPECT_EQ(s->pitch(), 14);
}

TEST(Surface, ASizeThatCannotBeMadeRaisesTheDisplayMessage) {
  struct Case {
    int w, h;
    const char* message;
  } cases[] = {
      {0, 5, "Could not create memory surface (0, 5)"},
      {5, 0, "Could not create memory surface (5, 0)"},
      {-3, 4, "Could not create memory surface (-3, 4)"},
      {100000, 100000, "Could not create memory surface (100000, 100000)"},
  };
  for (const Case& c : cases) {
    try {
      createSurface(c.w, c.h);
      ADD_FAILURE() << c.w << " x " << c.h << " was created";
    } catch (const DisplayError& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
}

TEST(Surface, KeyedDrawSkipsKeyPixelsAndUnkeyedCopiesThemToo) {
  SurfacePtr src = numbered(5, 4);
  for (int x : {0, 2, 4}) src->setPixel(x, 1, kTransparent);
  src->setPixel(3, 3, kTransparent);
  colorKeyFromPixel(*src, 0, 1);
  ASSERT_EQ(src->colorKey(), kTransparent);
  for (bool keyed : {true, false}) {
    SurfacePtr dst = createSurface(9, 8);
    fillColor(*dst, 7);
    const std::vector<uint16_t> want = expectedCopy(*dst, 2, 3, keyed, src->fullRect(), *src);
    draw(*dst, 2, 3, keyed, *src);
    EXPECT_EQ(pixels(*dst), want) << (keyed ? "keyed" : "unkeyed");
    EXPECT_EQ(dst->pixel(2, 4), keyed ? 7 : kTransparent);
  }
}

TEST(Surface, DrawIsClippedOnEverySide) {
  // 6 x 5 source onto a 10 x 8 destination at positions cutting each edge,
  // two edges at once, every edge (a source larger than the destination),
  // and none at all (wholly outside).
  struct Case {
    int x, y;
    bool large;
  } cases[] = {{-2, 1, false}, {1, -3, false}, {7, 2, false}, {2, 6, false}, {-4, -4, false},
               {8, 5, false},  {-2, -2, true}, {-6, 2, false}, {10, 0, false}, {0, 8, false},
               {0, -5, false}, {-1000, -1000, false}};
  for (bool keyed : {false, true})
    for (const Case& c : cases) {
      SurfacePtr src = c.large ? numbered(14, 12) : numbered(6, 5);
      src->setPixel(1, 1, 4321);
      src->setColorKey(4321);
      SurfacePtr dst = createSurface(10, 8);
      fillColor(*dst, 9);
      const std::vector<uint16_t> want = expectedCopy(*dst, c.x, c.y, keyed, src->fullRect(), *src);
      draw(*dst, c.x, c.y, keyed, *src);
      EXPECT_EQ(pixels(*dst), want) << "at (" << c.x << ", " << c.y << ") keyed " << keyed;
    }
}

TEST(Surface, ClippedBlitShrinksTheSourceRectangleOnTheClippedSides) {
  SurfacePtr src = numbered(12, 10);
  struct Case {
    int x, y;
    Rect sr;
  } cases[] = {
      {2, 1, {3, 2, 8, 6}},     // inside
      {-2, -1, {3, 2, 8, 6}},   // left and top cut: (0, 0) shows source (5, 3)
      {6, 5, {3, 2, 8, 6}},     // right and bottom cut
      {-10, 0, {3, 2, 8, 6}},   // wholly left of the destination
      {0, 0, {0, 0, 12, 10}},   // larger than the destination
      {1, 1, {5, 5, 5, 9}},     // empty rectangle
  };
  for (bool keyed : {false, true})
    for (const Case& c : cases) {
      src->setColorKey(src->pixel(4, 3));
      SurfacePtr dst = createSurface(8, 7);
      fillColor(*dst, 3);
      const std::vector<uint16_t> want = expectedCopy(*dst, c.x, c.y, keyed, c.sr, *src);
      blitClip(*dst, c.x, c.y, keyed, c.sr, *src);
      EXPECT_EQ(pixels(*dst), want) << "at (" << c.x << ", " << c.y << ")";
    }
  SurfacePtr dst = createSurface(8, 7);
  blitClip(*dst, -2, -1, false, Rect{3, 2, 8, 6}, *src);
  EXPECT_EQ(dst->pixel(0, 0), src->pixel(5, 3));
}

TEST(Surface, ASourceRectangleReachingOutsideTheSourceIsCutToIt) {
  SurfacePtr src = numbered(6, 4);
  SurfacePtr dst = createSurface(10, 10);
  fillColor(*dst, 1);
  blitClip(*dst, 2, 2, false, Rect{-1, -2, 9, 3}, *src);
  // Source (0, 0) lands where it would have: one right, two down.
  EXPECT_EQ(dst->pixel(3, 4), src->pixel(0, 0));
  EXPECT_EQ(dst->pixel(2, 4), 1);
  EXPECT_EQ(dst->pixel(8, 6), src->pixel(5, 2));
  EXPECT_EQ(dst->pixel(9, 6), 1);
  EXPECT_EQ(dst->pixel(3, 7), 1);
}

TEST(Surface, ACopyWithinOneSurfaceReadsThePictureAsItWas) {
  for (bool keyed : {false, true}) {
    SurfacePtr s = numbered(8, 8);
    SurfacePtr before = numbered(8, 8);
    const std::vector<uint16_t> want = expectedCopy(*s, 2, 1, keyed, Rect{0, 0, 6, 6}, *before);
    blitClip(*s, 2, 1, keyed, Rect{0, 0, 6, 6}, *s);
    EXPECT_EQ(pixels(*s), want);
  }
}

TEST(Surface, StretchedDrawScalesTheWholeSourceByNearestPixel) {
  SurfacePtr src = numbered(4, 3);
  src->setPixel(2, 1, kTransparent);
  src->setColorKey(kTransparent);
  struct Case {
    Rect dr;
  } cases[] = {{{0, 0, 8, 6}}, {{1, 2, 3, 4}}, {{0, 0, 12, 3}}, {{2, 1, 9, 8}}, {{0, 0, 4, 3}}};
  for (bool keyed : {false, true})
    for (const Case& c : cases) {
      SurfacePtr dst = createSurface(14, 10);
      fillColor(*dst, 5);
      stretchDraw(*dst, c.dr, *src, keyed);
      for (int y = 0; y < dst->height(); ++y)
        for (int x = 0; x < dst->width(); ++x) {
          uint16_t want = 5;
          if (x >= c.dr.left && x < c.dr.right && y >= c.dr.top && y < c.dr.bottom) {
            const int sx = (x - c.dr.left) * 4 / c.dr.width();
            const int sy = (y - c.dr.top) * 3 / c.dr.height();
            const uint16_t v = src->pixel(sx, sy);
            if (!keyed || v != kTransparent) want = v;
          }
          ASSERT_EQ(dst->pixel(x, y), want) << "(" << x << ", " << y << ") keyed " << keyed;
        }
    }
}

TEST(Surface, AClippedStretchShowsThePartTheWholeStretchWouldShow) {
  // 640 x 480 from 640 x 512: column positions like 3 * 640 / 480 = 4 are
  // exact, so no column is taken one early.
  SurfacePtr src = numbered(640, 512, 1);
  SurfacePtr whole = createSurface(700, 500), cut = createSurface(300, 200);
  stretchDraw(*whole, Rect{-20, -10, 620, 470}, *src, false);
  stretchDraw(*cut, Rect{-20, -10, 620, 470}, *src, false);
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 300; ++x) ASSERT_EQ(cut->pixel(x, y), whole->pixel(x, y));
  SurfacePtr s3 = numbered(640, 1, 1);
  SurfacePtr d3 = createSurface(480, 1);
  stretchDraw(*d3, Rect{0, 0, 480, 1}, *s3, false);
  EXPECT_EQ(d3->pixel(3, 0), s3->pixel(4, 0));
}

TEST(Surface, FillAndColourKeyFromAPixel) {
  SurfacePtr s = createSurface(5, 3);
  fillColor(*s, 51503);
  for (uint16_t v : pixels(*s)) ASSERT_EQ(v, 51503);
  s->setPixel(4, 2, 1234);
  colorKeyFromPixel(*s, 4, 2);
  EXPECT_EQ(s->colorKey(), 1234);
  colorKeyFromPixel(*s, 5, 0);  // outside: the key stays
  EXPECT_EQ(s->colorKey(), 1234);
}

TEST(Surface, LockGivesTheTopLeftOfTheRectangleOrNothingOutside) {
  SurfacePtr s = numbered(6, 4);
  uint16_t* p = s->lock(Rect{2, 1, 5, 3});
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(*p, s->pixel(2, 1));
  EXPECT_EQ(p[s->pitch() / 2], s->pixel(2, 2));
  s->unlock();
  EXPECT_EQ(s->lock(Rect{2, 1, 7, 3}), nullptr);
  EXPECT_EQ(s->lock(Rect{-1, 0, 2, 2}), nullptr);
  EXPECT_EQ(s->lock(Rect{0, 0, 6, 5}), nullptr);
}

namespace {

// A sprite of runs of every length from one pixel up, between keyed gaps of
// every length, starting and ending on either kind in different rows.
SurfacePtr runsprite(int w, int h, uint16_t key) {
  SurfacePtr s = createSurface(w, h);
  s->setColorKey(key);
  uint32_t r = 5;
  for (int y = 0; y < h; ++y) {
    int x = 0;
    bool solid = y % 2 == 0;
    while (x < w) {
      r = r * 1103515245u + 12345u;
      const int len = 1 + static_cast<int>((r >> 16) % (y % 3 == 0 ? 3 : 11));
      for (int k = 0; k < len && x < w; ++k, ++x)
        s->setPixel(x, y, solid ? static_cast<uint16_t>(1000 + y * w + x) : key);
      solid = !solid;
    }
  }
  return s;
}

}  // namespace

// A keyed picture drawn again and again is copied by its runs of solid
// pixels; whole or cut at any side, the result is the pixel-by-pixel one.
TEST(Surface, RepeatedKeyedDrawsByRunsLeaveWhatAPixelByPixelDrawLeaves) {
  SurfacePtr src = runsprite(37, 23, kTransparent);
  const struct {
    int x, y;
    Rect sr;
  } cases[] = {
      {10, 8, Rect{0, 0, 37, 23}},   {-5, 3, Rect{0, 0, 37, 23}},  {30, -7, Rect{0, 0, 37, 23}},
      {40, 30, Rect{0, 0, 37, 23}},  {-36, -22, Rect{0, 0, 37, 23}}, {5, 5, Rect{3, 2, 30, 20}},
      {-2, 45, Rect{1, 0, 36, 23}},  {0, 0, Rect{7, 7, 8, 8}},     {52, 10, Rect{0, 0, 37, 23}},
  };
  for (const auto& c : cases)
    for (int pass = 0; pass < 4; ++pass) {
      SurfacePtr dst = numbered(60, 50, 30000);
      const auto want = expectedCopy(*dst, c.x, c.y, true, c.sr, *src);
      blitClip(*dst, c.x, c.y, true, c.sr, *src);
      ASSERT_EQ(pixels(*dst), want) << c.x << ", " << c.y << " pass " << pass;
    }
  ASSERT_NE(src->keyedRuns(), nullptr);
}

// Runs of every length from 1 to 64 pixels, alone in their row or two to a
// row, at every offset within a block, from the left edge or to the right
// one: drawn whole again and again, sixteen pixels at a time where the
// processor can and eight at a time, they leave the pixel-by-pixel result.
TEST(Surface, LongRunsCopiedSixteenOrEightAtATimeLeaveWhatAPixelByPixelDrawLeaves) {
  constexpr int w = 80, h = 2 * 64;
  SurfacePtr src = createSurface(w, h);
  src->setColorKey(kTransparent);
  fillColor(*src, kTransparent);
  for (int len = 1; len <= 64; ++len) {
    const int y = len - 1, y2 = 64 + len - 1;
    const int x0 = len % 3 == 0 ? 0 : len % 3 == 1 ? w - len : (len * 5) % (w - len);
    for (int x = x0; x < x0 + len; ++x) src->setPixel(x, y, static_cast<uint16_t>(2000 + y * w + x));
    // Two runs with a one-pixel gap between them.
    const int a = len / 2, b = len - a;
    for (int x = 1; x < 1 + a; ++x) src->setPixel(x, y2, static_cast<uint16_t>(9000 + y2 * w + x));
    for (int x = 2 + a; x < 2 + a + b; ++x) src->setPixel(x, y2, static_cast<uint16_t>(9000 + y2 * w + x));
  }
  for (bool wide : {true, false}) {
    widecopies(wide);
    for (int pass = 0; pass < 3; ++pass) {
      SurfacePtr dst = numbered(w + 20, h + 4, 30000);
      const auto want = expectedCopy(*dst, 7 + pass, 2, true, src->fullRect(), *src);
      draw(*dst, 7 + pass, 2, true, *src);
      ASSERT_EQ(pixels(*dst), want) << (wide ? "sixteen" : "eight") << " at a time, pass " << pass;
    }
  }
  widecopies(true);
  ASSERT_NE(src->keyedRuns(), nullptr);
}

// The first keyed pixel of row y.
int keyedx(const Surface& s, int y) {
  for (int x = 0; x < s.width(); ++x)
    if (s.pixel(x, y) == s.colorKey()) return x;
  return -1;
}

// Once the runs are made, every way of changing the picture or its key is
// seen by the next draw: each change turns a keyed pixel solid or a solid
// one into the key.
TEST(Surface, TheRunsFollowEveryChangeOfThePixelsAndTheKey) {
  const struct {
    const char* how;
    void (*change)(Surface&);
  } changes[] = {
      {"setPixel", [](Surface& s) { s.setPixel(keyedx(s, 4), 4, 777); }},
      {"setPixel to the key", [](Surface& s) { s.setPixel(0, 0, s.colorKey()); }},
      {"row", [](Surface& s) { s.row(5)[keyedx(s, 5)] = 778; }},
      {"data", [](Surface& s) { s.data()[s.width() * 2 + keyedx(s, 2)] = 779; }},
      {"lock", [](Surface& s) { s.lock(Rect{keyedx(s, 6), 6, keyedx(s, 6) + 1, 7})[0] = 780; }},
      {"canvas", [](Surface& s) {
         Canvas& cv = s.canvas();
         cv.brushColor = 0x00FF00;
         cv.fillRect(0, 0, s.width(), 4);
       }},
      {"key", [](Surface& s) { s.setColorKey(s.pixel(0, 0)); }},
      {"drawn into", [](Surface& s) { draw(s, 0, 0, false, *numbered(s.width(), 3, 782)); }},
  };
  for (const auto& c : changes) {
    SurfacePtr src = runsprite(19, 13, kTransparent);
    SurfacePtr dst = numbered(30, 20, 30000);
    for (int i = 0; i < 3; ++i) draw(*dst, 2, 2, true, *src);
    ASSERT_NE(src->keyedRuns(), nullptr);
    c.change(*src);
    SurfacePtr fresh = numbered(30, 20, 30000);
    const auto want = expectedCopy(*fresh, 2, 2, true, src->fullRect(), *src);
    draw(*fresh, 2, 2, true, *src);
    EXPECT_EQ(pixels(*fresh), want) << c.how;
  }
}
