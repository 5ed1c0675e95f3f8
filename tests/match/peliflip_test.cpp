// The game frame: the camera and the ground under it, the order of the
// bikes' steps, the weapon clocks, the engine sound values, and the pause
// window.
#include <gtest/gtest.h>

#include <cmath>

#include "app/frame.h"
#include "draw/rotate.h"
#include "match/engine.h"
#include "match/peliflip.h"
#include "platform/keys.h"
#include "support/match_rig.h"

TEST(Camera, AStillBikeIsCentredAndASteadyOneIsLedByHalfItsSpeed) {
  struct Case {
    int vieww, viewh;
    double lead;  // expected lead at 300 px/s
  } cases[] = {{320, 480, 150}, {160, 240, 75}};
  for (const Case& c : cases) {
    MatchRig r(2000, 2000, 100);
    r.g.app.vieww = c.vieww;
    r.g.app.viewh = c.viewh;
    r.place(0, 1000, 1000, 90);  // heading down the screen
    camerastep(r.g);
    const Rect& v = r.g.app.viewrect[0];
    EXPECT_EQ(v.left, 1000 + 28 - c.vieww / 2);
    EXPECT_EQ(v.top, 1000 + 28 - c.viewh / 2);
    EXPECT_EQ(v.right - v.left, c.vieww);
    EXPECT_EQ(v.bottom - v.top, c.viewh);
    // Held at 300 px/s (and in place) the smoothed speed catches up within
    // half a second.
    Bike& b = r.g.bikes[0];
    for (int i = 0; i < 50; ++i) {
      b.speed = 300;
      camerastep(r.g);
    }
    EXPECT_NEAR(b.leadspeed, 300, 3);
    EXPECT_NEAR(v.top - (1000 + 28 - c.viewh / 2), c.lead, 1.5) << c.vieww;
    EXPECT_EQ(v.left, 1000 + 28 - c.vieww / 2);
  }
}

TEST(Camera, AReversingBikeGetsNoLeadAndTheViewStopsAtTheMapEdge) {
  MatchRig r(2000, 1500, 100);
  Bike& b = r.g.bikes[0];
  r.place(0, 1000, 700, 0);
  for (int i = 0; i < 100; ++i) {
    b.speed = -200;
    camerastep(r.g);
  }
  EXPECT_EQ(r.g.app.viewrect[0].left, 1000 + 28 - 160);
  r.place(0, 1980, -40, 0);  // in the top-right corner
  b.leadspeed = 0;
  camerastep(r.g);
  EXPECT_EQ(r.g.app.viewrect[0].left, 2000 - 320);
  EXPECT_EQ(r.g.app.viewrect[0].top, 0);
  r.place(0, -40, 1480, 0);  // bottom-left
  camerastep(r.g);
  EXPECT_EQ(r.g.app.viewrect[0].left, 0);
  EXPECT_EQ(r.g.app.viewrect[0].bottom, 1500);
}

TEST(Camera, EachViewShowsTheGroundUnderItsWindowInItsOwnHalf) {
  MatchRig r(2000, 2000, 100);
  Surface& ground = *r.g.a.s_ground;
  r.place(0, 1500, 500, 0);
  r.place(1, 300, 1200, 0);
  camerastep(r.g);
  for (int v = 0; v < 2; ++v) {
    const Rect& w = r.g.app.viewrect[v];
    ground.setPixel(w.left + 7, w.top + 9, 0x1111 * (v + 1));
  }
  camerastep(r.g);
  EXPECT_EQ(r.g.display.back->pixel(320 + 7, 9), 0x1111);
  EXPECT_EQ(r.g.display.back->pixel(7, 9), 0x2222);
}

TEST(Camera, ShakeFadesAndOffsetsTheView) {
  MatchRig r(2000, 2000, 100);
  Bike& b = r.g.bikes[1];
  b.shake = 40;
  camerastep(r.g);
  EXPECT_NEAR(b.shake, 40 - 40 * 2 / 100.0, 1e-12);
  EXPECT_LE(std::abs(b.shakex), 20);
  EXPECT_LE(std::abs(b.shakey), 20);
  for (int i = 0; i < 500; ++i) camerastep(r.g);
  EXPECT_LT(b.shake, 0.01);
  EXPECT_EQ(b.shakex, 0);
}

// A shaking view keeps its ground in its own half: the left view's ground
// never spills over the right view, nor the right view's over the left.
TEST(Camera, AShakenViewsGroundStaysInItsOwnHalf) {
  MatchRig r(2000, 2000, 100);
  Surface& ground = *r.g.a.s_ground;
  // The left half of the map is one colour, the right half another.
  for (int y = 0; y < 2000; ++y)
    for (int x = 0; x < 2000; ++x) ground.setPixel(x, y, x < 1000 ? 0x1111 : 0x2222);
  r.place(0, 1500, 500, 0);  // view 0 (right half of the screen) over the map's right half
  r.place(1, 300, 1200, 0);  // view 1 (left half) over the map's left half
  int spills = 0, shaken = 0;
  for (int i = 0; i < 60; ++i) {
    fillColor(*r.g.display.back, 0);
    r.g.bikes[0].shake = r.g.bikes[1].shake = 40;
    camerastep(r.g);
    if (r.g.bikes[0].shakex < 0 || r.g.bikes[1].shakex > 0) ++shaken;
    for (int y = 0; y < 480; ++y) {
      for (int x = 0; x < 320; ++x) spills += r.g.display.back->pixel(x, y) == 0x2222;
      for (int x = 320; x < 640; ++x) spills += r.g.display.back->pixel(x, y) == 0x1111;
    }
  }
  EXPECT_GT(shaken, 10);  // the shake did push the views toward each other
  EXPECT_EQ(spills, 0);
}

TEST(GameFrame, TheBikesStepsRunInOrderWithTheirHistory) {
  MatchRig r(2000, 2000, 100);
  Bike& b = r.g.bikes[0];
  r.place(0, 1000, 1000, 0);
  b.speed = 100;
  b.nametimer = 100;
  camerastep(r.g);
  peliflip(r.g);
  // Two frames back, one frame back, now.
  EXPECT_EQ(b.oldx, 1000);
  EXPECT_EQ(b.prevx, 1000);
  EXPECT_NEAR(b.x, 1001, 1e-9);
  EXPECT_EQ(b.prevspeed, b.speed);
  EXPECT_EQ(b.prevangle, b.angle);
  EXPECT_EQ(b.nametimer, 99);  // 150 div 100
  peliflip(r.g);
  EXPECT_EQ(b.oldx, 1000);
  EXPECT_NEAR(b.prevx, 1001, 1e-9);
}

TEST(GameFrame, ReadinessRisesByFirerateDivFps) {
  struct Case {
    int fps, firerate, frames, expected;
  } cases[] = {
      {100, 300, 10, 30},
      {100, 300, 40, 102},  // stops rising once above 100
      {100, 99, 500, 0},    // slower than the frame rate: never ready
      {60, 700, 3, 33},
  };
  for (const Case& c : cases) {
    MatchRig r(2000, 2000, c.fps);
    r.g.weapons[1].firerate = c.firerate;
    for (int i = 0; i < c.frames; ++i) peliflip(r.g);
    EXPECT_EQ(r.g.bikes[0].reload, c.expected) << c.fps << " fps, firerate " << c.firerate;
  }
}

TEST(GameFrame, AReloadingWeaponShowsAFullMagazineUntilItsTimerRunsOut) {
  MatchRig r(2000, 2000, 100);
  Weapon& w = r.g.weapons[1];
  w.ammo[1] = 0;
  w.reloading[1] = 2;
  w.ammo[0] = 3;
  reloadclock(r.g);
  EXPECT_DOUBLE_EQ(w.reloading[1], 1.9);
  EXPECT_EQ(w.ammo[1], w.magazine);
  EXPECT_EQ(w.ammo[0], 3);  // not reloading: untouched
  for (int i = 0; i < 19; ++i) reloadclock(r.g);
  EXPECT_LE(w.reloading[1], 1e-9);
  w.ammo[1] = 4;
  reloadclock(r.g);
  EXPECT_EQ(w.ammo[1], 4);
}

TEST(Engine, RateAndVolumeFollowTheSpeed) {
  EXPECT_EQ(enginerate(0), 16000);
  EXPECT_EQ(enginevolume(0, 300), 50);
  EXPECT_EQ(enginerate(300), 31000);
  EXPECT_EQ(enginevolume(300, 300), 100);
  EXPECT_EQ(enginerate(-300), 31000);  // reversing sounds the same
  EXPECT_EQ(enginestartvolume(150, 300), 50);
  EXPECT_EQ(enginevolume(150, 0), 50);  // no top speed: no division by it
}

TEST(Pause, EscapePausesOnAWindowInsideEvenASmallMapAndEscapeResumes) {
  struct Case {
    int mapw, maph;
  } cases[] = {{3200, 3200}, {500, 400}, {640, 480}, {2000, 300}};
  for (const Case& c : cases) {
    MatchRig r(c.mapw, c.maph, 100);
    r.key(vk::Escape, true);
    r.frame();
    ASSERT_EQ(r.g.app.screenmode, ScreenMode::paussi);
    const Rect& rc = r.g.app.rc;
    EXPECT_GE(rc.left, 0);
    EXPECT_GE(rc.top, 0);
    EXPECT_LE(rc.right, c.mapw);
    EXPECT_LE(rc.bottom, c.maph);
    EXPECT_EQ(rc.width(), std::min(640, c.mapw));
    EXPECT_EQ(rc.height(), std::min(480, c.maph));
    // The paused frame copies that window of the ground, cut to the map.
    AppIdle(r.g);
    EXPECT_EQ(r.g.display.back->pixel(0, 0), MatchRig::kGround);
    r.frame();
    EXPECT_EQ(r.g.app.screenmode, ScreenMode::peli);
  }
}

TEST(Pause, PausedBikesStandStillAndTheKeyTimersGateTheKeys) {
  MatchRig r(2000, 2000, 100);
  r.timersHigh = false;
  Bike& b = r.g.bikes[0];
  b.speed = b.prevspeed = 200;
  r.g.app.anim1 = 150;  // enough for p to pause, not for Escape
  r.key(vk::Escape, true);
  r.frame();
  EXPECT_EQ(r.g.app.screenmode, ScreenMode::peli);
  r.key(vk::Escape, false);
  r.key(vk::P, true);
  r.frame();
  ASSERT_EQ(r.g.app.screenmode, ScreenMode::paussi);
  EXPECT_EQ(r.g.app.anim1, 0);
  const double x = b.x;
  r.g.app.anim1 = 150;  // leaving with p needs more than 200
  r.frames(5);
  EXPECT_EQ(r.g.app.screenmode, ScreenMode::paussi);
  EXPECT_EQ(b.x, x);
  r.g.app.anim1 = 201;
  r.frame();
  EXPECT_EQ(r.g.app.screenmode, ScreenMode::peli);
}

TEST(Pause, F10LeavesTheWarForTheMainMenu) {
  MatchRig r(2000, 2000, 100);
  r.key(vk::Escape, true);
  r.frame();
  r.key(vk::Escape, false);
  ASSERT_EQ(r.g.app.screenmode, ScreenMode::paussi);
  r.key(vk::F10, true);
  r.frame();
  EXPECT_EQ(r.g.app.screenmode, ScreenMode::menu);
  EXPECT_EQ(r.g.app.menupage, MenuPage::pää);
}

TEST(MatchKeys, NextWeaponSkipsWhatTheRiderCannotUse) {
  MatchRig r;
  WeaponTable& w = r.g.weapons;
  for (int i = 0; i <= 12; ++i) {
    w[i].stock = {0, 0};
    w[i].ammo = {0, 0};
  }
  Bike& b = r.g.bikes[0];
  b.weapon = 1;
  auto press = [&] {
    r.key(vk::Return, true);
    r.frame();
    r.key(vk::Return, false);
  };
  press();
  EXPECT_EQ(b.weapon, 1);  // nothing usable: the selection stays
  EXPECT_EQ(b.nametimer, 100);
  w[1].stock[0] = 1;
  w[1].ammo[0] = 15;
  w[4].stock[0] = 2;  // owned but empty
  w[7].stock[0] = 1;
  w[7].ammo[0] = 0.5;
  press();
  EXPECT_EQ(b.weapon, 7);
  press();
  EXPECT_EQ(b.weapon, 1);  // past 12 back round to the pistol
  // Tuning and "valmis" are never selected, whatever their stock.
  for (int i = 0; i <= 12; ++i)
    if (w[i].category == Category::viritys || w[i].category == Category::loppu) {
      w[i].stock[0] = 5;
      w[i].ammo[0] = 5;
    }
  press();
  EXPECT_EQ(b.weapon, 7);
  // Player 1 steps with the section key, and a dead rider cannot.
  r.g.dead[1] = true;
  r.g.bikes[1].weapon = 1;
  w[3].stock[1] = 1;
  w[3].ammo[1] = 1;
  r.key(vk::Section, true);
  r.frame();
  EXPECT_EQ(r.g.bikes[1].weapon, 1);
  r.g.dead[1] = false;
  r.frame();
  EXPECT_EQ(r.g.bikes[1].weapon, 3);
}
