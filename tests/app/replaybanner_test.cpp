// The line a watched replay shows while paused and at its end: in the
// game's font, inside the screen in both display modes, on a band at the
// bottom that leaves the rest of the picture as it was played.
#include <gtest/gtest.h>

#include <string>

#include "app/replaybanner.h"
#include "draw/font.h"
#include "gfx/surface.h"
#include "gfx/utf8.h"
#include "support/loaded.h"

TEST(ReplayBanner, PausedAndEndedLinesShowInsideTheScreenAndLeaveThePictureAbove) {
  const struct {
    const char* mode;
    int w, h, advance;
  } modes[] = {{"dm640x480x8", 640, 480, 10}, {"dm320x240x8", 320, 240, 6}};
  for (const auto& m : modes) {
    GameInFolder f(std::string("banner-") + m.mode, m.mode);
    Game& g = f.g;
    EXPECT_EQ(replaybannertext(2, false, false), "") << "nothing while it plays on";
    for (const std::string& text : {replaybannertext(8, true, false), replaybannertext(1, true, false),
                                    replaybannertext(2, false, true)}) {
      SCOPED_TRACE(std::string(m.mode) + ": " + text);
      EXPECT_TRUE(fontcan(text)) << "a character the font lacks";
      // The first glyph goes one advance right of the text's x.
      EXPECT_LE((utf8Length(text) + 1) * m.advance, m.w) << "wider than the screen";
      SurfacePtr s = createSurface(m.w, m.h);
      fillColor(*s, 0xFFFF);
      replaybanner(g, *s, text);
      int above = 0, dark = 0, lit = 0, leftmost = m.w, rightmost = -1;
      for (int y = 0; y < m.h; ++y)
        for (int x = 0; x < m.w; ++x) {
          const uint16_t v = s->pixel(x, y);
          if (y < m.h * 9 / 10) above += v != 0xFFFF;
          if (v == 0x39E7) ++dark;
          if (v != 0x39E7 && v != 0xFFFF) {
            ++lit;
            leftmost = std::min(leftmost, x);
            rightmost = std::max(rightmost, x);
          }
        }
      EXPECT_EQ(above, 0);
      EXPECT_GT(dark, 0);
      EXPECT_GT(lit, 20) << "the text is drawn";
      EXPECT_GT(leftmost, 0);
      EXPECT_LT(rightmost, m.w - 1);
    }
  }
}
