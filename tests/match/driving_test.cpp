// Driving: the turn rate, the four controls, the movement step with its
// friction, knock-back and skid marks, at several frame rates.
#include <gtest/gtest.h>

#include <cmath>

#include "match/driving.h"
#include "platform/keys.h"
#include "support/match_rig.h"

namespace {

double turned(double from, double to) {  // clockwise change, -180 .. 180
  double d = std::fmod(to - from + 540.0, 360.0) - 180.0;
  return d;
}

}  // namespace

TEST(Driving, ABikeAtRestWithNoControlCreepsInSpeedButNeverMoves) {
  for (int fps : {60, 100, 144}) {
    MatchRig r(2000, 2000, fps);
    const Bike& b = r.g.bikes[0];
    const double x = b.x, y = b.y;
    for (int i = 0; i < 50; ++i) {
      r.frame();
      const double s = b.speed;
      EXPECT_TRUE(std::fabs(s) < 1e-9 || std::fabs(s - 60.0 / fps) < 1e-9) << fps << ": " << s;
    }
    EXPECT_EQ(b.x, x);
    EXPECT_EQ(b.y, y);
  }
}

TEST(Driving, AcceleratingFromRestMovesOnlyAbove2000OverFpsAndLeavesSkidMarks) {
  MatchRig r(2000, 2000, 60);
  const Bike& b = r.g.bikes[0];
  const double x0 = b.x;
  r.key(vk::Up, true);
  // Each frame adds 100/60 px/s (after the first frame's creep of 1); the
  // bike stays put until the speed passes 33.3 px/s, after 20 frames of
  // throttle.
  r.frames(20);
  EXPECT_EQ(b.x, x0);
  EXPECT_NEAR(b.speed, 1 + 20 * 100.0 / 60, 1e-9);
  r.frames(3);
  EXPECT_GT(b.x, x0);
  // The speed still changes by more than 1 every frame, so a mark lies
  // behind the centre: the ground there is darker than the rest.
  const Surface& ground = *r.g.a.s_ground;
  const int mx = static_cast<int>(std::lround(b.x)) + 27 - 3, my = static_cast<int>(std::lround(b.y)) + 27;
  EXPECT_LT(ground.pixel(mx, my), MatchRig::kGround);
  EXPECT_EQ(ground.pixel(10, 10), MatchRig::kGround);
}

// Each braking frame rounds the speed to whole px/s: from a whole speed the
// brake takes 3 (not 3.33) and the friction 1, so at exactly 60 frames a
// second 300 px/s are gone after 75 frames, 1.25 s.
TEST(Driving, BrakingFrom300At60FpsStopsAfter1_25sThenHoversBelowMinus50) {
  MatchRig r(4000, 2000, 60);
  Bike& b = r.g.bikes[0];
  r.place(0, 3000, 1000, 180);  // heading left, plenty of room both ways
  b.speed = b.prevspeed = 300;
  r.key(vk::Down, true);
  int frames = 0;
  while (b.speed > 0 && frames < 600) {
    r.frame();
    ++frames;
  }
  EXPECT_EQ(frames, 75);
  const double xstop = b.x;
  double lo = 0, hi = -1000;
  for (int i = 0; i < 180; ++i) {
    r.frame();
    if (i >= 60) {
      lo = std::min(lo, b.speed);
      hi = std::max(hi, b.speed);
    }
  }
  EXPECT_GE(lo, -54);
  EXPECT_LE(hi, -49);
  EXPECT_GT(b.x, xstop + 100);  // reversing: backwards along a left heading
}

TEST(Driving, TurnRateFollowsTheSpeedChangeAndVanishesWhenItRoundsToZero) {
  struct Case {
    int fps;
    double speed, dspeed, expected;
  } cases[] = {
      {60, 100, 100.0 / 60, 200},   // full throttle
      {60, 230, 76.0 / 60, 152},    // top speed
      {100, 100, -2, 150},          // braking hard
      {60, 30, 100.0 / 60, 0},      // too slow: below 2500 / fps
      {200, 100, 0.5, 0},           // rounds to 0 (ties to even)
      {144, 100, 100.0 / 144, 200}, // still 1 after rounding
  };
  for (const Case& c : cases) {
    MatchRig r(2000, 2000, c.fps);
    Bike& b = r.g.bikes[0];
    b.speed = c.speed;
    b.dspeed = c.dspeed;
    setturnrate(r.g, 0);
    EXPECT_NEAR(b.turnrate, c.expected, 1e-9) << c.fps << " fps, dspeed " << c.dspeed;
  }
}

TEST(Driving, TopSpeedSteeringIs152DegreesASecondAtEveryRateBelow152) {
  for (int fps : {60, 100, 144}) {
    MatchRig r(2000, 2000, fps);  // the bike circles
    Bike& b = r.g.bikes[0];
    b.speed = b.prevspeed = 240;
    r.key(vk::Up, true);
    r.key(vk::Right, true);
    r.frame();  // the speed change of a frame at top speed sets the rate
    const double a0 = b.angle;
    double total = 0, last = a0;
    for (int i = 0; i < fps; ++i) {
      r.frame();
      total += turned(last, b.angle);
      last = b.angle;
    }
    EXPECT_NEAR(total, 152, 2) << fps << " fps";
  }
}

TEST(Driving, AcceleratingTurnDoesNotDependOnTheFrameRate) {
  double result[3];
  int k = 0;
  for (int fps : {60, 100, 144}) {
    MatchRig r(2000, 2000, fps);  // the bike circles
    Bike& b = r.g.bikes[0];
    b.speed = b.prevspeed = 100;
    b.dspeed = 100.0 / fps;
    r.key(vk::Up, true);
    r.key(vk::Right, true);
    double total = 0, last = b.angle;
    for (int i = 0; i < fps / 2; ++i) {
      r.frame();
      total += turned(last, b.angle);
      last = b.angle;
    }
    result[k++] = total;
  }
  // About 190 degrees a second (the steering drag takes a little from the
  // speed change) for half a second, alike at every rate.
  for (double t : result) EXPECT_NEAR(t, 94, 5);
  EXPECT_NEAR(result[0], result[2], 3);
}

TEST(Driving, ControlsActOnTheHeadingBySpeedDirection) {
  struct Case {
    const char* what;
    double speed;
    Controls c;
    double turn;   // expected heading change, in units of turnrate / fps
    int drags;     // times the steering drag applies
  } cases[] = {
      {"left forward", 100, {true, false, false, false}, -1, 1},
      {"right forward", 100, {false, true, false, false}, 1, 1},
      {"left reversing", -100, {true, false, false, false}, 1, 1},
      {"right reversing", -100, {false, true, false, false}, -1, 1},
      {"both cancel", 100, {true, true, false, false}, 0, 2},
      {"nearly still", 0.5, {true, false, false, false}, 0, 1},
      {"nearly still back", -1, {false, true, false, false}, 0, 1},
  };
  for (const Case& c : cases) {
    MatchRig r;
    Bike& b = r.g.bikes[0];
    b.angle = 100;
    b.speed = c.speed;
    b.turnrate = 150;
    drive(r.g, 0, c.c);
    EXPECT_NEAR(b.angle, 100 + c.turn * 150 / 60.0, 1e-9) << c.what;
    double s = c.speed;
    for (int i = 0; i < c.drags; ++i) s -= s * 0.05 / 60;
    EXPECT_NEAR(b.speed, s, 1e-9) << c.what;
  }
}

TEST(Driving, SteeringWrapsTheHeadingAtBothEnds) {
  MatchRig r;
  Bike& b = r.g.bikes[0];
  b.speed = 100;
  b.turnrate = 150;
  b.angle = 1;  // 1 - 2.5 = -1.5: at most -1 becomes 359
  drive(r.g, 0, {true, false, false, false});
  EXPECT_EQ(b.angle, 359);
  b.angle = 358;  // 360.5 becomes 0
  drive(r.g, 0, {false, true, false, false});
  EXPECT_EQ(b.angle, 0);
  b.angle = 0.5;  // -2: also 359
  drive(r.g, 0, {true, false, false, false});
  EXPECT_EQ(b.angle, 359);
}

TEST(Driving, ControlsWaitHalfASecondAfterTheStartAndADeadBikeIgnoresThem) {
  MatchRig r(2000, 2000, 100);
  Bike& b = r.g.bikes[0];
  r.g.war.starttick = r.plat.now;
  r.key(vk::Up, true);
  r.frames(49);  // 490 ms
  EXPECT_LT(b.speed, 1);
  r.frames(2);  // from 500 ms on the throttle counts
  EXPECT_GT(b.speed, 1);
  EXPECT_TRUE(b.throttle);

  MatchRig d(2000, 2000, 100);
  d.g.dead[0] = true;
  d.g.bikes[0].throttle = true;
  d.key(vk::Up, true);
  d.key(vk::Left, true);
  d.frames(30);
  EXPECT_LT(d.g.bikes[0].speed, 1);
  EXPECT_EQ(d.g.bikes[0].angle, 0);
  EXPECT_FALSE(d.g.bikes[0].throttle);  // cleared even for the dead
}

TEST(Driving, PlayerOneDrivesWithTheLetterKeys) {
  MatchRig r(2000, 2000, 100);
  r.key(vk::E, true);
  r.frames(10);
  EXPECT_NEAR(r.g.bikes[1].speed, 0.6 + 10.0, 1e-9);  // the first frame's creep, then 1 a frame
  EXPECT_LT(r.g.bikes[0].speed, 1);
  r.key(vk::E, false);
  r.key(vk::D, true);
  r.frame();
  EXPECT_EQ(r.g.bikes[1].speed, 9);  // Round(10.6 - 2)
}

TEST(Movement, KnockBackCarriesTheBikeAndDiesAway) {
  MatchRig r(2000, 2000, 60);
  Bike& b = r.g.bikes[0];
  b.pushangle = 90;
  b.pushspeed = 500;
  const double y0 = b.y;
  ajamopo(r.g, 0);
  EXPECT_NEAR(b.y - y0, 500.0 / 60, 1e-9);
  EXPECT_EQ(b.pushspeed, 417);  // Round(500 - 500 * 10 / 60)
  b.pushspeed = 13;             // 800 div 60 = 13: gone
  ajamopo(r.g, 0);
  EXPECT_EQ(b.pushspeed, 0);
}

TEST(Movement, AtVeryLowFrameRatesKnockBackStopsInsteadOfSwingingWider) {
  MatchRig r(2000, 2000, 4);
  Bike& b = r.g.bikes[0];
  b.pushangle = 0;
  b.pushspeed = 300;  // one step of 10 / 4 would make it -450, then 675 ...
  ajamopo(r.g, 0);
  EXPECT_EQ(b.pushspeed, 0);
}

TEST(Movement, HeadingsAreBroughtIntoOneTurnAndTheBikeStaysNearTheMap) {
  MatchRig r(1000, 800, 60);
  Bike& b = r.g.bikes[0];
  b.angle = -10;
  b.pushangle = 370;
  b.x = -80;
  b.y = 900;
  ajamopo(r.g, 0);
  EXPECT_EQ(b.angle, 350);
  EXPECT_EQ(b.pushangle, 10);
  EXPECT_EQ(b.x, -50);
  EXPECT_EQ(b.y, 800 - 6);
  b.x = 1000;
  b.y = -51;
  ajamopo(r.g, 0);
  EXPECT_EQ(b.x, 1000 - 6);
  EXPECT_EQ(b.y, -50);
}

TEST(Movement, NearTopSpeedTheSpeedChangeIsHeldAt76OverFps) {
  MatchRig r(2000, 2000, 100);
  Bike& b = r.g.bikes[0];
  b.throttle = true;
  b.speed = 216;  // above 230 - 15.2
  b.prevspeed = 215;
  ajamopo(r.g, 0);
  EXPECT_NEAR(b.dspeed, 0.76, 1e-12);
  b.speed = 214;
  b.prevspeed = 213;
  ajamopo(r.g, 0);
  EXPECT_NEAR(b.dspeed, 1, 1e-12);
}
