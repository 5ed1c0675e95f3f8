// Persons at work: civilians standing until a bike comes within 200 and then
// running, fighters closing to 100 and firing their pellets into
// consecutive projectile slots, who may act (only on their victim's
// screen), walls tested every second frame, drawing, and a slaughter won by
// a fighter's kills at the time limit.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "draw/rotate.h"
#include "frontends/headless/headless.h"
#include "match/personstep.h"
#include "match/view.h"
#include "support/loose_rig.h"
#include "match/weapons/persons.h"

namespace {

constexpr int kShotgun = 5;  // what a fighter carries
constexpr int kSoldier = 4;  // the shop item "sotilas"

// A rig with its views placed (bike 0 at (1000, 1000), bike 1 at (600,
// 1000)) and no persons yet.
struct PersonRig : MatchRig {
  PersonRig() {
    rig::dress(*this);
    g.t.nhenki = -1;
    frame();
  }
  Henki& civilian(double x, double y) {
    Henki& h = *lisaahenki(g);
    h.civilian = true;
    h.side = Side::tavan;
    h.look = 2;
    h.gun = -1;
    h.x = x;
    h.y = y;
    return h;
  }
  Henki& fighter(Side side, double x, double y) {
    Henki& h = *lisaahenki(g);
    h.civilian = false;
    h.side = side;
    h.look = 6;
    h.gun = kShotgun;
    h.x = x;
    h.y = y;
    return h;
  }
  uint16_t onscreen(int v, double x, double y) const {
    return g.display.back->pixel(viewx(g, v, rnd(x)) + 7, viewy(g, v, rnd(y)) + 7);
  }
};

double degrees(double r) { return r * 180.0 / std::numbers::pi; }

}  // namespace

// Bike 0's centre is (1028, 1028): a person at (1028, 828) is 200 away
// (|dx| + |dy|), at (1028, 829) 199.
TEST(Persons, ACivilianStandsAt200AndRunsAt199) {
  PersonRig r;
  Henki& far = r.civilian(1028, 828);
  r.frame();
  EXPECT_EQ(far.pace, 0);
  EXPECT_EQ(far.y, 828);
  EXPECT_EQ(r.onscreen(0, far.x, far.y), rig::kPerson);

  PersonRig r2;
  Henki& near = r2.civilian(1028, 829);
  near.heading = 45;
  r2.frame();
  EXPECT_EQ(near.pace, 50);
  // Straight away from the bike: dx 0 counts as 1, so just off 270.
  EXPECT_NEAR(near.heading, degrees(std::atan(199.0)) + 180, 1e-9);
  EXPECT_EQ(near.y, 829);  // it walks from the next frame on
  r2.frame();
  EXPECT_NEAR(near.y, 829 - 50.0 / 60, 1e-3);
}

TEST(Persons, AFighterFiresPelletsPlusOneShotsIntoConsecutiveSlots) {
  PersonRig r;
  Game& g = r.g;
  g.weapons[kShotgun].pellets = 2;
  g.t.nproj = 7;
  Henki& f = r.fighter(Side::player1, 1028, 878);  // 150 above bike 0
  f.readiness = 101;
  personstep(g);
  const Weapon& w = g.weapons[kShotgun];
  EXPECT_EQ(f.readiness, 0);
  EXPECT_EQ(f.pace, 50);
  EXPECT_NEAR(f.heading, degrees(std::atan(150.0)), 1e-9);
  ASSERT_EQ(g.t.nproj, 10);
  for (int s = 8; s <= 10; ++s) {
    const Projectile& p = g.t.projectiles[s];
    EXPECT_EQ(p.weapon, kShotgun);
    EXPECT_EQ(p.owner, 1);  // the hiring player
    const double off = p.angle - f.heading;
    EXPECT_TRUE(std::fabs(off + 1) < 1e-9 || std::fabs(off) < 1e-9 || std::fabs(off - 1) < 1e-9) << off;
    const double a = p.angle * std::numbers::pi / 180;
    EXPECT_NEAR(p.vx, w.speed * std::cos(a), 1e-9);
    EXPECT_NEAR(p.vy, w.speed * std::sin(a), 1e-9);
    EXPECT_EQ(p.life, w.range);
    const double h = f.heading * std::numbers::pi / 180;
    EXPECT_NEAR(p.x, 1028 + 7 + 10 * std::cos(h), 1e-9);
    EXPECT_NEAR(p.y, 878 + 7 + 10 * std::sin(h), 1e-9);
  }
}

TEST(Persons, WithATableFullOfShotsAShotDropsTheCountTo995First) {
  PersonRig r;
  Game& g = r.g;
  g.weapons[kShotgun].pellets = 0;
  g.t.nproj = kMaxProj;
  g.t.projectiles[997].weapon = 1;
  Henki& f = r.fighter(Side::player1, 1028, 878);
  f.readiness = 101;
  personstep(g);
  EXPECT_EQ(g.t.nproj, 996);
  EXPECT_EQ(g.t.projectiles[996].weapon, kShotgun);
}

TEST(Persons, AFighterClosesTo100AndStopsThereFiringWhileReady) {
  PersonRig r;
  Game& g = r.g;
  Henki& f = r.fighter(Side::player1, 1028, 858);  // 170 above bike 0
  const Bike& b = g.bikes[0];
  const auto distance = [&] {
    return std::abs(rnd(b.x - f.x) + 28) + std::abs(rnd(b.y - f.y) + 28);
  };
  int frames = 0;
  while (frames < 300 && !(f.pace == 0 && distance() <= 100)) {
    r.frame();
    ++frames;
  }
  EXPECT_EQ(f.pace, 0);
  EXPECT_LE(distance(), 100);
  EXPECT_GT(distance(), 95);
  // 50 px/s over 70 pixels takes some 1.4 s.
  EXPECT_NEAR(frames, 84, 3);
  // It stands and keeps shooting whenever its readiness allows.
  const double y = f.y;
  f.readiness = 101;
  r.frame();
  EXPECT_EQ(f.readiness, 0);
  EXPECT_EQ(f.y, y);
  EXPECT_GT(g.t.nproj, 0);
}

TEST(Persons, AFighterActsOnlyOnItsVictimsScreenButIsDrawnWhereSeen) {
  PersonRig r;
  // Hired by player 1, so hunting player 0, but in view 1 only.
  Henki& idle = r.fighter(Side::player1, 700, 900);
  idle.heading = 10;
  idle.readiness = 101;
  idle.pace = 50;
  // Hired by player 0, in view 1: hunting player 1 (bike at (600, 1000)).
  Henki& hunter = r.fighter(Side::player0, 628, 828);
  hunter.readiness = 0;
  r.frame();
  EXPECT_EQ(idle.x, 700);
  EXPECT_EQ(idle.y, 900);
  EXPECT_EQ(idle.heading, 10);
  EXPECT_EQ(idle.readiness, 101);
  EXPECT_EQ(r.onscreen(1, idle.x, idle.y), rig::kPerson);
  EXPECT_EQ(hunter.pace, 50);
  EXPECT_GT(hunter.readiness, 0);
  EXPECT_NEAR(hunter.heading, degrees(std::atan(200.0)), 1e-9);
}

TEST(Persons, ACivilianNobodySeesIsNeitherMovedNorDrawn) {
  PersonRig r;
  Henki& h = r.civilian(1500, 200);
  h.pace = 50;
  h.heading = 0;
  h.frame = 3;
  r.frame();
  EXPECT_EQ(h.x, 1500);
  EXPECT_EQ(h.frame, 3);
}

// Walls are tested on odd frames only; a stuck person stays put but still
// turns after the bike.
TEST(Persons, AWalkerMeetingAWallStopsOnTheNextTestFrameAndStillTurns) {
  PersonRig r;
  Game& g = r.g;
  r.wall(1000, 700, 100, 161);  // down to y 860, above the civilian
  Henki& h = r.civilian(1028, 900);
  g.app.oddframe = 0;
  for (int i = 0; i < 100 && !h.stuck; ++i) {
    g.app.oddframe = 1 - g.app.oddframe;
    r.frame();
  }
  ASSERT_TRUE(h.stuck);
  EXPECT_EQ(g.app.oddframe, 1);
  EXPECT_LT(h.y, 860.5);
  EXPECT_GT(h.y, 858.5);
  const double x = h.x, y = h.y, heading = h.heading;
  // An even frame keeps the finding; the bike moves aside, the person turns.
  g.app.oddframe = 0;
  r.place(0, 1020, 1000, 0);
  r.frame();
  EXPECT_TRUE(h.stuck);
  EXPECT_EQ(h.x, x);
  EXPECT_EQ(h.y, y);
  EXPECT_NE(h.heading, heading);
}

// The whole slaughter: a fighter of player 0 shoots at player 1, a fleeing
// civilian runs into the pellets, and when the time is up the kills decide.
TEST(Persons, ASlaughterEndsAtTheTimeLimitWonByTheFightersKills) {
  PersonRig r;
  Game& g = r.g;
  g.app.matchtype = MatchType::teurastus;
  g.cfg.loppuaika = 2000;  // the rig's match began 1 s ago
  r.fighter(Side::player0, 628, 828).readiness = 101;
  r.civilian(628, 900);
  int frames = 0;
  while (g.app.screenmode == ScreenMode::peli && frames < 200) {
    r.frame();
    ++frames;
  }
  EXPECT_EQ(g.app.screenmode, ScreenMode::loppu);
  EXPECT_NEAR(frames, 61, 2);
  EXPECT_EQ(g.bikes[0].victims, 1);
  EXPECT_EQ(g.bikes[1].victims, 0);
  EXPECT_EQ(g.war.winner, 0);
  EXPECT_EQ(g.bikes[0].wins, 1);
  EXPECT_EQ(g.bikes[1].wins, 0);
}

#include "platform/keys.h"
#include "support/gamedir.h"

// On a real level through the headless war: player 0 hires a fighter (one
// bought), which turns on player 1 once it stands on player 1's screen and
// shoots him with its shotgun.
TEST(PersonsOnALevel, AHiredFighterHuntsTheOtherRiderAndShootsHim) {
  TempGameDir game("persons-level");
  InDirectory in(game.dir);
  HeadlessDriver d;
  d.start();
  ASSERT_TRUE(d.startWar(WarOrder{MatchType::deathmatch, {"kaupunki"}, {StockOrder{0, kSoldier, 1}}}));
  Game& g = d.game();
  d.runTo(60);  // past the start lock
  // Rider 1 comes over to rider 0's pit and stands beside it.
  Bike& b0 = g.bikes[0];
  Bike& b1 = g.bikes[1];
  b1.x = b1.prevx = b1.oldx = b0.x - 130;
  b1.y = b1.prevy = b1.oldy = b0.y;
  b0.weapon = kSoldier;
  b0.angle = b0.prevangle = 270;
  b0.reload = 101;
  const int32_t before = g.t.nhenki;
  d.platform().keys[vk::Control] = true;
  d.step();
  d.platform().keys[vk::Control] = false;
  ASSERT_EQ(g.t.nhenki, before + 1);
  const Henki& f = g.t.persons[g.t.nhenki];
  EXPECT_EQ(f.side, Side::player0);
  EXPECT_EQ(g.weapons[kSoldier].stock[0], 0);
  const double health = b1.health;
  bool shot = false;
  for (int i = 0; i < 200 && !shot; ++i) {
    d.step();
    for (int s = 1; s <= g.t.nproj; ++s) {
      const Projectile& p = g.t.projectiles[s];
      shot = shot || (p.weapon == kShotgun && p.owner == 0);
    }
  }
  EXPECT_TRUE(shot);
  d.runTo(d.framesRun() + 60);
  EXPECT_LT(b1.health, health);
  EXPECT_EQ(b0.health, b0.maxhealth);
  writeScreenshot(*g.display.back, (std::filesystem::temp_directory_path() / "zarvo-fighter.png").string());
}
