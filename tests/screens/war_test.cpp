// The start of a war and of a match: money from the gangs' economy, the
// shop stock, the riders' values, the start places and headings in races
// and in the other match types, and the wind targets.
#include <gtest/gtest.h>

#include <memory>

#include "match/weapons/weapon.h"
#include "screens/war/war.h"
#include "state/game.h"
#include "support/fresh.h"

namespace {

struct Fresh : FreshGame {
  explicit Fresh(MatchType matchtype = MatchType::deathmatch) {
    fillweapons(g);
    g.app.matchtype = matchtype;
    g.bikes[0].gang = 0;
    g.bikes[1].gang = 1;
  }
};

constexpr int kEngine = 6;  // "moottori"

}  // namespace

TEST(Aloita, MoneyFollowsTheGangsEconomy) {
  struct Case {
    int32_t talous, rahat, money;
  };
  for (const Case c : {Case{-5, 100000, 50000}, Case{5, 100000, 150000}, Case{0, 100000, 100000},
                       Case{-3, 12345, 8642}, Case{3, 12345, 16048}}) {
    Fresh f;
    f.g.cfg.rahat = c.rahat;
    f.g.gangs[1].talous = c.talous;
    aloita(f.g);
    EXPECT_EQ(f.g.bikes[1].money, c.money) << c.talous << " " << c.rahat;
    EXPECT_EQ(f.g.bikes[0].money, c.rahat);
  }
}

TEST(Aloita, EmptiesTheShopButForOnePistolEachAndClearsTheWins) {
  Fresh f;
  Game& g = f.g;
  for (int w = 0; w <= 12; ++w) g.weapons[w].stock = {3, 4};
  for (Bike& b : g.bikes) {
    b.wins = 2;
    b.accel = 0;
    b.angle = 123;
    b.speed = 50;
    b.health = -3;
  }
  aloita(g);
  for (int w = 0; w <= 12; ++w)
    for (int p = 0; p < 2; ++p) EXPECT_EQ(g.weapons[w].stock[p], w == 1 ? 1 : 0) << w;
  for (const Bike& b : g.bikes) {
    EXPECT_EQ(b.wins, 0);
    EXPECT_EQ(b.accel, 100);
    EXPECT_EQ(b.angle, 0);
    EXPECT_EQ(b.speed, 0);
    EXPECT_EQ(b.health, 100);
  }
}

TEST(Alusta, ReadiesBothRidersFromTheirGangsAndTheirArms) {
  Fresh f;
  Game& g = f.g;
  g.gangs[0].kestoa = 3;
  g.gangs[0].nopeutta = -1;
  g.gangs[1].kestoa = -5;
  g.gangs[1].nopeutta = 5;
  g.weapons[kEngine].stock = {2, 10};
  g.weapons[0].stock = {1, 1};  // both were ready in the shop
  g.weapons[3].ammo = {0, 1};
  for (int p = 0; p < 2; ++p) {
    g.dead[p] = true;
    g.wreckpending[p] = false;
    Bike& b = g.bikes[p];
    b.laps = 3;
    b.checkpoint = 4;
    b.shake = 2;
    b.shakex = 1;
    b.shakey = -1;
    b.victims = 7;
    b.weapon = 5;
    b.speed = 200;
  }
  g.t.nproj = 9;
  g.t.npuff = 8;
  g.t.nparticle = 7;
  g.t.nesine = 6;
  g.t.esineet[3].x = 55;
  g.war.winner = 1;
  alusta(g);
  EXPECT_EQ(g.t.nproj, 0);
  EXPECT_EQ(g.t.npuff, 0);
  EXPECT_EQ(g.t.nparticle, 0);
  EXPECT_EQ(g.t.nesine, 0);
  EXPECT_EQ(g.t.esineet[3].x, 0);
  EXPECT_EQ(g.war.winner, -1);
  const int32_t maxhealth[] = {130, 50}, maxspeed[] = {238, 350};
  for (int p = 0; p < 2; ++p) {
    const Bike& b = g.bikes[p];
    EXPECT_EQ(b.maxhealth, maxhealth[p]) << p;
    EXPECT_EQ(b.health, maxhealth[p]) << p;
    EXPECT_EQ(b.maxspeed, maxspeed[p]) << p;
    EXPECT_EQ(b.speed, 0);
    EXPECT_EQ(b.laps, 0);
    EXPECT_EQ(b.checkpoint, 1);
    EXPECT_EQ(b.shake, 0);
    EXPECT_EQ(b.shakex, 0);
    EXPECT_EQ(b.shakey, 0);
    EXPECT_EQ(b.victims, 0);
    EXPECT_EQ(b.weapon, 1);
    EXPECT_FALSE(g.dead[p]);
    EXPECT_TRUE(g.wreckpending[p]);
    EXPECT_EQ(g.weapons[0].stock[p], 0);
    for (int w = 0; w <= 12; ++w)
      EXPECT_EQ(g.weapons[w].ammo[p], g.weapons[w].magazine) << w;
  }
}

namespace {

struct Place {
  double x, y, angle;
};

void raceline(Game& g, int x1, int y1, int x2, int y2) {
  g.lvl.ngate = 1;
  g.lvl.gates[1] = Gate{x1, y1, 0, 0, x2, y2, 1};
}

}  // namespace

// A start line drawn one way or the other: both riders beside its middle,
// on one side, 60 degrees apart as seen from it, facing across it.
TEST(Alusta, RaceRidersStandBesideTheMiddleOfTheStartLine) {
  struct Case {
    int x1, y1, x2, y2;
    Place p0, p1;
    int left, top;
  };
  const Case cases[] = {
      // Left to right: dy = 1, a = 0, below the line, facing up (-90).
      {100, 500, 300, 500, {185, 496, -90}, {155, 496, -90}, 100, 500},
      // Right to left: a = 180, above the line, facing down.
      {300, 500, 100, 500, {155, 444, 90}, {185, 444, 90}, 100, 500},
      // Top to bottom (dx = 1, a = atan(-200) + 180 = 90): left of the line,
      // facing right.
      {400, 100, 400, 300, {344, 185, 0}, {344, 155, 0}, 400, 100},
  };
  for (const Case& c : cases) {
    Fresh f(MatchType::kilpa);
    raceline(f.g, c.x1, c.y1, c.x2, c.y2);
    alusta(f.g);
    const Bike& b0 = f.g.bikes[0];
    const Bike& b1 = f.g.bikes[1];
    EXPECT_EQ(b0.x, c.p0.x) << c.x1;
    EXPECT_EQ(b0.y, c.p0.y) << c.x1;
    EXPECT_EQ(b0.angle, c.p0.angle) << c.x1;
    EXPECT_EQ(b1.x, c.p1.x) << c.x1;
    EXPECT_EQ(b1.y, c.p1.y) << c.x1;
    EXPECT_EQ(b1.angle, c.p1.angle) << c.x1;
    EXPECT_EQ(f.g.lvl.gates[1].left, c.left);
    EXPECT_EQ(f.g.lvl.gates[1].top, c.top);
  }
}

TEST(Alusta, OutsideRacesRidersStartInTheirPitsFacingEachOther) {
  struct Case {
    int pit0x, pit0y, pit1x, pit1y;
    double a0, a1;
  };
  const Case cases[] = {
      {400, 100, 400, 900, 90, 270},   // one above the other: same x gives dx = 1
      {400, 900, 400, 100, 270, 90},
      {100, 100, 900, 900, 45, 225},   // diagonal
      {900, 500, 100, 500, 180, 0},    // side by side: dy = 1
  };
  for (const Case& c : cases) {
    Fresh f(MatchType::deathmatch);
    LevelState& lv = f.g.lvl;
    lv.npit0 = 2;
    lv.pit0x[0] = c.pit0x;
    lv.pit0y[0] = c.pit0y;
    lv.pit0x[1] = 5;  // only the first pit counts
    lv.pit0y[1] = 5;
    lv.npit1 = 1;
    lv.pit1x[0] = c.pit1x;
    lv.pit1y[0] = c.pit1y;
    alusta(f.g);
    EXPECT_EQ(f.g.bikes[0].x, c.pit0x + 7);
    EXPECT_EQ(f.g.bikes[0].y, c.pit0y + 7);
    EXPECT_EQ(f.g.bikes[1].x, c.pit1x + 7);
    EXPECT_EQ(f.g.bikes[1].y, c.pit1y + 7);
    EXPECT_EQ(f.g.bikes[0].angle, c.a0) << c.pit0x << "," << c.pit0y;
    EXPECT_EQ(f.g.bikes[1].angle, c.a1) << c.pit0x << "," << c.pit0y;
  }
}

TEST(Alusta, ARiderWithoutAPitStartsAtTheMiddleOfTheMap) {
  Fresh f(MatchType::teurastus);
  LevelState& lv = f.g.lvl;
  lv.mapw = 1000;
  lv.maph = 600;
  lv.npit0 = 1;
  lv.pit0x[0] = 100;
  lv.pit0y[0] = 265;
  lv.npit1 = 0;
  lv.pit1x[0] = 77;  // stale, not a pit
  alusta(f.g);
  EXPECT_EQ(f.g.bikes[1].x, 472);  // its centre on the map's
  EXPECT_EQ(f.g.bikes[1].y, 272);
  EXPECT_EQ(f.g.bikes[0].angle, 0);  // dx = 107 - 472 < 0, dy = 0 -> 1: toward the middle
  EXPECT_EQ(f.g.bikes[1].angle, 180);
}

TEST(Alusta, ShiftsThePositionHistoryOnceAndDrawsNewWindTargets) {
  Fresh f(MatchType::deathmatch);
  Game& g = f.g;
  g.lvl.npit0 = g.lvl.npit1 = 1;
  g.lvl.pit0x[0] = 10;
  g.lvl.pit0y[0] = 20;
  g.lvl.pit1x[0] = 300;
  g.lvl.pit1y[0] = 20;
  Bike& b = g.bikes[0];
  b.prevx = 1;
  b.prevy = 2;
  b.x = 3;
  b.y = 4;
  g.t.wind.wind = 12;
  g.t.wind.winddir = 34;
  for (uint32_t seed : {1u, 2u, 3u, 99u}) {
    g.rng.seed = seed;
    alusta(g);
    EXPECT_GE(g.t.wind.windto, -300);
    EXPECT_LE(g.t.wind.windto, 299);
    EXPECT_GE(g.t.wind.winddirto, 0);
    EXPECT_LE(g.t.wind.winddirto, 359);
  }
  EXPECT_EQ(g.t.wind.wind, 12);
  EXPECT_EQ(g.t.wind.winddir, 34);
  EXPECT_EQ(b.x, 17);
  EXPECT_EQ(b.prevx, 17);
  EXPECT_EQ(b.prevy, 27);
  EXPECT_EQ(b.prevangle, b.angle);
  EXPECT_EQ(b.prevspeed, 0);
  // One shift per call: the history two frames back is the place of the
  // call before.
  EXPECT_EQ(b.oldx, 17);
  Fresh once(MatchType::deathmatch);
  once.g.lvl = g.lvl;
  once.g.bikes[0].prevx = 1;
  once.g.bikes[0].prevy = 2;
  alusta(once.g);
  EXPECT_EQ(once.g.bikes[0].oldx, 1);
  EXPECT_EQ(once.g.bikes[0].oldy, 2);
}
