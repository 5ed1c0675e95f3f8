// The computer rider in a fight: it fires only a gun at the other (never
// its nitro or a mine, which cost it health or are wasted), inside its
// range it turns onto him without closing on his nose, and in a slaughter
// it fights back a rival who fires on it, and leaves a pedestrian it cannot
// come at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "controls/computer.h"
#include "state/game.h"
#include "support/battle.h"

namespace {

void drive(Battle& b, int p, Strength s) {
  b.g.ai.riders[p].on = true;
  b.g.ai.riders[p].strength = s;
  computermap(b.g);
}

double gap(const Game& g) { return std::hypot(g.bikes[0].x - g.bikes[1].x, g.bikes[0].y - g.bikes[1].y); }

}  // namespace

TEST(ComputerFight, FiresOnlyAGunAtTheOtherNeverItsNitroOrAMine) {
  // The mine in hand, the other standing right ahead in range: the way to
  // a gun passes the nitro, which it must not fire on the way. Each nitro
  // fired costs 10 health.
  for (Strength s : {Strength::Helppo, Strength::Normaali, Strength::Vaikea}) {
    Battle b("ai-nitro", {{0, 8, 1}, {0, 9, 2}});
    b.open();
    Game& g = b.g;
    b.place(0, 300, 400, 0);
    b.place(1, 500, 400, 180);
    g.bikes[0].weapon = 8;
    g.bikes[0].reload = 200;  // its trigger ready: whatever it holds fire on goes off
    drive(b, 0, s);
    const double nitro = g.weapons[9].ammo[0], mine = g.weapons[8].ammo[0], health = g.bikes[0].health;
    double dealt = 0;
    for (int f = 0; f < 60 * 5; ++f) {
      const double before = g.bikes[1].health;
      b.d.step();
      dealt += std::max(0.0, before - g.bikes[1].health);
      g.bikes[1].health = g.bikes[1].maxhealth;  // he lives on, so the match goes on
    }
    const std::string what = strengthname(s);
    EXPECT_EQ(g.weapons[9].ammo[0], nitro) << what << ": no nitro fired";
    EXPECT_EQ(g.weapons[8].ammo[0], mine) << what << ": no mine laid";
    EXPECT_GE(g.bikes[0].health, health) << what << ": no health lost";
    EXPECT_EQ(g.bikes[0].weapon, 1) << what << ": the pistol in hand";
    EXPECT_GT(dealt, 20) << what << ": and it hit him with it";
  }
}

TEST(ComputerFight, InsideItsRangeItTurnsOntoHimWithoutClosingOnHisNose) {
  // Aimed 40 degrees off a rider standing 170 px away, well inside the
  // range it keeps, his back to it (nothing to dodge): it turns to face
  // him braking and backing, not by driving in at him. "helppo" is not
  // held to it.
  for (Strength s : {Strength::Normaali, Strength::Vaikea}) {
    Battle b("ai-nose");
    b.open();
    Game& g = b.g;
    b.place(0, 300, 400, 40);
    b.place(1, 470, 400, 0);
    // Unarmed, so no recoil pushes it back: only its riding counts.
    for (int w = item::pistooli; w <= WeaponTable::last; ++w) g.weapons[w].stock[0] = 0;
    g.bikes[0].weapon = item::pistooli;
    drive(b, 0, s);
    double nearest = gap(g);
    for (int f = 0; f < 60 * 3; ++f) {
      b.d.step();
      g.bikes[1].health = g.bikes[1].maxhealth;
      nearest = std::min(nearest, gap(g));
    }
    const Bike& k = g.bikes[0];
    const double facing = std::atan2(g.bikes[1].y - k.y, g.bikes[1].x - k.x) * 180 / 3.14159265358979 - k.angle;
    const std::string what = strengthname(s);
    EXPECT_GT(nearest, 165) << what << ": it never closed in";
    EXPECT_LT(std::fabs(std::remainder(facing, 360.0)), 8) << what << ": it faces him";
  }
}

TEST(ComputerFight, InASlaughterItFightsBackARivalWhoFiresOnIt) {
  // No pedestrians about; the rival stands 220 px off its side and its
  // durability falls (he fires on it). "normaali" and "vaikea" turn on him
  // and hit him; "helppo" only hunts.
  struct Case {
    Strength s;
    bool fights;
  } cases[] = {{Strength::Helppo, false}, {Strength::Normaali, true}, {Strength::Vaikea, true}};
  for (const Case& c : cases) {
    Battle b("ai-contest", {{0, 2, 1}}, MatchType::teurastus);
    b.open();
    Game& g = b.g;
    b.place(0, 300, 400, 90);
    b.place(1, 520, 400, 180);
    g.bikes[0].weapon = 2;
    drive(b, 0, c.s);
    double dealt = 0;
    for (int f = 0; f < 60 * 4; ++f) {
      if (f % 30 == 0) g.bikes[0].health -= 1;
      const double before = g.bikes[1].health;
      b.d.step();
      dealt += std::max(0.0, before - g.bikes[1].health);
      g.bikes[1].health = g.bikes[1].maxhealth;
      b.place(1, 520, 400, 180);
    }
    EXPECT_EQ(dealt > 10, c.fights) << strengthname(c.s) << ": damage dealt to the rival " << dealt;
  }
}

TEST(ComputerFight, RidesOutOfAStreamOfShotsThatWouldFinishIt) {
  // A burst of minigun rounds flies at it along its line from the rider to
  // its right: 60 damage on the way, it has 15 left. "vaikea" sees them
  // and rides across their line out of it; "normaali" turns to fire back
  // and is finished.
  struct Case {
    Strength s;
    bool lives;
  } cases[] = {{Strength::Normaali, false}, {Strength::Vaikea, true}};
  for (const Case& c : cases) {
    Battle b("ai-evade");
    b.open();
    Game& g = b.g;
    b.place(0, 300, 400, 90);
    b.place(1, 1100, 400, 180);
    g.bikes[0].health = 15;
    drive(b, 0, c.s);
    for (int k = 0; k < 30; ++k) b.shoot(item::minigun, 660 + 12 * k, 428, 180, 1);
    for (int f = 0; f < 60 * 2; ++f) {
      b.d.step();
      g.bikes[1].health = g.bikes[1].maxhealth;
    }
    EXPECT_EQ(!g.dead[0], c.lives) << strengthname(c.s) << ": health left " << g.bikes[0].health;
  }
}

TEST(ComputerFight, HiresNoFighterWhenTheOtherIsAlreadyNear) {
  // Fighters in stock, the other 200 px off and in sight: hired this near
  // they come into a fight already decided, and the loser's go on to
  // finish the winner. "vaikea" keeps them; "normaali" hires at once.
  struct Case {
    Strength s;
    bool hires;
  } cases[] = {{Strength::Normaali, true}, {Strength::Vaikea, false}};
  for (const Case& c : cases) {
    Battle b("ai-hire", {{0, item::sotilas, 2}});
    b.open();
    Game& g = b.g;
    b.place(0, 300, 400, 0);
    b.place(1, 500, 400, 90);
    drive(b, 0, c.s);
    for (int f = 0; f < 60 * 3; ++f) {
      b.d.step();
      g.bikes[1].health = g.bikes[1].maxhealth;
      b.place(1, 500, 400, 90);
    }
    EXPECT_EQ(g.weapons[item::sotilas].stock[0] < 2, c.hires) << strengthname(c.s);
  }
}

TEST(ComputerFight, InASlaughterItLeavesAPedestrianItCannotComeAtAfterOneRound) {
  // A pedestrian just off the bike's side, too near to turn onto, and the
  // bike unarmed, so it never kills him: it circles or dithers by him. It
  // must leave him after about one round and not keep coming back to where
  // he stands, hunting the others far off instead (the rival is far away
  // and still, so nothing else calls it). "helppo" rides on beside him for
  // room and is not held to it.
  for (Strength s : {Strength::Normaali, Strength::Vaikea}) {
    Battle b("ai-spare", {}, MatchType::teurastus);
    b.open();
    Game& g = b.g;
    for (int w = item::pistooli; w <= WeaponTable::last; ++w) g.weapons[w].stock[0] = 0;
    b.place(0, 500, 500, 0);
    b.place(1, 1400, 1400, 0);
    const int side = b.person(528 - 7, 528 + 60 - 7);
    b.person(900, 150);
    b.person(150, 900);
    drive(b, 0, s);
    int near = 0;  // frames within 120 px of the pedestrian by its side
    for (int f = 0; f < 60 * 12; ++f) {
      b.d.step();
      const Henki& h = g.t.persons[side];
      if (std::hypot(h.x + 7 - (g.bikes[0].x + 28), h.y + 7 - (g.bikes[0].y + 28)) < 120) ++near;
    }
    EXPECT_LT(near, 60 * 4) << strengthname(s) << ": frames by the one it cannot come at " << near;
  }
}

TEST(ComputerFight, InASlaughterVaikeaTakesTheVictimAheadBeforeANearerOneBehind) {
  // One pedestrian 330 px straight ahead, another 180 px behind: turning
  // round costs more than the way ahead, so "vaikea" rides on to the one
  // ahead first, stringing its victims.
  Battle b("ai-ahead", {}, MatchType::teurastus);
  b.open();
  Game& g = b.g;
  b.place(0, 300, 500, 0);
  b.place(1, 900, 1400, 0);
  b.person(328 + 330 - 7, 528 - 7, 90);
  b.person(328 - 180 - 7, 528 - 7, 90);
  drive(b, 0, Strength::Vaikea);
  for (int f = 0; f < 60 * 10 && g.bikes[0].victims == 0; ++f) b.d.step();
  ASSERT_EQ(g.bikes[0].victims, 1);
  bool behindlives = false;
  for (int i = 0; i <= g.t.nhenki; ++i) {
    const Henki& h = g.t.persons[i];
    behindlives = behindlives || (h.side == Side::tavan && std::hypot(h.x + 7 - 148, h.y + 7 - 528) < 60);
  }
  EXPECT_TRUE(behindlives) << "the one behind was killed first";
}
