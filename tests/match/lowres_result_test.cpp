// The result screen at 320 x 240 laid out from the screen's size: its lines
// between its halved pictures. (The shop and the set-up page at this size
// are checked by their own tests.) The picture for a look is left in
// zarvo-lowres-shots in the temporary folder.
#include <gtest/gtest.h>

#include <string>

#include "files/picload.h"
#include "frontends/headless/headless.h"
#include "match/resultpicture.h"
#include "state/game.h"
#include "support/loaded.h"
#include "support/shots.h"

namespace {

bool black(const Surface& s, int x, int y) { return s.pixel(x, y) == 0; }

}  // namespace

// At full size the pictures covered the middle of the screen and the lines
// ran into them; halved, the lines are wrapped to the room between them.
TEST(LowresResult, TheLinesFitBetweenTheHalvedPictures) {
  GameInFolder f("lowres-result", "dm320x240x8");
  Game& g = f.g;
  g.lvl.mapw = g.lvl.maph = 0;  // no map: a black screen under the pictures and lines
  g.gangs[0].nimi = "Moottoritien Kauhut";
  g.gangs[1].nimi = "Öljyiset Jätkät";
  g.bikes[0].gang = 0;
  g.bikes[1].gang = 1;
  g.app.matchtype = MatchType::teurastus;
  g.bikes[0].victims = 12;
  g.bikes[1].victims = 3;
  g.war.warlen = g.war.battleno = 1;  // the last battle: the war's long line
  buildvoitto(g);
  drawvoitto(g, *g.a.s_ground);  // the lines as each frame draws them over the picture
  const Surface& got = *g.a.s_ground;
  writeScreenshot(got, (shotdir("zarvo-lowres-shots") / "result-320.png").string());
  ASSERT_EQ(got.width(), 320);
  ASSERT_EQ(got.height(), 240);
  // The pictures, halved, in the bottom corners: victory on the right.
  SurfacePtr want = createSurface(320, 240);
  fillColor(*want, 0);
  SurfacePtr voitto = loadplain(g, "kuvat\\voitto.bmp"), tappio = loadplain(g, "kuvat\\tappio.bmp");
  stretchDraw(*want, Rect{255, 165, 320, 240}, *voitto, false);
  stretchDraw(*want, Rect{0, 165, 65, 240}, *tappio, false);
  int inpictures = 0, outside = 0, text = 0;
  for (int y = 100; y < 240; ++y)
    for (int x = 0; x < 320; ++x) {
      const bool picture = y >= 165 && (x < 65 || x >= 255);
      if (picture) inpictures += got.pixel(x, y) != want->pixel(x, y);
      else if (!black(got, x, y)) (x < 66 || x > 254 ? outside : text) += 1;
    }
  EXPECT_EQ(inpictures, 0) << "a line drawn over a picture";
  EXPECT_EQ(outside, 0) << "a line beside a picture";
  EXPECT_GT(text, 200) << "the lines are drawn";
}
