// The game's own pixel routines: transu's rectangle and clip modes, its
// saturating add and floored subtract, Erase and SetKey.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "draw/pixels.h"
#include "gfx/surface.h"
#include "state/game.h"
#include "support/fresh.h"

namespace {

struct Fixture : FreshGame {
  Fixture() {
    g.app.vieww = 320;
    g.app.viewh = 480;
    g.app.viewclip = {Rect{320, 0, 640, 480}, Rect{0, 0, 320, 480}};
  }
};

// A source whose pixels are all different and small enough that adding
// them onto black gives them back unchanged: blue = x, green = y.
SurfacePtr coded(int w, int h) {
  SurfacePtr s = createSurface(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) s->setPixel(x, y, static_cast<uint16_t>(((y + 1) << 5) | (x + 1)));
  return s;
}

// The blend of one pixel, field by field as the game defines it.
uint16_t blendRef(uint16_t s, uint16_t d, bool subtract) {
  if (s == 0) return d;
  const int sr = s & 0xF800, sg = s & 0x07E0, sb = s & 0x001F;
  const int dr = d & 0xF800, dg = d & 0x07E0, db = d & 0x001F;
  int r, g, b;
  if (!subtract) {
    r = std::min(sr + dr, 0xF800);
    g = std::min(sg + dg, 0x07E0);
    b = std::min(sb + db, 0x001F);
  } else {
    r = std::max(dr - sr, 0);
    g = std::max(dg - sg, 0);
    b = std::max(db - sb, 0);
  }
  return static_cast<uint16_t>(r | g | b);
}

// Where each source pixel landed: destination position -> source (x, y),
// read back from a blend onto black; -1 where nothing was drawn.
struct Landing {
  int sx = -1, sy = -1;
};
std::vector<Landing> landings(const Surface& dst) {
  std::vector<Landing> out(static_cast<size_t>(dst.width()) * dst.height());
  for (int y = 0; y < dst.height(); ++y)
    for (int x = 0; x < dst.width(); ++x) {
      const uint16_t v = dst.pixel(x, y);
      if (v) out[static_cast<size_t>(y) * dst.width() + x] = {(v & 0x1F) - 1, ((v >> 5) & 0x3F) - 1};
    }
  return out;
}

}  // namespace

TEST(Transu, AnOddSizedSourceLosesItsLastColumnAndRow) {
  Fixture f;
  SurfacePtr src = coded(5, 7);
  SurfacePtr dst = createSurface(20, 20);
  transu(f.g, 10, 10, *src, *dst, false, 2);
  // D = (10 - 2, 10 - 3, 10 + 2, 10 + 3): 4 x 6 pixels from source (0, 0).
  const std::vector<Landing> l = landings(*dst);
  int drawn = 0;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) {
      const Landing& p = l[static_cast<size_t>(y) * 20 + x];
      if (p.sx < 0) continue;
      ++drawn;
      EXPECT_EQ(p.sx, x - 8);
      EXPECT_EQ(p.sy, y - 7);
      EXPECT_LT(p.sx, 4);
      EXPECT_LT(p.sy, 6);
    }
  EXPECT_EQ(drawn, 24);
}

TEST(Transu, ClipModesCutTheRightPartFromTheMatchingSourcePixels) {
  // Each case: where the sprite's centre is, the clip mode, and the
  // destination rectangle expected with the source pixel at its top-left.
  struct Case {
    const char* what;
    int x, y, mode;
    Rect d;       // drawn area, or empty
    int sx, sy;   // source pixel at d's top-left
  } cases[] = {
      {"above and left of the surface", 1, 2, 2, {0, 0, 5, 6}, 3, 2},
      {"above and left, no clip", 1, 2, 7, {0, 0, 5, 6}, 3, 2},
      {"inside, clip mode 2", 100, 100, 2, {96, 96, 104, 104}, 0, 0},
      {"straddling the middle, player 0's half", 321, 100, 0, {320, 96, 325, 104}, 3, 0},
      {"straddling the middle, player 1's half", 321, 100, 1, {317, 96, 320, 104}, 0, 0},
      {"right edge, clip mode 2", 637, 50, 2, {633, 46, 640, 54}, 0, 0},
      {"bottom edge, player 0's half", 400, 478, 0, {396, 474, 404, 480}, 0, 0},
      {"wholly in the other half, mode 0", 100, 100, 0, {}, 0, 0},
      {"wholly in the other half, mode 1", 500, 100, 1, {}, 0, 0},
      {"wholly off the surface, mode 2", -50, -50, 2, {}, 0, 0},
      {"beyond the bottom right, mode 2", 700, 500, 2, {}, 0, 0},
      // Without a clip rectangle a sprite over the right or bottom edge
      // cannot be locked on the destination and draws nothing at all.
      {"over the right edge, no clip", 637, 50, 3, {}, 0, 0},
      {"over the bottom edge, no clip", 50, 478, -1, {}, 0, 0},
  };
  for (const Case& c : cases) {
    Fixture f;
    SurfacePtr src = coded(8, 8);
    SurfacePtr dst = createSurface(640, 480);
    transu(f.g, c.x, c.y, *src, *dst, false, c.mode);
    const std::vector<Landing> l = landings(*dst);
    int drawn = 0;
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) {
        const Landing& p = l[static_cast<size_t>(y) * 640 + x];
        if (p.sx < 0) continue;
        ++drawn;
        ASSERT_TRUE(x >= c.d.left && x < c.d.right && y >= c.d.top && y < c.d.bottom)
            << c.what << ": drawn at (" << x << ", " << y << ")";
        ASSERT_EQ(p.sx, c.sx + x - c.d.left) << c.what;
        ASSERT_EQ(p.sy, c.sy + y - c.d.top) << c.what;
      }
    EXPECT_EQ(drawn, c.d.empty() ? 0 : c.d.width() * c.d.height()) << c.what;
  }
}

TEST(Transu, ModeZeroSetsTheSourceColumnFromTheClipEdgeAlone) {
  // Cut at the left edge of the surface and then at player 0's clip edge,
  // the source column is the clip edge minus the already-cut left edge (0):
  // the first cut is not added in.
  Fixture f;
  f.g.app.viewclip[0] = Rect{4, 0, 8, 8};
  SurfacePtr src = coded(8, 8);
  SurfacePtr dst = createSurface(8, 8);
  transu(f.g, 2, 4, *src, *dst, false, 0);  // D = (-2, 0, 6, 8)
  const std::vector<Landing> l = landings(*dst);
  EXPECT_EQ(l[4].sx, 4);
  EXPECT_EQ(l[5].sx, 5);
  EXPECT_EQ(l[3].sx, -1);
  EXPECT_EQ(l[6].sx, -1);
}

TEST(Transu, FieldsSaturateAndFloorOnTheirOwn) {
  struct Case {
    uint16_t s, d;
    bool subtract;
    uint16_t want;
  } cases[] = {
      {0xFFFF, 0x1234, false, 0xFFFF},  // adding white gives white
      {0xFFFF, 0x0000, false, 0xFFFF},
      {0xFFFF, 0x1234, true, 0x0000},   // subtracting white gives black
      {0xFFFF, 0xFFFF, true, 0x0000},
      {0x001F, 0x0010, false, 0x001F},  // blue saturates, red and green stay
      {0x001F, 0xF810, false, 0xF81F},
      {0x8400, 0x8020, false, 0xF820 | 0x0400},  // red saturates, green adds
      {0x0020, 0x0800, true, 0x0800},   // green floors without borrowing red
      {0x0001, 0x0020, true, 0x0020},   // blue floors without borrowing green
      {0x0800, 0xF800, true, 0xF000},
      {0x0000, 0xABCD, false, 0xABCD},  // black leaves the pixel alone
      {0x0000, 0xABCD, true, 0xABCD},
      {0x0841, 0xF7BE, false, 0xFFFF},
  };
  for (const Case& c : cases) {
    Fixture f;
    SurfacePtr src = createSurface(2, 2), dst = createSurface(4, 4);
    fillColor(*src, c.s);
    fillColor(*dst, c.d);
    transu(f.g, 2, 2, *src, *dst, c.subtract, 2);
    EXPECT_EQ(dst->pixel(1, 1), c.want) << std::hex << c.s << (c.subtract ? " - " : " + ") << c.d;
    EXPECT_EQ(dst->pixel(3, 3), c.d);
  }
}

TEST(Transu, EveryPixelPairBlendsAsTheFieldRule) {
  // Rows of pseudo-random pairs, about a third of them black, in both
  // directions, against the field-by-field rule: rows of whole blocks of
  // sixteen and of eight, and of blocks with a few pixels over.
  Fixture f;
  uint32_t seed = 12345;
  auto next = [&] {
    seed = seed * 1103515245u + 12345u;
    return static_cast<uint16_t>(seed >> 8);
  };
  for (bool wide : {true, false})
    for (int w : {130, 64, 40, 34, 31, 24, 17, 16, 15, 9, 8})
      for (bool subtract : {false, true}) {
        wideblends(wide);
        SurfacePtr src = createSurface(w, 64), dst = createSurface(w, 64);
        for (int y = 0; y < 64; ++y)
          for (int x = 0; x < w; ++x) {
            const uint16_t v = next();
            src->setPixel(x, y, v % 3 == 0 ? 0 : v);
            dst->setPixel(x, y, next());
          }
        std::vector<uint16_t> want(static_cast<size_t>(w) * 64);
        for (int y = 0; y < 64; ++y)
          for (int x = 0; x < w; ++x)
            want[static_cast<size_t>(y) * w + x] = blendRef(src->pixel(x, y), dst->pixel(x, y), subtract);
        transu(f.g, w / 2, 32, *src, *dst, subtract, 2);
        for (int y = 0; y < 64; ++y)
          for (int x = 0; x < w - w % 2; ++x)
            ASSERT_EQ(dst->pixel(x, y), want[static_cast<size_t>(y) * w + x])
                << "(" << x << ", " << y << ") " << w << " wide, " << (subtract ? "subtract" : "add")
                << (wide ? "" : ", eight at a time");
      }
  wideblends(true);
}

TEST(Transu, EveryPairOfFieldValuesBlendsAsTheFieldRule) {
  // Pixel (a, b) of a 64 x 64 square pairs source fields (a mod 32, a,
  // a mod 32) with destination fields (b mod 32, b, b mod 32): every pair
  // of values of each field, in blocks and in the odd pixels after them.
  Fixture f;
  const auto px = [](int v) { return static_cast<uint16_t>(((v % 32) << 11) | (v << 5) | (v % 32)); };
  for (bool subtract : {false, true})
    for (int w : {64, 61}) {
      SurfacePtr src = createSurface(w, 64), dst = createSurface(w, 64);
      for (int y = 0; y < 64; ++y)
        for (int x = 0; x < w; ++x) {
          src->setPixel(x, y, px(y));
          dst->setPixel(x, y, px(x));
        }
      transu(f.g, w / 2, 32, *src, *dst, subtract, 2);
      for (int y = 0; y < 64; ++y)
        for (int x = 0; x < w - w % 2; ++x)
          ASSERT_EQ(dst->pixel(x, y), blendRef(px(y), px(x), subtract))
              << "(" << x << ", " << y << ") " << (subtract ? "subtract" : "add");
    }
}

// A glow with black borders of different widths per row (and an all-black
// row), blended again and again, cut at the clip edges, and then changed
// where it was black: every blend is the field rule over the whole square.
TEST(Transu, RepeatedBlendsOfAPictureWithBlackEdgesMatchTheRuleAlsoAfterItChanges) {
  Fixture f;
  SurfacePtr src = createSurface(21, 15);
  for (int y = 0; y < 15; ++y)
    for (int x = 0; x < 21; ++x) {
      const bool black = y == 7 || x < y % 5 || x >= 21 - (y * 3) % 7;
      src->setPixel(x, y, black ? 0 : static_cast<uint16_t>(0x0841 * (1 + (x + y) % 9)));
    }
  const struct {
    int x, y;
  } places[] = {{30, 20}, {5, 4}, {315, 240}, {638, 478}, {12, 470}};
  for (int round = 0; round < 4; ++round) {
    wideblends(round < 2);  // sixteen pixels at a time where it can, then eight
    if (round % 2 == 1) {
      src->setPixel(0, 3, 0xFFFF);   // black before, left of the row's ink
      src->setPixel(20, 9, 0x1234);  // right of it
      src->setPixel(10, 7, 0x0821);  // in the black row
    }
    for (bool subtract : {false, true})
      for (const auto& p : places)
        for (int pass = 0; pass < 3; ++pass) {
          SurfacePtr dst = createSurface(640, 480);
          for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x) dst->setPixel(x, y, static_cast<uint16_t>(x * 97 + y * 31));
          std::vector<uint16_t> want(dst->data(), dst->data() + 640 * 480);
          const int left = p.x - 10, top = p.y - 7;
          for (int y = std::max(top, 0); y < std::min(top + 14, 480); ++y)
            for (int x = std::max(left, 0); x < std::min(left + 20, 640); ++x)
              want[static_cast<size_t>(y) * 640 + x] =
                  blendRef(src->pixel(x - left, y - top), dst->pixel(x, y), subtract);
          transu(f.g, p.x, p.y, *src, *dst, subtract, 2);
          for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x)
              ASSERT_EQ(dst->pixel(x, y), want[static_cast<size_t>(y) * 640 + x])
                  << "(" << x << ", " << y << ") at " << p.x << ", " << p.y << " round " << round;
        }
  }
  wideblends(true);
}

TEST(Erase, FillsTheWholeSurfaceWithTheRawColour) {
  SurfacePtr s = createSurface(13, 7);
  Erase(51503, *s);
  for (int y = 0; y < 7; ++y)
    for (int x = 0; x < 13; ++x) ASSERT_EQ(s->pixel(x, y), 51503);
}

TEST(SetKey, TakesTheKeyFromThePixelAndIgnoresAPlaceOutside) {
  SurfacePtr s = createSurface(4, 4);
  Erase(51503, *s);
  SetKey(*s, 1, 1);
  EXPECT_EQ(s->colorKey(), 51503);
  s->setPixel(3, 0, 77);
  SetKey(*s, 3, 0);
  EXPECT_EQ(s->colorKey(), 77);
  for (auto [x, y] : {std::pair{4, 0}, std::pair{0, 4}, std::pair{-1, 2}}) {
    SetKey(*s, x, y);
    EXPECT_EQ(s->colorKey(), 77);
  }
}
