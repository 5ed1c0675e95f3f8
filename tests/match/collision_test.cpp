// The overlap test and the bike's checks against the map edges, the other
// bike and the walls.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "audio/audio.h"
#include "audio/mixer.h"
#include "draw/rotate.h"
#include "match/collision.h"
#include "match/driving.h"
#include "platform/keys.h"
#include "support/match_rig.h"

namespace {

constexpr uint16_t kSolid = 0x1234;

SurfacePtr picture(int w, int h, uint16_t fill) {
  SurfacePtr s = createSurface(w, h);
  fillColor(*s, fill);
  return s;
}

}  // namespace

TEST(CollisionTest, RectanglesThatOnlyShareAnEdgeDoNotTouch) {
  auto a = picture(4, 4, kSolid), b = picture(4, 4, kSolid);
  for (bool exact : {false, true}) {
    EXPECT_FALSE(CollisionTest(0, 0, *a, 4, 0, *b, exact).hit);
    EXPECT_FALSE(CollisionTest(0, 0, *a, 0, -4, *b, exact).hit);
    EXPECT_TRUE(CollisionTest(0, 0, *a, 3, 3, *b, exact).hit);
  }
}

TEST(CollisionTest, OnlyTheExactTestLooksAtTransparentPixels) {
  auto a = picture(4, 4, kTransparent), b = picture(4, 4, kSolid);
  for (int y = 0; y < 4; ++y) a->setPixel(0, y, kSolid);  // solid only in its first column
  EXPECT_TRUE(CollisionTest(0, 0, *a, 1, 0, *b, false).hit);
  EXPECT_FALSE(CollisionTest(0, 0, *a, 1, 0, *b, true).hit);
  EXPECT_TRUE(CollisionTest(0, 0, *a, 0, 2, *b, true).hit);
}

TEST(CollisionTest, FirstTouchingPixelIsTheTopmostThenLeftmost) {
  auto a = picture(10, 10, kSolid), b = picture(10, 10, kTransparent);
  b->setPixel(5, 3, kSolid);
  b->setPixel(4, 3, kSolid);
  b->setPixel(3, 6, kSolid);
  // b at (-2, -1): the overlap is a's (0, 0) .. (8, 9), b's (2, 1) .. (10, 10).
  const Overlap o = CollisionTest(0, 0, *a, -2, -1, *b, true);
  ASSERT_TRUE(o);
  EXPECT_EQ(o.overlapx, 2);
  EXPECT_EQ(o.overlapy, 1);
  EXPECT_EQ(o.hitcol, 3);  // b's column 4 is the third of the overlap
  EXPECT_EQ(o.hitrow, 3);  // b's row 3 is the third
  // Swapped, the overlap corner is given in the other picture; the first
  // touching pixel is the same.
  const Overlap swapped = CollisionTest(-2, -1, *b, 0, 0, *a, true);
  ASSERT_TRUE(swapped);
  EXPECT_EQ(swapped.overlapx, 0);
  EXPECT_EQ(swapped.overlapy, 0);
  EXPECT_EQ(swapped.hitcol, 3);
  EXPECT_EQ(swapped.hitrow, 3);
}

TEST(Tsekkaa, ABikeDrivingDiagonallyIntoAnEdgeSlidesAlongIt) {
  struct Case {
    const char* edge;
    double x, y, angle;
    bool xfree;  // the coordinate that keeps moving
  } cases[] = {
      {"top", 1000, 30, 315, true},
      {"bottom", 1000, 2000 - 90, 45, true},
      {"left", 30, 1000, 225, false},
      {"right", 2000 - 90, 1000, 315, false},
  };
  for (const Case& c : cases) {
    MatchRig r;
    r.place(0, c.x, c.y, c.angle);
    r.place(1, 200, 200, 0);
    Bike& b = r.g.bikes[0];
    b.speed = b.prevspeed = 200;
    b.throttle = true;
    r.key(vk::Up, true);
    r.frames(90);
    // The round bike's mask starts 8 pixels into the sprite, so it stops
    // about 9 pixels (and one frame's travel) beyond the map edge.
    const double moved = c.xfree ? b.x - c.x : c.y - b.y;
    EXPECT_GT(std::fabs(moved), 150) << c.edge;
    if (std::string(c.edge) == "top") { EXPECT_GE(b.y, -12) << c.edge; }
    if (std::string(c.edge) == "bottom") { EXPECT_LE(b.y, 2000 - 46) << c.edge; }
    if (std::string(c.edge) == "left") { EXPECT_GE(b.x, -12) << c.edge; }
    if (std::string(c.edge) == "right") { EXPECT_LE(b.x, 2000 - 46) << c.edge; }
    EXPECT_EQ(r.g.t.nparticle, 0) << c.edge;  // edges make no sparks
  }
}

// The edge strips close the whole border of the largest map a level may
// have, not only its first 5000 pixels.
TEST(Tsekkaa, TheEdgesOfAVeryLargeMapStopABikeFarFromTheCorner) {
  struct Case {
    const char* edge;
    int mapw, maph;
    double x, y, angle;
  } cases[] = {
      {"right", 2000, 7000, 2000 - 120, 6500, 0},
      {"bottom", 7000, 2000, 6500, 2000 - 120, 90},
  };
  for (const Case& c : cases) {
    MatchRig r(c.mapw, c.maph);
    r.place(0, c.x, c.y, c.angle);
    r.place(1, 200, 200, 0);
    Bike& b = r.g.bikes[0];
    b.speed = b.prevspeed = 200;
    r.key(vk::Up, true);
    r.frames(90);
    if (std::string(c.edge) == "right") { EXPECT_LE(b.x, c.mapw - 46) << c.edge; }
    if (std::string(c.edge) == "bottom") { EXPECT_LE(b.y, c.maph - 46) << c.edge; }
  }
}

TEST(Tsekkaa, AWallAt300RollsTheBikeBackTwoFramesAndBouncesItWithSparks) {
  MatchRig r(2000, 2000, 60);
  r.wall(1200, 0, 100, 2000);
  Bike& b = r.g.bikes[0];
  // The disc's right edge is 48 pixels into the sprite: at x 1154 it is in.
  r.place(0, 1154, 1000, 0);
  b.prevx = 1147;
  b.oldx = 1140;
  b.prevangle = 5;
  b.speed = 300;
  tsekkaa(r.g, 0);
  EXPECT_GE(r.g.t.nparticle, 1);
  EXPECT_LE(r.g.t.nparticle, 50);
  EXPECT_EQ(r.g.t.particles[1].kind, 1);
  // Sparks start at the bike's corner plus the first touching pixel of the
  // overlap with the map-sized wall layer, which is the whole sprite: the
  // disc meets the wall first in its 21st row, 47th column.
  EXPECT_EQ(r.g.t.particles[1].x, 1154 + 47);
  EXPECT_EQ(r.g.t.particles[1].y, 1000 + 21);
  EXPECT_DOUBLE_EQ(b.speed, 300 - 300 * 25 / 60.0);
  EXPECT_EQ(b.x, 1140);
  EXPECT_EQ(b.y, 1000);
  EXPECT_EQ(b.angle, 5);
  EXPECT_DOUBLE_EQ(b.pushspeed, 2 * b.speed);
  EXPECT_EQ(b.pushangle, 185);  // Round(5 - 180) + 360
  EXPECT_EQ(b.frame, 0);        // Round(0.5): from the restored heading
}

// The crash is heard at a volume from the speed left after the hit, up to
// 100, on the crash sample at 8000 Hz in the middle.
TEST(Tsekkaa, AWallCrashPlaysTheCrashSampleAsLoudAsTheBikeWasFast) {
  const struct {
    double speed;
    int volume;
  } cases[] = {
      {300, 38},    // 175 left of a top speed of 230
      {1000, 100},  // 583 left: 127, cut to 100
  };
  for (const auto& c : cases) {
    MatchRig r(2000, 2000, 60);
    r.g.cfg.soundon = 1;
    audiostart(r.g);
    ASSERT_NE(r.g.audio.samples[2], 0u);
    r.wall(1200, 0, 100, 2000);
    r.place(0, 1154, 1000, 0);
    r.g.bikes[0].speed = c.speed;
    tsekkaa(r.g, 0);
    const auto voices = r.g.audio.mixer->voices();
    ASSERT_EQ(voices.size(), 1u) << c.speed;
    EXPECT_EQ(voices[0].sample, r.g.audio.samples[2]) << c.speed;
    EXPECT_EQ(voices[0].rate, 8000) << c.speed;
    EXPECT_EQ(voices[0].volume, c.volume) << c.speed;
    EXPECT_EQ(voices[0].panning, 0) << c.speed;
  }
}

TEST(Tsekkaa, ABikeReversingIntoAWallIsPushedForward) {
  MatchRig r(2000, 2000, 60);
  r.wall(1200, 0, 100, 2000);
  Bike& b = r.g.bikes[0];
  r.place(0, 1154, 1000, 180);  // facing away, backing in
  b.speed = -100;
  tsekkaa(r.g, 0);
  const double s = -100 + 100 * 25 / 60.0;
  EXPECT_DOUBLE_EQ(b.speed, s);
  EXPECT_DOUBLE_EQ(b.pushspeed, s);  // the speed is below the push of 0
  EXPECT_EQ(b.pushangle, 0);
  // A negative push along heading 0 points left, away from the wall.
  EXPECT_LT(std::cos(b.pushangle * 3.14159265358979 / 180) * b.pushspeed, 0);
}

TEST(Tsekkaa, ABikeDrivenIntoAWallNeverGetsThrough) {
  MatchRig r(2000, 2000, 60);
  r.wall(1200, 0, 100, 2000);
  r.place(0, 900, 1000, 0);
  r.place(1, 200, 200, 0);
  Bike& b = r.g.bikes[0];
  b.speed = b.prevspeed = 300;
  r.key(vk::Up, true);
  double far = 0;
  bool bounced = false;
  double lastx = b.x;
  for (int i = 0; i < 240; ++i) {
    r.frame();
    far = std::max(far, b.x);
    if (b.x < lastx - 1) bounced = true;
    lastx = b.x;
  }
  EXPECT_TRUE(bounced);
  EXPECT_GT(r.g.t.nparticle, 0);
  EXPECT_LT(far + 48, 1200 + 10);  // at most one frame's travel into the wall
}

TEST(Tsekkaa, BikesThatTouchPushEachOtherAlongTheirOwnHeadings) {
  MatchRig r(2000, 2000, 60);
  r.place(0, 1000, 1000, 0);
  r.place(1, 1030, 1000, 180);
  Bike& b0 = r.g.bikes[0];
  Bike& b1 = r.g.bikes[1];
  b0.speed = 200;
  b1.speed = 100;
  tsekkaa(r.g, 0);
  EXPECT_EQ(b1.pushangle, 0);
  EXPECT_DOUBLE_EQ(b1.pushspeed, 150);
  EXPECT_EQ(b0.pushspeed, 0);
  tsekkaa(r.g, 1);
  EXPECT_EQ(b0.pushangle, 180);
  EXPECT_DOUBLE_EQ(b0.pushspeed, 75);
  EXPECT_EQ(b0.speed, 200);  // nobody's own speed changes
  EXPECT_EQ(b1.speed, 100);
  // Apart, nothing happens.
  r.place(1, 1100, 1000, 180);
  b1.pushspeed = 0;
  tsekkaa(r.g, 0);
  EXPECT_EQ(b1.pushspeed, 0);
}

TEST(Tsekkaa, TwoBikesMeetingHeadOnSlowEachOtherDown) {
  MatchRig r(2000, 2000, 60);
  r.place(0, 1000, 1000, 0);
  r.place(1, 1120, 1000, 180);
  for (int p = 0; p < 2; ++p) r.g.bikes[p].speed = 200;
  r.key(vk::Up, true);
  r.key(vk::E, true);
  // Apart they close at about 400 px/s; touching, each is pushed back at
  // 0.75 of the other's speed, so they close at about a quarter of that.
  double gap = r.g.bikes[1].x - r.g.bikes[0].x, closing = 0;
  bool met = false;
  for (int i = 0; i < 30; ++i) {
    r.frame();
    const double now = r.g.bikes[1].x - r.g.bikes[0].x;
    if (met) closing = std::max(closing, gap - now);
    if (now < 40) met = true;  // the discs overlap
    gap = now;
  }
  ASSERT_TRUE(met);
  EXPECT_GT(r.g.bikes[0].pushspeed, 100);
  EXPECT_EQ(r.g.bikes[0].pushangle, 180);
  EXPECT_EQ(r.g.bikes[1].pushangle, 0);
  EXPECT_LT(closing * 60, 150);
}

// Sparse pictures at many offsets: the hit and its first touching pixel are
// what a plain scan of the overlap, row by row and column by column, finds,
// whether the pixel lies in a block of eight columns or among the last few.
TEST(CollisionTest, TheFirstTouchingPixelMatchesAPlainScanAtEveryOffset) {
  MatchRig r;
  auto a = picture(37, 21, kTransparent), b = picture(29, 33, kTransparent);
  uint32_t seed = 77;
  const auto sprinkle = [&](Surface& s, int per) {
    for (int y = 0; y < s.height(); ++y)
      for (int x = 0; x < s.width(); ++x) {
        seed = seed * 1103515245u + 12345u;
        if ((seed >> 16) % per == 0) s.setPixel(x, y, static_cast<uint16_t>(seed >> 8));
      }
  };
  sprinkle(*a, 9);
  sprinkle(*b, 23);
  int hits = 0;
  for (int yb = -32; yb <= 20; ++yb)
    for (int xb = -28; xb <= 36; ++xb) {
      bool want = false;
      int col = 0, row = 0;
      const int l = std::max(0, xb), t = std::max(0, yb), rr = std::min(37, xb + 29), bb = std::min(21, yb + 33);
      for (int y = t; y < bb && !want; ++y)
        for (int x = l; x < rr && !want; ++x)
          if (a->pixel(x, y) != kTransparent && b->pixel(x - xb, y - yb) != kTransparent) {
            want = true;
            col = x - l + 1;
            row = y - t + 1;
          }
      const Overlap o = CollisionTest(0, 0, *a, xb, yb, *b, true);
      ASSERT_EQ(o.hit, want) << xb << ", " << yb;
      if (!want) continue;
      ++hits;
      ASSERT_EQ(o.hitcol, col) << xb << ", " << yb;
      ASSERT_EQ(o.hitrow, row) << xb << ", " << yb;
    }
  EXPECT_GT(hits, 500);
}
