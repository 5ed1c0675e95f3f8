// Drawing the bikes: bodies and wrecks in both views, headlights, the
// opponent pointers and the separator.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "draw/rotate.h"
#include "match/grafiikka.h"
#include "match/peliflip.h"
#include "support/match_rig.h"

namespace {

struct Box {
  int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;  // inclusive
  bool empty() const { return left > right; }
  int cx() const { return (left + right + 1) / 2; }
  int cy() const { return (top + bottom + 1) / 2; }
};

// Where the back buffer shows pixels other than black within a rectangle.
Box lit(const Surface& s, const Rect& r) {
  Box b;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x)
      if (s.pixel(x, y) != 0) {
        b.left = std::min(b.left, x);
        b.right = std::max(b.right, x);
        b.top = std::min(b.top, y);
        b.bottom = std::max(b.bottom, y);
      }
  return b;
}

// Only the pointer glows: black ground, invisible bodies, dark headlights.
void pointersOnly(MatchRig& r) {
  fillColor(*r.g.a.s_ground, 0);
  for (auto& s : r.g.a.s_bikerot) fillColor(*s, kTransparent);
  fillColor(*r.g.a.s_valo, 0);
}

void drawFrame(MatchRig& r) {
  camerastep(r.g);
  grafiikka(r.g);
}

}  // namespace

TEST(Grafiikka, PointerAngleLooksFromTheRiderTowardTheOpponent) {
  struct Case {
    int dx, dy;  // rider less opponent
    int angle;
  } cases[] = {
      {0, -100, 91},   // opponent straight below: dx 0 counts as 1
      {0, 100, 269},   // straight above
      {-100, 0, -1},   // to the right: dy 0 counts as 1
      {100, 0, 181},   // to the left
      {-100, -100, 45},
      {100, 100, 225},
  };
  for (const Case& c : cases) EXPECT_EQ(pointerangle(c.dx, c.dy), c.angle) << c.dx << "," << c.dy;
}

TEST(Grafiikka, EachPointerGlowsTwentyPixelsFromItsRiderTowardTheOpponent) {
  struct Case {
    double ox, oy;  // opponent's offset from bike 0
  } cases[] = {{0, 100}, {0, -100}, {100, 0}, {-100, 0}, {60, 80}, {0, 400}};
  for (const Case& c : cases) {
    MatchRig r;
    pointersOnly(r);
    r.place(0, 1000, 1000, 0);
    r.place(1, 1000 + c.ox, 1000 + c.oy, 0);
    drawFrame(r);
    for (int v = 0; v < 2; ++v) {
      const Bike& me = r.g.bikes[v];
      const Bike& them = r.g.bikes[1 - v];
      const Rd toward = rotleft(pointerangle(rnd(me.x - them.x), rnd(me.y - them.y)), 20);
      const Rect& vr = r.g.app.viewrect[v];
      const int px = rnd(me.x) - vr.left + (v == 0 ? 320 : 0) + 28 + toward.x;
      const int py = rnd(me.y) - vr.top + 28 + toward.y;
      const Box b = lit(*r.g.display.back, r.g.app.viewclip[v]);
      ASSERT_FALSE(b.empty());
      EXPECT_EQ(b.cx(), px) << "view " << v << " opponent at " << c.ox << "," << c.oy;
      EXPECT_EQ(b.cy(), py) << "view " << v << " opponent at " << c.ox << "," << c.oy;
      // About 20 pixels from the bike's centre, in the opponent's direction.
      const double ex = (them.x - me.x), ey = (them.y - me.y);
      const double len = std::hypot(ex, ey);
      const double bx = b.cx() - (px - 28 - toward.x) - 28, by = b.cy() - (py - 28 - toward.y) - 28;
      EXPECT_NEAR(bx, 20 * ex / len, 1.5);
      EXPECT_NEAR(by, 20 * ey / len, 1.5);
    }
  }
}

TEST(Grafiikka, NearTheMapCornerThePointerStaysInsideItsView) {
  MatchRig r;
  pointersOnly(r);
  r.place(0, -45, 500, 0);  // drawn mostly off the view's left edge
  r.place(1, -50, 500, 0);  // a little to the left: the pointer looks left
  drawFrame(r);
  const Box b = lit(*r.g.display.back, r.g.app.viewclip[0]);
  ASSERT_FALSE(b.empty());
  // Clamped to the view's left edge and cut there: only the right half of
  // the 8-pixel glow shows, less the column the separator covers.
  EXPECT_EQ(b.left, 321);
  EXPECT_EQ(b.right, 323);
}

TEST(Grafiikka, ShakeMovesBikesAndLightsButNotThePointer) {
  MatchRig still, shaken;
  for (MatchRig* r : {&still, &shaken}) {
    fillColor(*r->g.a.s_ground, 0);
    r->place(0, 1000, 1000, 0);
    r->place(1, 1000, 1300, 0);
    camerastep(r->g);
  }
  shaken.g.bikes[0].shakex = 6;
  shaken.g.bikes[0].shakey = -4;
  grafiikka(still.g);
  grafiikka(shaken.g);
  const Surface& a = *still.g.display.back;
  const Surface& b = *shaken.g.display.back;
  // Bike 0's body: its disc centre in view 0.
  const int cx = 1000 - still.g.app.viewrect[0].left + 320 + 28, cy = 1000 - still.g.app.viewrect[0].top + 28;
  EXPECT_EQ(b.pixel(cx + 6, cy - 4), a.pixel(cx, cy));
  // The pointer glow (additive on black) stays put: 20 pixels below the centre.
  EXPECT_NE(a.pixel(cx, cy + 20 + 3), 0);
  EXPECT_EQ(b.pixel(cx, cy + 20 + 3), a.pixel(cx, cy + 20 + 3));
}

TEST(Grafiikka, AWreckIsDrawnInBothViewsWithItsHeadlightAndCoversTheRidersOwnBike) {
  MatchRig r;
  fillColor(*r.g.a.s_ground, 0);
  r.place(0, 1000, 1000, 0);
  r.place(1, 1000, 1000, 0);  // both on one spot
  r.g.dead[1] = true;
  drawFrame(r);
  const Surface& s = *r.g.display.back;
  const Rect& v0 = r.g.app.viewrect[0];
  const Rect& v1 = r.g.app.viewrect[1];
  const int x0 = 1000 - v0.left + 320 + 28, y0 = 1000 - v0.top + 28;
  const int x1 = 1000 - v1.left + 28, y1 = 1000 - v1.top + 28;
  // The rig's wreck is green, the bike blue. In view 0 the opponent (the
  // wreck) is on top, in view 1 player 0's bike. Both headlights (0x0841,
  // 40 wide, centred 20 px ahead of the centre) add to each view.
  EXPECT_EQ(s.pixel(x0 - 15, y0), 0x07E0);
  EXPECT_EQ(s.pixel(x1 - 15, y1), 0x001F);
  EXPECT_EQ(s.pixel(x0 + 5, y0), 0x1000 | 0x07E0 | 0x0002);  // green saturated
  EXPECT_EQ(s.pixel(x1 + 5, y1), 0x1000 | 0x0080 | 0x001F);  // blue saturated
  EXPECT_EQ(s.pixel(x0 + 30, y0), 0x1082);  // beyond the body: the lights alone
  EXPECT_EQ(s.pixel(x1 + 30, y1), 0x1082);
}

TEST(Grafiikka, TheSeparatorCoversTheSeam) {
  MatchRig r;
  drawFrame(r);
  const Surface& s = *r.g.display.back;
  for (int y : {0, 100, 479}) {
    EXPECT_EQ(s.pixel(319, y), 0);
    EXPECT_EQ(s.pixel(320, y), 0);
    EXPECT_EQ(s.pixel(318, y), MatchRig::kGround);
  }
}
