// The bitmap font: glyph lookup, glyph cells, the clamps of kirjota, the
// font variant by mode, and the settings page order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "draw/font.h"
#include "gfx/surface.h"
#include "screens/menu/asetus.h"
#include "state/game.h"
#include "support/fresh.h"

namespace {

constexpr int kGlyphs = 43;

// A game with two synthetic font strips. Every pixel of a strip's glyph
// area has its own value, (x + 1) + 1024 * y, so a drawn pixel tells which
// strip position it came from; row 0 and the gaps between big glyphs are
// the transparent colour.
struct Fixture : FreshGame {
  explicit Fixture(bool low = false) {
    g.app.lowres = low ? 1 : 0;
    g.app.vieww = low ? 160 : 320;
    g.app.viewh = low ? 240 : 480;
    g.a.s_abc = strip(13 * kGlyphs, 16, true);
    g.a.s_abc2 = strip(6 * kGlyphs, 10, false);
  }
  static SurfacePtr strip(int w, int h, bool big) {
    SurfacePtr s = createSurface(w, h);
    fillColor(*s, kTransparent);
    colorKeyFromPixel(*s, 0, 0);
    for (int y = 1; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (!big || x % 13 != 0) s->setPixel(x, y, static_cast<uint16_t>((x + 1) + 1024 * y));
    return s;
  }
};

struct Drawn {
  int x, y;    // destination
  int sx, sy;  // strip position
};

std::vector<Drawn> drawn(const Surface& d) {
  std::vector<Drawn> out;
  for (int y = 0; y < d.height(); ++y)
    for (int x = 0; x < d.width(); ++x) {
      const uint16_t v = d.pixel(x, y);
      if (v) out.push_back({x, y, (v % 1024) - 1, v / 1024});
    }
  return out;
}

// The glyph numbers drawn, left to right, for a big-font text, read from
// the strip column at each glyph cell's top-left corner.
std::vector<int> glyphsDrawn(const Surface& d, int y) {
  std::vector<int> out;
  for (int x = 0; x < d.width(); ++x) {
    const uint16_t v = d.pixel(x, y);
    if (!v) continue;
    const int sx = (v % 1024) - 1;
    if (sx % 13 == 1) out.push_back(sx / 13);
  }
  return out;
}

}  // namespace

TEST(Kirjain, DrawsTheBigGlyphCellKeyedAtItsTopLeft) {
  Fixture f;
  SurfacePtr dst = createSurface(40, 30);
  kirjain(f.g, 7, 5, "c", *dst, 0);
  // Cell of glyph 2: (27, 1, 38, 15), 11 x 14 pixels.
  const std::vector<Drawn> d = drawn(*dst);
  ASSERT_EQ(d.size(), 11u * 14u);
  for (const Drawn& p : d) {
    EXPECT_EQ(p.sx, 27 + p.x - 7);
    EXPECT_EQ(p.sy, 1 + p.y - 5);
  }
}

TEST(Kirjain, DrawsTheSmallGlyphCellDownToTheStripsBottom) {
  Fixture f;
  SurfacePtr dst = createSurface(40, 30);
  kirjain(f.g, 3, 4, "ö", *dst, 1);
  // Cell of glyph 28: (168, 1, 174, 10), 6 x 9 pixels.
  const std::vector<Drawn> d = drawn(*dst);
  ASSERT_EQ(d.size(), 6u * 9u);
  for (const Drawn& p : d) {
    EXPECT_EQ(p.sx, 168 + p.x - 3);
    EXPECT_EQ(p.sy, 1 + p.y - 4);
  }
}

TEST(Kirjain, LooksUpEveryCharacterOfTheSet) {
  struct Case {
    const char* ch;
    int glyph;  // -1: nothing drawn
  } cases[] = {{"a", 0},  {"z", 25},  {"A", 0},  {"Z", 25}, {"å", 26}, {"ä", 27}, {"ö", 28},
               {"1", 29}, {"9", 37},  {"-", 38}, {"0", 39}, {".", 40}, {"/", 41}, {"*", 42},
               {"Å", 0},  {"Ä", 0},   {"Ö", 0},  {"?", 0},  {"!", 0},  {"é", 0},  {" ", -1},
               {"m", 12}, {"M", 12}};
  for (const Case& c : cases) {
    Fixture f;
    SurfacePtr dst = createSurface(30, 20);
    kirjain(f.g, 0, 0, c.ch, *dst, 0);
    const std::vector<int> g = glyphsDrawn(*dst, 0);
    if (c.glyph < 0)
      EXPECT_TRUE(drawn(*dst).empty()) << c.ch;
    else
      EXPECT_EQ(g, std::vector<int>{c.glyph}) << c.ch;
  }
}

TEST(Kirjota, CapitalsAndSmallLettersDrawTheSameGlyphs) {
  Fixture f;
  SurfacePtr a = createSurface(200, 20), b = createSurface(200, 20), c = createSurface(200, 20);
  kirjota(f.g, 0, 0, "ABC xyz", *a, 0);
  kirjota(f.g, 0, 0, "abc XYZ", *b, 0);
  EXPECT_EQ(glyphsDrawn(*a, 0), (std::vector<int>{0, 1, 2, 23, 24, 25}));
  EXPECT_EQ(glyphsDrawn(*a, 0), glyphsDrawn(*b, 0));
  kirjota(f.g, 0, 0, "ÄÖ", *c, 0);
  EXPECT_EQ(glyphsDrawn(*c, 0), (std::vector<int>{0, 0}));
}

TEST(Kirjota, PlacesCharactersOneAdvanceApartStartingOneAdvanceRight) {
  struct Case {
    bool low;
    int size;
    int advance;
  } cases[] = {{false, 0, 10}, {false, 1, 6}, {true, 0, 6}};
  for (const Case& c : cases) {
    Fixture f(c.low);
    SurfacePtr dst = createSurface(300, 100);
    kirjota(f.g, 20, 30, "a-a", *dst, c.size);
    std::vector<int> starts;
    for (const Drawn& p : drawn(*dst))
      if (p.y == 30 && (c.advance == 10 ? p.sx % 13 == 1 : p.sx % 6 == 0)) starts.push_back(p.x);
    EXPECT_EQ(starts, (std::vector<int>{20 + c.advance, 20 + 2 * c.advance, 20 + 3 * c.advance}))
        << "advance " << c.advance;
  }
}

TEST(Kirjota, ClampsToTheScreenWhateverTheDestination) {
  struct Case {
    const char* what;
    bool low;
    int size, x, y;
    const char* text;
    int firstX, y0;  // where the first character is drawn
  } cases[] = {
      {"past the right edge, big", false, 0, 630, 10, "abcde", 640 - 50 - 10 + 10, 10},
      {"past the right edge, small", false, 1, 630, 10, "abcde", 640 - 30 - 6 + 6, 10},
      {"past the right edge, low", true, 0, 300, 10, "abcde", 320 - 30 - 6 + 6, 10},
      {"left of 0", false, 0, -40, -7, "ab", 10, 0},
      {"below the bottom, big", false, 0, 0, 475, "ab", 10, 480 - 14},
      {"below the bottom, small", false, 1, 0, 475, "ab", 6, 480 - 10},
      {"below the bottom, low", true, 0, 0, 700, "ab", 6, 240 - 10},
      {"characters, not bytes", false, 0, 630, 0, "ääää", 640 - 40 - 10 + 10, 0},
  };
  for (const Case& c : cases) {
    Fixture f(c.low);
    SurfacePtr dst = createSurface(1000, 1000);  // larger than the screen
    kirjota(f.g, c.x, c.y, c.text, *dst, c.size);
    const std::vector<Drawn> d = drawn(*dst);
    ASSERT_FALSE(d.empty()) << c.what;
    int minx = 100000, miny = 100000;
    for (const Drawn& p : d) {
      minx = std::min(minx, p.x);
      miny = std::min(miny, p.y);
    }
    EXPECT_EQ(minx, c.firstX) << c.what;
    EXPECT_EQ(miny, c.y0) << c.what;
  }
  // The last character starts one advance left of the screen's right edge.
  Fixture f;
  SurfacePtr dst = createSurface(1000, 100);
  kirjota(f.g, 700, 0, "abcde", *dst, 0);
  int maxStart = 0;
  for (const Drawn& p : drawn(*dst))
    if (p.sx % 13 == 1) maxStart = std::max(maxStart, p.x);
  EXPECT_EQ(maxStart, 630);
}

TEST(Kirjota, DrawsNothingForAnEmptyTextOrASmallTextAtLowResolution) {
  {
    Fixture f;
    SurfacePtr dst = createSurface(100, 100);
    kirjota(f.g, 5, 5, "", *dst, 0);
    kirjota(f.g, 5, 5, "", *dst, 1);
    EXPECT_TRUE(drawn(*dst).empty());
  }
  {
    Fixture f(true);
    SurfacePtr dst = createSurface(300, 300);
    kirjota(f.g, 5, 5, "abc", *dst, 1);
    EXPECT_TRUE(drawn(*dst).empty());
    kirjota(f.g, 5, 5, "abc", *dst, 0);  // the small font
    const std::vector<Drawn> d = drawn(*dst);
    ASSERT_EQ(d.size(), 3u * 6u * 9u);
    EXPECT_EQ(d.front().sx, 0);
  }
}

TEST(Kirjota, AGlyphAtTheDestinationsEdgeIsClipped) {
  Fixture f;
  SurfacePtr dst = createSurface(25, 12);
  kirjota(f.g, 0, 0, "ab", *dst, 0);  // second glyph at x = 20 is cut at 25
  int right = 0, bottom = 0;
  for (const Drawn& p : drawn(*dst)) {
    right = std::max(right, p.x);
    bottom = std::max(bottom, p.y);
  }
  EXPECT_EQ(right, 24);
  EXPECT_EQ(bottom, 11);
}

// A colon is two full stops in one column, the second raised; everything
// else, the clamp to the screen's edge among it, is kirjota's.
TEST(Kirjotacolons, DrawsAColonAsTwoFullStopsInKirjotasPlaces) {
  struct Case {
    const char* what;
    bool low;
    int size, x;
    int colonx, raise;  // where the raised full stop goes
  } cases[] = {
      {"big", false, 0, 20, 20 + 2 * 10, 5},
      {"small", false, 1, 20, 20 + 2 * 6, 3},
      {"low", true, 0, 20, 20 + 2 * 6, 3},
      {"clamped at the right edge", false, 0, 630, 640 - 40 - 10 + 2 * 10, 5},
  };
  for (const Case& c : cases) {
    Fixture f(c.low);
    SurfacePtr got = createSurface(700, 100), want = createSurface(700, 100);
    kirjotacolons(f.g, c.x, 40, "1:23", *got, c.size);
    kirjota(f.g, c.x, 40, "1.23", *want, c.size);
    kirjain(f.g, c.colonx, 40 - c.raise, ".", *want, c.size + f.g.app.lowres);
    bool same = true;
    for (int y = 0; y < 100 && same; ++y)
      for (int x = 0; x < 700 && same; ++x) same = got->pixel(x, y) == want->pixel(x, y);
    EXPECT_TRUE(same) << c.what;
  }
  // Without a colon it is kirjota.
  Fixture f;
  SurfacePtr a = createSurface(300, 60), b = createSurface(300, 60);
  kirjotacolons(f.g, 5, 5, "liity 1.2", *a, 0);
  kirjota(f.g, 5, 5, "liity 1.2", *b, 0);
  EXPECT_EQ(drawn(*a).size(), drawn(*b).size());
}

TEST(Menuarrange, MapsEachLineToItsSettingAndLeavesOtherLinesAlone) {
  // The next-gate pointer (13) last of the game's lines, the language (14)
  // after the sound.
  const int want[15] = {0, 1, 2, 3, 4, 5, 6, 11, 12, 13, 7, 8, 9, 10, 14};
  Fixture f;
  for (int line = 0; line < 15; ++line) {
    menuarrange(f.g, line);
    EXPECT_EQ(f.g.app.arranged, want[line]) << line;
  }
  for (int line : {15, -1, 100}) {
    f.g.app.arranged = 5;
    menuarrange(f.g, line);
    EXPECT_EQ(f.g.app.arranged, 5) << line;
  }
}
