// The status display over the views: the score line of a race or a
// slaughter, the time left, both riders' money, the selected weapon with its
// magazine, "ladataan" or stock, the weapon name after a change, and the
// durability and readiness bars, at their places in both display modes.
// Pictures of the display at full, half and empty bars are written to
// zarvo-status-shots in the temporary folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <tuple>

#include "app/startup.h"
#include "draw/font.h"
#include "draw/rotate.h"
#include "frontends/headless/headless.h"
#include "match/status.h"
#include "support/loaded.h"
#include "support/shots.h"

namespace fs = std::filesystem;

TEST(StatusTexts, TheTimeLeftReadsMinutesSecondsAndMilliseconds) {
  const std::pair<int64_t, const char*> cases[] = {
      {60000, "1-0-0"}, {59999, "0-59-999"}, {65030, "1-5-30"}, {0, "0-0-0"}, {123456, "2-3-456"}};
  for (const auto& [t, text] : cases) EXPECT_EQ(timetext(t), text) << t;
}

TEST(StatusTexts, TheBarsSlideByOneStepPerCent) {
  EXPECT_EQ(durabilityrow(150, 150), 100);
  EXPECT_EQ(durabilityrow(75, 150), 50);
  EXPECT_EQ(durabilityrow(0, 150), 0);
  EXPECT_EQ(durabilityrow(-20, 150), 0);
  EXPECT_EQ(durabilityrow(151.5, 150), 101);  // repaired past full
  // A pistol: 15 rounds, reload time 1, lataus 100: a full reload is 15.15.
  EXPECT_EQ(readinesscolumn(0, 15, 15, 1, 100), 0);
  EXPECT_EQ(readinesscolumn(0, 7.5, 15, 1, 100), 50);
  EXPECT_EQ(readinesscolumn(0, 0, 15, 1, 100), 100);
  EXPECT_EQ(readinesscolumn(15.15, 15, 15, 1, 100), 100);
  EXPECT_EQ(readinesscolumn(7.575, 15, 15, 1, 100), 50);
  EXPECT_EQ(readinesscolumn(1, 0, 15, 1, 100), 100);  // at 1 the reload counts as over
  EXPECT_EQ(readinesscolumn(0, 20, 15, 1, 100), 0);   // more than a magazine: not below 0
}

namespace {

constexpr int kPistol = 1, kSoldier = 4;

// A loaded game in one display mode, in a match whose state each test sets.
struct StatusGame : GameInFolder {
  StatusGame(const std::string& mode, const std::string& tag) : GameInFolder("status-" + tag, mode) {
    in.reset();
    g.app.screenmode = ScreenMode::peli;
    g.app.fps = 60;
    g.war.starttick = plat.now;
    g.cfg.loppuaika = 60000;
    g.cfg.lataus = 100;
    for (int p = 0; p < 2; ++p) {
      Bike& b = g.bikes[p];
      b.weapon = kPistol;
      b.maxhealth = 150;
      b.health = 150;
      b.money = 100000;
      g.weapons[kPistol].ammo[p] = 15;
    }
    g.app.viewrect = {Rect{0, 0, g.app.vieww, g.app.viewh}, Rect{0, 0, g.app.vieww, g.app.viewh}};
    g.bikes[0].x = g.bikes[1].x = 1000;  // names, if shown, out of the way
  }
};

// The display drawn onto a black screen.
SurfacePtr shown(Game& g) {
  fillColor(*g.display.back, 0);
  statusdisplay(g);
  SurfacePtr s = createSurface(g.display.back->width(), g.display.back->height());
  draw(*s, 0, 0, false, *g.display.back);
  return s;
}

// What is expected, laid out by hand at the places of the given mode.
struct Layout {
  int vieww, viewh, line, chr;
};

struct Expected {
  Game& g;
  SurfacePtr s;
  explicit Expected(Game& game) : g(game), s(createSurface(game.display.back->width(), game.display.back->height())) {
    fillColor(*s, 0);
  }
  void text(int x, int y, const std::string& t) { kirjota(g, x, y, t, *s, 0); }
  void picture(int x, int y, int icon) { draw(*s, x, y, true, *g.a.s_ttt[icon]); }
  void window(int x, int y, const Surface& bar, Rect r) { blitClip(*s, x, y, false, r, bar); }
  // Both riders' pistols with 15 rounds and their health and reload bars full.
  void freshpanels() {
    picture(330, 35, 2);
    picture(250, 35, 2);
    text(330, 35, "15");
    text(250, 35, "15");
    window(330, 25, *g.a.s_kesto, Rect{0, 100, 3, 200});
    window(308, 25, *g.a.s_kesto, Rect{0, 100, 3, 200});
    window(330, 25, *g.a.s_kesto2, Rect{0, 0, 100, 3});
    window(208, 25, *g.a.s_kesto2, Rect{0, 0, 100, 3});
  }
};

}  // namespace

// A slaughter at 640 x 480: kills, the clock at 60000 and 59999 ms left, a
// six-digit sum right-aligned from x = 560, pistols with full magazines.
TEST(Status, ASlaughterShowsKillsTimeMoneyAndArmsInPlace) {
  StatusGame s("dm640x480x8", "slaughter");
  Game& g = s.g;
  g.app.matchtype = MatchType::teurastus;
  g.bikes[1].victims = 3;
  g.bikes[0].victims = 12;
  g.bikes[0].money = 123456;
  g.bikes[1].money = 7;
  for (const auto& [elapsed, clock] : {std::pair{0u, "1-0-0"}, std::pair{1u, "0-59-999"}}) {
    s.plat.now = g.war.starttick + elapsed;
    const SurfacePtr got = shown(g);
    Expected e(g);
    e.text(320 - 14 - 2 - 3 * 10, 5, "3 * 12");
    e.text(270, 452, clock);
    e.text(0, 1, "7");
    e.text(560, 1, "123456");
    e.freshpanels();
    EXPECT_EQ(differing(*got, *e.s), 0) << clock;
  }
}

TEST(Status, ARaceShowsCompletedLapsAndADeathmatchNoScore) {
  struct Case {
    MatchType type;
    int32_t laps1, laps0;
    const char* score;
  };
  const Case cases[] = {{MatchType::kilpa, 0, 0, "0 - 0"}, {MatchType::kilpa, 1, 0, "0 - 0"}, {MatchType::kilpa, 3, 2, "2 - 1"},
                        {MatchType::deathmatch, 3, 2, ""}};
  StatusGame s("dm640x480x8", "race");
  Game& g = s.g;
  for (const Case& c : cases) {
    g.app.matchtype = c.type;
    g.bikes[1].laps = c.laps1;
    g.bikes[0].laps = c.laps0;
    const SurfacePtr got = shown(g);
    Expected e(g);
    if (*c.score) e.text(320 - 14 - 2 - 2 * 10, 5, c.score);
    e.text(0, 1, "100000");
    e.text(560, 1, "100000");
    e.freshpanels();
    EXPECT_EQ(differing(*got, *e.s), 0) << c.type << " " << c.score;
  }
}

// Player 1 is through; player 0 still rides his last lap, and his view (the
// right half) says why the race goes on; the winner's view shows nothing new.
TEST(Status, TheRiderStillRacingIsToldTheOtherHasFinished) {
  for (const char* mode : {"dm640x480x8", "dm320x240x8"}) {
    StatusGame s(mode, std::string("finished-") + mode);
    Game& g = s.g;
    g.app.matchtype = MatchType::kilpa;
    g.cfg.kierroksia = 2;
    g.bikes[1].laps = 3;
    g.bikes[0].laps = 2;
    g.war.winner = -1;
    const SurfacePtr before = shown(g);
    g.war.winner = 1;
    const SurfacePtr after = shown(g);
    const int w = g.app.vieww, h = g.app.viewh;
    int right = 0, left = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < 2 * w; ++x)
        if (before->pixel(x, y) != after->pixel(x, y)) (x >= w ? right : left) += 1;
    EXPECT_GT(right, 100) << mode;
    EXPECT_EQ(left, 0) << mode;
    // Once he is through too, the line goes.
    g.bikes[0].laps = 3;
    const SurfacePtr both = shown(g);
    g.war.winner = -1;
    EXPECT_EQ(differing(*both, *shown(g)), 0) << mode;
  }
}

// The next gate off a racer's view: a yellow arrow at the view's edge
// toward it (nothing in the other view, nothing with "osoitin" off or with
// the gate on the view).
TEST(Status, AnArrowAtTheViewsEdgePointsToTheNextGateOffIt) {
  for (const char* mode : {"dm640x480x8", "dm320x240x8"}) {
    StatusGame s(mode, std::string("pointer-") + mode);
    Game& g = s.g;
    const int w = g.app.vieww, h = g.app.viewh;
    g.app.matchtype = MatchType::kilpa;
    g.cfg.kierroksia = 2;
    g.lvl.ngate = 2;
    g.lvl.gates[1] = Gate{5000, 100, 0, 0, 5000, 200, 1};  // far right of both views, halfway down
    g.lvl.gates[2] = Gate{w / 2, h / 2 - 10, 0, 0, w / 2, h / 2 + 10, 2};  // in the middle of the views
    g.bikes[0].checkpoint = 1;
    g.bikes[1].checkpoint = 2;
    const auto yellow = [&](const Surface& sf, int x0, int x1) {
      int n = 0, minx = x1, maxy = -1, miny = h;
      for (int y = 0; y < h; ++y)
        for (int x = x0; x < x1; ++x)
          if (sf.pixel(x, y) == 0xFFE0) {
            ++n;
            minx = std::min(minx, x);
            miny = std::min(miny, y);
            maxy = std::max(maxy, y);
          }
      return std::tuple{n, minx, miny, maxy};
    };
    g.cfg.osoitin = true;
    const SurfacePtr on = shown(g);
    const auto [n0, x0, top0, bottom0] = yellow(*on, w, 2 * w);
    EXPECT_GT(n0, 10) << mode << ": player 0's arrow";
    EXPECT_GT(x0, w + w * 3 / 4) << mode << ": at the right edge of his view";
    EXPECT_LT(top0, h / 2) << mode;
    EXPECT_GT(bottom0, h / 8) << mode;
    EXPECT_EQ(std::get<0>(yellow(*on, 0, w)), 0) << mode << ": player 1's gate is on his view";
    g.cfg.osoitin = false;
    EXPECT_EQ(std::get<0>(yellow(*shown(g), 0, 2 * w)), 0) << mode << ": switched off";
  }
}

// Full, half and empty bars in both modes, "ladataan" while a magazine is
// refilled, the stock of a hired fighter, the weapon name at the bike.
TEST(Status, BarsFullHalfAndEmptyInBothModes) {
  const std::pair<const char*, Layout> modes[] = {{"dm640x480x8", {320, 480, 14, 10}},
                                                   {"dm320x240x8", {160, 240, 8, 5}}};
  for (const auto& [mode, l] : modes) {
    StatusGame s(mode, std::string("bars") + (l.vieww == 320 ? "640" : "320"));
    Game& g = s.g;
    g.app.matchtype = MatchType::deathmatch;
    struct Bars {
      const char* name;
      double health, ammo;
      int row, col;
    };
    for (const Bars& b : {Bars{"full", 150, 15, 100, 0}, Bars{"half", 75, 7.5, 50, 50},
                          Bars{"empty", 0, 0, 0, 100}}) {
      for (Bike& k : g.bikes) k.health = b.health;
      g.weapons[kPistol].ammo = {b.ammo, b.ammo};
      const SurfacePtr got = shown(g);
      const std::string rounds = std::to_string(rnd(b.ammo));  // 7.5 shows as 8
      Expected e(g);
      e.text(0, 1, "100000");
      e.text(2 * l.vieww - 8 * l.chr, 1, "100000");
      e.picture(l.vieww + 10, 35, 2);
      e.picture(l.vieww - 70, 35, 2);
      e.text(l.vieww + 10, 35, rounds);
      e.text(l.vieww - 70, 35, rounds);
      e.window(l.vieww + 10, 25, *g.a.s_kesto, Rect{0, b.row, 3, b.row + 100});
      e.window(l.vieww - 12, 25, *g.a.s_kesto, Rect{0, b.row, 3, b.row + 100});
      e.window(l.vieww + 10, 25, *g.a.s_kesto2, Rect{b.col, 0, b.col + 100, 3});
      e.window(l.vieww - 112, 25, *g.a.s_kesto2, Rect{b.col, 0, b.col + 100, 3});
      EXPECT_EQ(differing(*got, *e.s), 0) << mode << " " << b.name;
      // A picture over the street, for a look.
      SurfacePtr street = createSurface(got->width(), got->height());
      fillColor(*street, 0x4208);
      draw(*g.display.back, 0, 0, false, *street);
      statusdisplay(g);
      writeScreenshot(*g.display.back,
                      (shotdir("zarvo-status-shots") / (std::string(mode) + "-" + b.name + ".png")).string());
    }
    // Player 1 reloads his pistol, player 0 holds a hired fighter and has
    // just changed to it.
    g.weapons[kPistol].ammo = {15, 15};
    g.weapons[kPistol].reloading = {0, 7.575};
    g.weapons[kSoldier].stock = {2, 0};
    g.weapons[kSoldier].ammo = {100, 100};  // as every match starts
    g.bikes[0].weapon = kSoldier;
    g.bikes[0].nametimer = 100;
    g.bikes[0].x = 60;
    g.bikes[0].y = 100;
    g.bikes[1].health = 150;
    g.bikes[0].health = 150;
    const SurfacePtr got = shown(g);
    Expected e(g);
    e.text(0, 1, "100000");
    e.text(2 * l.vieww - 8 * l.chr, 1, "100000");
    e.picture(l.vieww + 10, 35, g.weapons[kSoldier].icon);
    e.picture(l.vieww - 70, 35, 2);
    e.text(l.vieww + 10, 35, "2");
    e.text(l.vieww - 8 * l.line, 35, "ladataan");
    e.text(60 + l.vieww, 100, "sotilas");
    e.window(l.vieww + 10, 25, *g.a.s_kesto, Rect{0, 100, 3, 200});
    e.window(l.vieww - 12, 25, *g.a.s_kesto, Rect{0, 100, 3, 200});
    e.window(l.vieww + 10, 25, *g.a.s_kesto2, Rect{0, 0, 100, 3});  // a fighter is no gun
    e.window(l.vieww - 112, 25, *g.a.s_kesto2, Rect{50, 0, 150, 3});
    EXPECT_EQ(differing(*got, *e.s), 0) << mode << " reload";
    fillColor(*g.display.back, 0x4208);
    statusdisplay(g);
    writeScreenshot(*g.display.back,
                    (shotdir("zarvo-status-shots") / (std::string(mode) + "-reload.png")).string());
    g.weapons[kPistol].reloading = {0, 0};
    g.weapons[kSoldier].stock = {0, 0};
  }
  std::printf("status pictures in %s\n", shotdir("zarvo-status-shots").string().c_str());
}

TEST(Status, TheShopBlinkRunsOnThroughTheMatch) {
  StatusGame s("dm640x480x8", "blink");
  Game& g = s.g;
  g.app.matchtype = MatchType::deathmatch;
  g.bikes[0].blinkphase = 14.9;
  statusdisplay(g);
  EXPECT_EQ(g.bikes[0].blinkphase, 0);
  statusdisplay(g);
  EXPECT_NEAR(g.bikes[0].blinkphase, 0.25, 1e-12);
  EXPECT_EQ(g.bikes[1].blinkphase, 0);
}
