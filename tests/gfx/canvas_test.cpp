// The text canvas: colour values, the line rules (end point left out, the
// same pixels either way, cosmetic dashes, merge mode), rectangle outlines
// and the built-in text face.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "gfx/canvas.h"
#include "gfx/surface.h"

namespace {

using Points = std::set<std::pair<int, int>>;

// Collects the coordinates of pixels that differ from the background. Ink of the background's own
// colour would go unseen, so callers fill with a value their pen or font can't produce. Being
// ordered sets, two results compare directly with ==.
Points setPixels(const Surface& s, uint16_t background) {
  Points p;
  for (int y = 0; y < s.height(); ++y)
    for (int x = 0; x < s.width(); ++x)
      if (s.pixel(x, y) != background) p.insert({x, y});
  return p;
}

// Draws on a fresh white surface with the default pen, so nothing carries over between cases. The
// pixel counts made from the result hold only for coordinates from 0 to 63; anything beyond would
// be clipped away.
Points line(int x0, int y0, int x1, int y1) {
  SurfacePtr s = createSurface(64, 64);
  fillColor(*s, 0xFFFF);
  s->canvas().moveTo(x0, y0);
  s->canvas().lineTo(x1, y1);
  return setPixels(*s, 0xFFFF);
}

}  // namespace

TEST(Canvas, ColourValuesAreBlueGreenRedAndTruncateTo565) {
  EXPECT_EQ(makeColorRef(255, 0, 0), 0x0000FFu);
  EXPECT_EQ(makeColorRef(0, 0, 255), 0xFF0000u);
  EXPECT_EQ(colorRefTo565(makeColorRef(0, 0, 255)), 0x001F);
  EXPECT_EQ(colorRefTo565(makeColorRef(255, 255, 0)), 0xFFE0);
  // 153 is 0x99 in the low byte, which is red. Its top five bits are 0x13, and 0x13 shifted left
  // by 11 is 0x9800.
  EXPECT_EQ(colorRefTo565(153), 0x9800);  // the track edges' dark red
  // 200 >> 3 = 25, 36 >> 2 = 9 and 120 >> 3 = 15 pack to 51503, so an ordinary colour reference
  // can land exactly on the key.
  EXPECT_EQ(colorRefTo565(makeColorRef(200, 36, 120)), kTransparent);
}

TEST(Canvas, TheDefaultPenIsOnePixelSolidBlackCopy) {
  SurfacePtr s = createSurface(8, 8);
  const Pen& p = s->canvas().pen;
  EXPECT_EQ(p.color, 0u);
  EXPECT_EQ(p.width, 1);
  EXPECT_EQ(p.style, PenStyle::Solid);
  EXPECT_EQ(p.mode, PenMode::Copy);
}

TEST(Canvas, ALineLeavesOutItsEndPointAndFollowsTheIdealLine) {
  // Covers both directions along each axis, exact diagonals, shallow and steep slopes, and a line
  // of no length.
  struct Case {
    int x0, y0, x1, y1;
  } cases[] = {{2, 3, 20, 3},  {20, 3, 2, 3},  {5, 1, 5, 30},  {5, 30, 5, 1},   {1, 1, 21, 21},
               {21, 21, 1, 1}, {3, 40, 50, 7}, {50, 7, 3, 40}, {10, 10, 13, 60}, {40, 2, 1, 5},
               {4, 4, 5, 6},   {0, 0, 63, 1},  {7, 7, 7, 7}};
  for (const Case& c : cases) {
    const Points p = line(c.x0, c.y0, c.x1, c.y1);
    const int dx = c.x1 - c.x0, dy = c.y1 - c.y0;
    // One pixel per step along the longer axis: (3,40) to (50,7) has dx 47 and dy -33, so 47
    // pixels. Equal ends give 0.
    const size_t n = static_cast<size_t>(std::max(std::abs(dx), std::abs(dy)));
    EXPECT_EQ(p.size(), n) << c.x0 << "," << c.y0 << " -> " << c.x1 << "," << c.y1;
    EXPECT_EQ(p.count({c.x1, c.y1}), 0u);
    if (n) {
      EXPECT_EQ(p.count({c.x0, c.y0}), 1u);
    }
    // Each pixel lies within half a pixel of the line along the minor axis.
    for (auto [x, y] : p) {
      // The divisor below can't be zero: dx and dy are both zero only for the line without length,
      // whose set is empty, so the loop never runs.
      if (std::abs(dx) >= std::abs(dy)) {
        const double ideal = c.y0 + static_cast<double>(x - c.x0) * dy / dx;
        EXPECT_LE(std::fabs(y - ideal), 0.5) << x << "," << y;
      } else {
        const double ideal = c.x0 + static_cast<double>(y - c.y0) * dx / dy;
        EXPECT_LE(std::fabs(x - ideal), 0.5) << x << "," << y;
      }
    }
    // Drawn the other way round, only the left-out end changes.
    Points there = p, back = line(c.x1, c.y1, c.x0, c.y0);
    if (n) {
      there.insert({c.x1, c.y1});
      back.insert({c.x0, c.y0});
    }
    // This also settles ties. From (4,4) to (5,6) the ideal x at y = 5 is 4.5, so 4 or 5 would
    // pass the distance check, but both directions must choose the same one.
    EXPECT_EQ(there, back);
  }
}

TEST(Canvas, LineToMovesThePenAndAPolylineSetsEveryCornerOnce) {
  SurfacePtr s = createSurface(32, 32);
  fillColor(*s, 0);
  Canvas& c = s->canvas();
  c.pen.color = makeColorRef(0, 0, 8);  // blue 1
  c.pen.mode = PenMode::Merge;
  c.moveTo(2, 2);
  c.lineTo(10, 2);
  // The pen rests on the end point although that pixel is not yet drawn; the next lineTo starts
  // there and sets it.
  EXPECT_EQ(c.penX(), 10);
  EXPECT_EQ(c.penY(), 2);
  c.lineTo(10, 9);
  c.lineTo(2, 2);
  // Merging the same colour twice would still give 1: count pixels instead.
  EXPECT_EQ(setPixels(*s, 0).size(), 8u + 7u + 8u);
  EXPECT_EQ(s->pixel(10, 2), 1);
}

TEST(Canvas, MergeModeOrsThePenColourIntoThePixel) {
  SurfacePtr s = createSurface(16, 4);
  fillColor(*s, 0x0841);
  Canvas& c = s->canvas();
  c.pen.color = 153;
  c.pen.mode = PenMode::Merge;
  c.moveTo(0, 1);
  c.lineTo(16, 1);
  // Both values have bit 0x0800 set, so OR gives 0x9841 where an addition would give 0xA041.
  EXPECT_EQ(s->pixel(5, 1), 0x9800 | 0x0841);
  EXPECT_EQ(s->pixel(5, 0), 0x0841);
  c.pen.mode = PenMode::Copy;
  c.moveTo(0, 2);
  c.lineTo(16, 2);
  EXPECT_EQ(s->pixel(5, 2), 0x9800);
}

TEST(Canvas, ADashedPenDraws18PixelsAndLeaves6OutFromTheStartOfEachLine) {
  SurfacePtr s = createSurface(200, 4);
  fillColor(*s, 0xFFFF);
  Canvas& c = s->canvas();
  c.pen.style = PenStyle::Dash;
  c.moveTo(0, 0);
  c.lineTo(100, 0);
  // Had the pattern run on, x = 100 would be at position 4 and the gap would begin at 114; started
  // afresh, it begins at 118.
  c.lineTo(190, 0);  // a second line: its pattern starts afresh at 100
  for (int x = 0; x < 190; ++x) {
    const int pos = x < 100 ? x : x - 100;
    EXPECT_EQ(s->pixel(x, 0) == 0, pos % 24 < 18) << x;
  }
  // Along a diagonal the pattern counts pixels.
  c.moveTo(0, 1);
  c.lineTo(3, 3);
  EXPECT_EQ(s->pixel(0, 1), 0);
}

TEST(Canvas, RectangleOutlinesWithRightAndBottomExclusiveInEitherCornerOrder) {
  struct Case {
    int l, t, r, b;
  } cases[] = {{2, 3, 9, 7}, {9, 7, 2, 3}, {9, 3, 2, 7}, {4, 4, 5, 9}, {4, 4, 9, 5}, {4, 4, 5, 5}};
  for (const Case& c : cases) {
    SurfacePtr s = createSurface(16, 16);
    fillColor(*s, 0xFFFF);
    s->canvas().rectangle(c.l, c.t, c.r, c.b);
    const int l = std::min(c.l, c.r), r = std::max(c.l, c.r), t = std::min(c.t, c.b),
              b = std::max(c.t, c.b);
    // For (2,3,9,7) this is columns 2 to 8 and rows 3 to 6, 18 pixels in all. The interior is left
    // out, so a filled rectangle would fail.
    Points want;
    for (int y = t; y < b; ++y)
      for (int x = l; x < r; ++x)
        if (x == l || x == r - 1 || y == t || y == b - 1) want.insert({x, y});
    EXPECT_EQ(setPixels(*s, 0xFFFF), want) << c.l << "," << c.t << "," << c.r << "," << c.b;
  }
  SurfacePtr s = createSurface(16, 16);
  fillColor(*s, 0xFFFF);
  s->canvas().rectangle(3, 3, 3, 9);  // no width: nothing
  EXPECT_TRUE(setPixels(*s, 0xFFFF).empty());
}

TEST(Canvas, TextIsFontColourOnBrushColourInCellsOfOneHeight) {
  SurfacePtr s = createSurface(120, 40);
  fillColor(*s, 0);
  Canvas& c = s->canvas();
  c.fontColor = makeColorRef(0, 0, 255);
  c.brushColor = makeColorRef(255, 255, 0);
  c.textOpaque = true;
  // The trailing spaces matter: their cells must be painted in the brush colour too, and textWidth
  // must count them.
  c.textOut(3, 5, "fps:64   ");
  const int w = Canvas::textWidth("fps:64   ");
  int blue = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 120; ++x) {
      const bool inside = x >= 3 && x < 3 + w && y >= 5 && y < 5 + Canvas::textHeight();
      const uint16_t v = s->pixel(x, y);
      if (!inside) {
        ASSERT_EQ(v, 0) << x << "," << y;
      } else {
        ASSERT_TRUE(v == 0x001F || v == 0xFFE0) << x << "," << y;
        blue += v == 0x001F;
      }
    }
  EXPECT_GT(blue, 30);
  // Without the background only the letters are set.
  fillColor(*s, 0);
  c.textOpaque = false;
  c.textOut(3, 5, "ab");
  for (auto [x, y] : setPixels(*s, 0)) EXPECT_EQ(s->pixel(x, y), 0x001F);
}

TEST(Canvas, EveryCharacterOfTheFaceHasItsOwnShapeAndOthersShowABox) {
  std::vector<std::string> chars;
  for (int ch = 0x21; ch < 0x7F; ++ch) chars.push_back(std::string(1, static_cast<char>(ch)));
  for (const char* u : {"å", "ä", "ö", "Å", "Ä", "Ö"}) chars.push_back(u);
  // Draws each character at the same origin with no background, so the sets hold just its ink and
  // can be compared between characters.
  auto shape = [](const std::string& t) {
    SurfacePtr s = createSurface(8, 14);
    fillColor(*s, 0);
    s->canvas().fontColor = 0xFFFFFF;
    s->canvas().textOpaque = false;
    s->canvas().textOut(1, 1, t);
    return setPixels(*s, 0);
  };
  std::set<Points> seen;
  for (const std::string& ch : chars) {
    const Points p = shape(ch);
    EXPECT_FALSE(p.empty()) << ch;
    EXPECT_TRUE(seen.insert(p).second) << ch << " looks like another character";
  }
  EXPECT_TRUE(shape(" ").empty());
  const Points box = shape("€");
  EXPECT_FALSE(box.empty());
  EXPECT_EQ(seen.count(box), 0u);
  // In UTF-8 € takes three bytes and § two, so equal sets show that the box doesn't depend on the
  // sequence's length.
  EXPECT_EQ(shape("\xC2\xA7"), box);  // § is not in the face either
}

// No pixels are compared here; the test passes if every call returns.
TEST(Canvas, TextAndLinesAreClippedToTheSurface) {
  SurfacePtr s = createSurface(10, 6);
  Canvas& c = s->canvas();
  c.textOut(-4, -6, "Wow, a long text");
  c.textOut(8, 4, "x");
  // Both ends lie outside, yet the line crosses the top right corner of the surface, near (8,0).
  c.moveTo(-100, -50);
  c.lineTo(200, 90);
  c.pen.width = 3;
  c.moveTo(0, 0);
  c.lineTo(9, 5);
  c.rectangle(-5, -5, 50, 50);
  SUCCEED();
}
