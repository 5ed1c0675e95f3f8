// The computer rider in a race: each strength laps a ring quicker than the
// one below it on the same bike, the nitro goes once and only on the last
// lap where it costs at most 10 health, only a gun is fired at the other,
// and through the finish it parks in its pit.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "controls/computer.h"
#include "match/race.h"
#include "state/game.h"
#include "support/battle.h"

namespace {

// A ring of road 160 px wide round a block, four gates, bike 0 on the
// start line, bike 1 out of the way beyond the ring; the race `laps` long.
void ring(Battle& b, int laps) {
  b.open();
  b.ring(laps);
  for (int p = 0; p < 2; ++p) b.g.bikes[p].maxspeed = 310;  // a tuned engine, as a war's later races have
  b.place(0, 152, 540, 270);
  b.place(1, 1300, 1100, 0);
}

void drive(Battle& b, int p, Strength s) {
  b.g.ai.riders[p].on = true;
  b.g.ai.riders[p].strength = s;
  computermap(b.g);
}

// Seconds the rider on bike 0 takes to finish a race of two laps alone.
double racetime(Strength s) {
  Battle b("ai-racetime", {}, MatchType::kilpa);
  ring(b, 2);
  drive(b, 0, s);
  Game& g = b.g;
  int f = 0;
  for (; f < 60 * 120 && g.bikes[0].laps < 3; ++f) b.d.step();
  return f / 60.0;
}

}  // namespace

TEST(ComputerRace, EachStrengthLapsQuickerThanTheOneBelowOnTheSameBike) {
  const double helppo = racetime(Strength::Helppo);
  const double normaali = racetime(Strength::Normaali);
  const double vaikea = racetime(Strength::Vaikea);
  ASSERT_LT(helppo, 110) << "helppo finished";
  // A race between two riders a few per cent apart is decided by the
  // pace, not by the luck of the start.
  EXPECT_LT(normaali, helppo * 0.97) << "normaali " << normaali << " s, helppo " << helppo << " s";
  EXPECT_LT(vaikea, normaali * 0.97) << "vaikea " << vaikea << " s, normaali " << normaali << " s";
}

TEST(ComputerRace, NitroOnlyOnceOnTheLastLapAndNeverMoreThanTenHealth) {
  // Three laps of long straights. "vaikea" with one unit uses it once, on
  // the last lap; with two units (20 health a use) and "normaali" never.
  struct Case {
    Strength s;
    int units;
    int uses;
  } cases[] = {{Strength::Vaikea, 1, 1}, {Strength::Vaikea, 2, 0}, {Strength::Normaali, 1, 0}};
  for (const Case& c : cases) {
    Battle b("ai-racenitro", {{0, item::nitrobensa, c.units}}, MatchType::kilpa);
    ring(b, 3);
    drive(b, 0, c.s);
    Game& g = b.g;
    const double start = g.weapons[item::nitrobensa].ammo[0];
    double was = start;
    int uses = 0, early = 0;
    for (int f = 0; f < 60 * 150 && g.bikes[0].laps < 4; ++f) {
      b.d.step();
      const double now = g.weapons[item::nitrobensa].ammo[0];
      if (now < was - 0.5) {
        ++uses;
        if (g.bikes[0].laps != 3) ++early;
      }
      was = now;
    }
    const std::string what = std::string(strengthname(c.s)) + " with " + std::to_string(c.units);
    EXPECT_EQ(g.bikes[0].laps, 4) << what << ": it finished";
    EXPECT_EQ(uses, c.uses) << what << ": nitros used";
    EXPECT_EQ(early, 0) << what << ": none before the last lap";
    EXPECT_GE(g.bikes[0].health, g.bikes[0].maxhealth - 10.5) << what << ": at most 10 health spent";
  }
}

TEST(ComputerRace, OnlyAGunIsFiredAtTheRiderAheadNeverTheNitroOrAMine) {
  // The other stands on the road right ahead, the nitro in hand on the
  // last lap with a mine owned too: a gun is brought up and fired at him.
  for (Strength s : {Strength::Normaali, Strength::Vaikea}) {
    Battle b("ai-racegun", {{0, item::nitrobensa, 1}, {0, item::amiina, 1}}, MatchType::kilpa);
    ring(b, 1);
    Game& g = b.g;
    g.bikes[0].laps = 1;
    b.place(1, 152, 300, 90);
    g.bikes[0].weapon = item::nitrobensa;
    g.bikes[0].reload = 200;  // its trigger ready: whatever it holds fire on goes off
    drive(b, 0, s);
    const double nitro = g.weapons[item::nitrobensa].ammo[0], mine = g.weapons[item::amiina].ammo[0];
    double dealt = 0;
    for (int f = 0; f < 60 * 2; ++f) {
      const double before = g.bikes[1].health;
      b.d.step();
      dealt += std::max(0.0, before - g.bikes[1].health);
      g.bikes[1].health = g.bikes[1].maxhealth;
    }
    const std::string what = strengthname(s);
    EXPECT_EQ(g.weapons[item::nitrobensa].ammo[0], nitro) << what << ": no nitro fired into his back";
    EXPECT_EQ(g.weapons[item::amiina].ammo[0], mine) << what << ": no mine laid";
    EXPECT_GT(dealt, 5) << what << ": its gun hit him";
  }
}

TEST(ComputerRace, ThroughTheFinishItParksInItsPit) {
  // A race of one lap, the other rider idle: once through the finish it
  // rides to the pit on the ring's bottom road and stands there.
  for (Strength s : {Strength::Helppo, Strength::Normaali, Strength::Vaikea}) {
    Battle b("ai-racepark", {}, MatchType::kilpa);
    ring(b, 1);
    Game& g = b.g;
    LevelState& lv = g.lvl;
    lv.npit0 = lv.npit1 = 1;
    lv.pit0x[0] = lv.pit1x[0] = 620;
    lv.pit0y[0] = lv.pit1y[0] = 795;
    drive(b, 0, s);
    int f = 0;
    for (; f < 60 * 90 && g.bikes[0].laps < 2; ++f) b.d.step();
    const std::string what = strengthname(s);
    ASSERT_EQ(g.bikes[0].laps, 2) << what << ": it finished";
    int parked = 0;
    for (int k = 0; k < 60 * 25; ++k) {
      b.d.step();
      parked = g.bikes[0].inpit ? parked + 1 : 0;
    }
    EXPECT_GT(parked, 60 * 3) << what << ": standing in its pit at the end, at " << g.bikes[0].x + 28 << ","
                              << g.bikes[0].y + 28;
    EXPECT_LT(std::fabs(g.bikes[0].speed), 30) << what;
  }
}
