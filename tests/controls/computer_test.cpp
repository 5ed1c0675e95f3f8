// The computer rider: its grid marks houses blocked and streets free, its
// ways go round houses, it drives a route of gates on an open level and a
// race round a ring to the finish, it frees itself when stuck, it buys for
// the match type and gets ready in the shop, and it plays the same match
// the same way twice.
#include <gtest/gtest.h>

#include <cmath>

#include "controls/computer.h"
#include "controls/controls.h"
#include "controls/navgrid.h"
#include "draw/pixels.h"
#include "files/computerini.h"
#include "files/inifile.h"
#include "match/race.h"
#include "support/battle.h"
#include "support/gamedir.h"

namespace {

SurfacePtr openfield(int w, int h) {
  SurfacePtr s = createSurface(w, h);
  Erase(kTransparent, *s);
  return s;
}

void block(Surface& s, int x, int y, int w, int h) {
  for (int yy = y; yy < y + h; ++yy)
    for (int xx = x; xx < x + w; ++xx) s.setPixel(xx, yy, 0x4208);
}

bool freeat(const NavGrid& n, double x, double y) {
  const int32_t c = cellof(n, x, y);
  return n.free(c % n.cols, c / n.cols);
}

void drive(Battle& b, int p, Strength s) {
  b.g.ai.riders[p].on = true;
  b.g.ai.riders[p].strength = s;
  computermap(b.g);
}

}  // namespace

TEST(ComputerGrid, AHouseIsBlockedAStreetFreeAndTheBikeKeepsOffWalls) {
  SurfacePtr walls = openfield(640, 480);
  block(*walls, 256, 160, 128, 128);  // the house
  NavGrid n;
  buildgrid(n, *walls, 640, 480, 24);
  struct Case {
    double x, y;
    bool free;
    const char* what;
  } cases[] = {
      {320, 224, false, "inside the house"},
      {257, 161, false, "the house's corner pixel makes its cell solid"},
      {240, 224, false, "beside the wall: the bike's body would touch it"},
      {180, 224, true, "the street left of the house"},
      {320, 80, true, "the street above it"},
      {8, 240, false, "at the map's edge the body would stick out"},
      {600, 420, true, "an open corner of the map"},
  };
  for (const Case& c : cases) EXPECT_EQ(freeat(n, c.x, c.y), c.free) << c.what;
  EXPECT_TRUE(n.solid[cellof(n, 320, 224)]);
  EXPECT_FALSE(n.solid[cellof(n, 240, 224)]) << "near a wall is open to shots";
}

TEST(ComputerGrid, TheWayGoesRoundAHouseAndNoneLeadsIntoAWalledYard) {
  SurfacePtr walls = openfield(800, 600);
  block(*walls, 350, 100, 100, 400);  // a long house between the two ends
  // A yard walled all round at the bottom right.
  block(*walls, 560, 380, 200, 10);
  block(*walls, 560, 580, 200, 10);
  block(*walls, 560, 380, 10, 210);
  block(*walls, 750, 380, 10, 210);
  NavGrid n;
  buildgrid(n, *walls, 800, 600, 24);
  const int32_t from = cellof(n, 200, 300), to = cellof(n, 600, 300);
  ASSERT_FALSE(clearline(n, from, to)) << "the house stands between";
  const std::vector<int32_t> way = findpath(n, from, to);
  ASSERT_GE(way.size(), 2u);
  EXPECT_EQ(way.front(), from);
  EXPECT_EQ(way.back(), to);
  bool above = false, below = false;
  for (size_t i = 0; i < way.size(); ++i) {
    const int32_t c = way[i];
    ASSERT_TRUE(n.free(c % n.cols, c / n.cols)) << "cell " << i << " of the way is not free";
    if (i > 0) {
      const int dc = std::abs(c % n.cols - way[i - 1] % n.cols), dr = std::abs(c / n.cols - way[i - 1] / n.cols);
      ASSERT_LE(std::max(dc, dr), 1) << "the way jumps at cell " << i;
    }
    above = above || celly(n, c) < 100;
    below = below || celly(n, c) > 500;
  }
  EXPECT_TRUE(above || below) << "the way goes round the house's end";
  // The field agrees: downhill from the start reaches the target.
  const FlowField f = flowfield(n, {to});
  int32_t at = from;
  for (int i = 0; i < 400 && at != to; ++i) at = downhill(n, f, at);
  EXPECT_EQ(at, to);
  EXPECT_TRUE(findpath(n, from, cellof(n, 660, 485)).empty()) << "the yard cannot be reached";
  EXPECT_EQ(f.dist[cellof(n, 660, 485)], FlowField::unreached);
}

TEST(ComputerRider, DrivesTheRouteOfGatesOnAnOpenLevel) {
  Battle b("ai-route", {}, MatchType::kilpa);
  b.open();
  drive(b, 0, Strength::Normaali);
  b.place(1, 900, 900, 0);
  const Bike& bike = b.g.bikes[0];
  int gates = 0, last = bike.checkpoint;
  for (int f = 0; f < 60 * 60 && bike.laps < 2; ++f) {
    b.d.step();
    if (bike.checkpoint != last) ++gates;
    last = bike.checkpoint;
  }
  EXPECT_GE(bike.laps, 2) << "a whole lap within a minute; gates crossed " << gates;
  EXPECT_GE(gates, b.g.lvl.ngate);
}

TEST(ComputerRider, FinishesARaceRoundARing) {
  Battle b("ai-ring", {}, MatchType::kilpa);
  b.open();
  Game& g = b.g;
  b.ring(2);
  b.place(0, 152, 540, 270);
  b.place(1, 152, 700, 270);
  drive(b, 0, Strength::Vaikea);
  for (int f = 0; f < 60 * 120 && g.app.screenmode == ScreenMode::peli && g.war.winner < 0; ++f) b.d.step();
  EXPECT_EQ(g.bikes[0].laps, 3) << "two laps and the finish; at checkpoint " << g.bikes[0].checkpoint;
  EXPECT_EQ(g.war.winner, 0);
}

TEST(ComputerRider, AStuckBikeReversesOutAndGoesOn) {
  Battle b("ai-stuck", {}, MatchType::deathmatch);
  b.open();
  // A dead end 96 px wide, too narrow to turn in at speed, open only to the south, the bike in
  // it facing its end wall; the other rider far to the north beyond it.
  b.wall(432, 300, 136, 20);
  b.wall(432, 300, 20, 200);
  b.wall(548, 300, 20, 200);
  b.place(0, 472, 322, 270);
  b.place(1, 472, 40, 0);
  drive(b, 0, Strength::Normaali);
  bool reversed = false, out = false;
  double best = 1e9;
  for (int f = 0; f < 60 * 20; ++f) {
    b.d.step();
    const Bike& k = b.g.bikes[0];
    reversed = reversed || k.speed < -20;
    out = out || k.y + 28 > 500 || k.x + 28 < 432 || k.x + 28 > 568;
    best = std::min(best, std::hypot(k.x - 472, k.y - 40));
  }
  EXPECT_TRUE(reversed) << "it backed off the wall";
  EXPECT_TRUE(out) << "it left the dead end";
  EXPECT_LT(best, 250) << "and came round to the other rider";
}

TEST(ComputerRider, AWornRiderRidesToItsPitAndRepairsItsShareOfHealth) {
  // The threshold is a share of the bike's own maximum: a bike built up to
  // 200 goes for repair at the same share as one of 100, and stays till whole.
  struct Case {
    int maxhealth;
    double share;  // of the maximum it has left
    bool repairs;
  } cases[] = {{100, 0.3, true}, {200, 0.3, true}, {200, 0.6, false}, {100, 0.6, false}};
  for (const Case& c : cases) {
    Battle b("ai-repair");
    b.open();
    Game& g = b.g;
    const double px = g.lvl.pit0x[0] + 27, py = g.lvl.pit0y[0] + 27;
    // The bike across the map from its pit, the other rider beyond it, away from the pit.
    b.place(0, 500 - 28, 500 - 28, 0);
    b.place(1, 2 * 500 - px - 28 + (px < 500 ? 300 : -300), 2 * 500 - py - 28, 0);
    g.bikes[0].maxhealth = c.maxhealth;
    g.bikes[0].health = c.share * c.maxhealth;
    drive(b, 0, Strength::Normaali);
    bool inpit = false;
    double most = 0;
    for (int f = 0; f < 60 * 40 && g.app.screenmode == ScreenMode::peli; ++f) {
      g.bikes[1].health = g.bikes[1].maxhealth;  // the other lives on, so the match goes on
      b.d.step();
      inpit = inpit || g.bikes[0].inpit;
      most = std::max(most, g.bikes[0].health);
    }
    const std::string what = std::to_string(c.maxhealth) + " at " + std::to_string(c.share);
    EXPECT_EQ(inpit, c.repairs) << what << ": in its pit";
    if (c.repairs) {
      EXPECT_GE(most, c.maxhealth - 1) << what << ": repaired whole";
    }
  }
}

TEST(ComputerRider, WedgedNoseFirstItBacksOutTurningTowardItsWay) {
  // A wall across the bike's way with a notch in it that the bike's nose
  // went into: it cannot turn there and must back out. Its way is round the
  // wall's left end (the other rider beyond, up and to the left); the right
  // end is far. Backing out it must turn its nose toward the way, then
  // pass by the left end.
  Battle b("ai-wedged", {}, MatchType::deathmatch);
  b.open();
  Game& g = b.g;
  b.wall(380, 250, 500, 54);
  b.wall(412, 264, 36, 40, kTransparent);  // the notch, open below
  b.place(0, 430 - 28, 292 - 28, 270);     // its nose in the notch, 50 px from the wall's left end
  b.place(1, 150, 40, 0);
  drive(b, 0, Strength::Normaali);
  bool backedout = false, leftend = false, rightside = false;
  for (int f = 0; f < 60 * 15; ++f) {
    g.bikes[1].health = g.bikes[1].maxhealth;  // the other lives on: its way stays his
    b.d.step();
    const Bike& k = g.bikes[0];
    backedout = backedout || (k.speed < -20 && k.y + 28 > 330 && std::fabs(k.x + 28 - 430) < 20);
    leftend = leftend || (k.y + 28 < 250 && k.x + 28 < 380);
    rightside = rightside || k.x + 28 > 880;
  }
  EXPECT_TRUE(backedout) << "it backed straight out of the notch, the way it came in";
  EXPECT_TRUE(leftend) << "then went round the wall's left end";
  EXPECT_FALSE(rightside) << "not the long way round";
}

TEST(ComputerRider, BuysForTheMatchTypeAndGetsReady) {
  struct Case {
    MatchType type;
    int item;  // one it must have bought
  } cases[] = {{MatchType::kilpa, 6}, {MatchType::deathmatch, 2}, {MatchType::teurastus, 2}};
  for (const Case& c : cases) {
    TempGameDir dir(std::string("ai-shop-") + std::string(name(c.type)));
    InDirectory in(dir.dir);
    HeadlessDriver d(HeadlessOptions{60, 3, "", {}});
    d.start();
    Game& g = d.game();
    for (int p = 0; p < 2; ++p) g.ai.riders[p].on = true;
    WarOrder o{c.type, {"kortteli"}, {}, true};
    ASSERT_TRUE(d.startWar(o));
    ASSERT_EQ(g.app.screenmode, ScreenMode::viritys);
    const int32_t money = g.bikes[0].money;
    for (int f = 0; f < 60 * 60 && g.app.screenmode == ScreenMode::viritys; ++f) d.step();
    EXPECT_EQ(g.app.screenmode, ScreenMode::peli) << c.type << ": both got ready and the match began";
    EXPECT_GT(g.weapons[c.item].stock[0], 0) << c.type;
    EXPECT_LT(g.bikes[0].money, money) << c.type;
  }
}

TEST(ComputerRider, PlaysTheSameMatchTheSameWayTwice) {
  const auto run = [](const char* tag) {
    Battle b(tag);
    drive(b, 0, Strength::Vaikea);
    drive(b, 1, Strength::Helppo);
    for (int f = 0; f < 60 * 20; ++f) b.d.step();
    return stateJson(b.g);
  };
  EXPECT_EQ(run("ai-same-a"), run("ai-same-b"));
}

TEST(ComputerRider, APersonsKeysDoNotDriveAComputerBike) {
  Battle b("ai-keys");
  b.open();
  drive(b, 0, Strength::Normaali);
  b.place(0, 500, 500, 0);
  b.place(1, 500, 500 + 300, 0);
  b.g.ai.riders[0].held = {};
  b.d.platform().keys[b.g.ctl.keys[0][0]] = true;  // player 0's steer left
  EXPECT_FALSE(controlheld(b.g, 0, Control::Left));
  b.g.ai.riders[0].on = false;
  EXPECT_TRUE(controlheld(b.g, 0, Control::Left)) << "a person's bike answers to the key";
}

TEST(ComputerSettings, TheRidersComeBackFromTheSettingsFileAndBadWordsKeepDefaults) {
  ComputerState c;
  c.riders[1].on = true;
  c.riders[1].strength = Strength::Vaikea;
  IniFile ini = IniFile::parse("[muut]\r\njenginum=1\r\n");
  writecomputer(c, ini);
  const std::string text = ini.text();
  EXPECT_NE(text.find("pelaaja1=tietokone"), std::string::npos) << text;
  EXPECT_NE(text.find("taso1=vaikea"), std::string::npos) << text;
  EXPECT_EQ(text.find("pelaaja0"), std::string::npos) << "a person at the default writes no line";
  ComputerState back;
  readcomputer(back, IniFile::parse(text), "zarvo.INI");
  EXPECT_FALSE(back.riders[0].on);
  EXPECT_TRUE(back.riders[1].on);
  EXPECT_EQ(back.riders[1].strength, Strength::Vaikea);
  ComputerState odd;
  readcomputer(odd, IniFile::parse("[tietokone]\r\npelaaja0=robotti\r\ntaso0=mahdoton\r\n"), "zarvo.INI");
  EXPECT_FALSE(odd.riders[0].on);
  EXPECT_EQ(odd.riders[0].strength, Strength::Normaali);
}
