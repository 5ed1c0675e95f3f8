// Combat on a real level with the game's own pictures: firing every kind of
// weapon (volleys, pellets, recoil, nitro, reloads, hiring), projectiles
// hitting persons, walls and bikes, explosions with shrapnel, wall damage
// and scorch, deaths of bikes and their wrecks, and the pits.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

#include "draw/pixels.h"
#include "draw/rotate.h"
#include "match/deaths.h"
#include "match/peliflip.h"
#include "match/pits.h"
#include "match/soittele.h"
#include "match/weapons/corpses.h"
#include "match/weapons/firing.h"
#include "match/weapons/hiring.h"
#include "match/weapons/projectiles.h"
#include "platform/keys.h"
#include "frontends/headless/headless.h"
#include "support/battle.h"

namespace {

constexpr int kPistol = 1, kMinigun = 2, kRocket = 3, kSoldier = 4, kShotgun = 5, kRifle = 7,
              kMine = 8, kNitro = 9, kFlame = 10, kCannon = 11, kDrill = 12;

std::vector<uint16_t> pixels(const Surface& s) { return {s.data(), s.data() + s.width() * s.height()}; }

// The pixels of a rectangle of a surface that differ from a copy taken before.
int changed(const Surface& s, const std::vector<uint16_t>& before, Rect r) {
  r = intersect(r, s.fullRect());
  int n = 0;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x)
      if (s.pixel(x, y) != before[static_cast<size_t>(y) * s.width() + x]) ++n;
  return n;
}

double degrees(double dy, double dx) { return std::atan2(dy, dx) * 180 / std::numbers::pi; }

// A battle on an open field: bike 0 at (400, 400) facing right, bike 1 far
// off, both views looking at the map from (350, 200).
struct Field : Battle {
  explicit Field(const std::string& tag, const std::vector<StockOrder>& stock = {}) : Battle(tag, stock) {
    open();
    place(0, 400, 400, 0);
    place(1, 100, 850, 0);
    look(350, 200, 350, 200);
    fps(60);
    g.app.oddframe = 0;
  }
  Bike& b0() { return g.bikes[0]; }
  Bike& b1() { return g.bikes[1]; }
  // Runs the step of the projectile in `slot`; true when it left its slot.
  bool step(int slot) {
    return laskeammus(g, slot);
  }
};

}  // namespace

TEST(Firing, TwoPistolsFireTwoRoundsAShotAndTheEighthShotStartsTheReload) {
  Field f("pistol", {{0, kPistol, 2}});
  Game& g = f.g;
  const Weapon& w = g.weapons[kPistol];
  f.b0().weapon = kPistol;
  ASSERT_EQ(w.ammo[0], 15);
  for (int shot = 1; shot <= 7; ++shot) {
    const int before = g.t.nproj;
    const auto back = pixels(*g.display.back);
    ammu(g, 0);
    EXPECT_EQ(g.t.nproj, before + 2) << shot;
    EXPECT_EQ(w.ammo[0], 15 - 2 * shot);
    EXPECT_EQ(w.reloading[0], 0);
    // The flash shows over the last round in both views.
    EXPECT_GT(changed(*g.display.back, back, Rect{0, 0, 640, 480}), 0) << shot;
  }
  // Launch point 28 pixels ahead of the centre, heading within a degree.
  const Projectile& p = g.t.projectiles[1];
  EXPECT_NEAR(p.x, 400 + 28 + 28, 1e-9);
  EXPECT_NEAR(p.y, 400 + 28, 1e-9);
  EXPECT_LE(std::fabs(p.angle), 1);
  EXPECT_NEAR(std::hypot(p.vx, p.vy), 350, 1e-9);
  EXPECT_EQ(p.life, 999);
  EXPECT_EQ(p.owner, 0);

  // One round left, two pistols: the reload starts, one round flies, the
  // second volley finds nothing and there is no flash.
  const auto back = pixels(*g.display.back);
  ammu(g, 0);
  EXPECT_EQ(g.t.nproj, 15);
  EXPECT_EQ(w.ammo[0], 0);
  EXPECT_NEAR(w.reloading[0], 15 * 1 * 101 * 0.01, 1e-9);
  EXPECT_EQ(changed(*g.display.back, back, Rect{0, 0, 640, 480}), 0);
  // While reloading nothing fires.
  ammu(g, 0);
  EXPECT_EQ(g.t.nproj, 15);

  // The reload clock: 10 a second from 15.15 down to 1 takes 85 frames at 60.
  int frames = 0;
  while (w.reloading[0] > 1 && frames < 1000) {
    reloadclock(g);
    ++frames;
  }
  EXPECT_EQ(frames, 85);
  EXPECT_EQ(w.ammo[0], 15);
  ammu(g, 0);
  EXPECT_EQ(g.t.nproj, 17);
}

// The war starts with a single pistol: its last round is the one that
// starts the reload, as round(ammo) then equals the one pistol owned.
TEST(Firing, TheSinglePistolOfTheStartReloadsOnItsLastRoundAndFiresAgain) {
  Field f("one-pistol", {{0, kPistol, 1}});
  Game& g = f.g;
  const Weapon& w = g.weapons[kPistol];
  f.b0().weapon = kPistol;
  ASSERT_EQ(w.stock[0], 1);
  ASSERT_EQ(w.ammo[0], 15);
  for (int shot = 1; shot <= 14; ++shot) {
    ammu(g, 0);
    EXPECT_EQ(g.t.nproj, shot);
    EXPECT_EQ(w.reloading[0], 0) << shot;
  }
  ammu(g, 0);
  EXPECT_EQ(g.t.nproj, 15);
  EXPECT_EQ(w.ammo[0], 0);
  EXPECT_NEAR(w.reloading[0], 15.15, 1e-9);
  for (int frame = 0; frame < 1000 && w.reloading[0] > 1; ++frame) reloadclock(g);
  EXPECT_EQ(w.ammo[0], 15);
  ammu(g, 0);
  EXPECT_EQ(g.t.nproj, 16);
  EXPECT_EQ(w.ammo[0], 14);
}

TEST(Firing, AnEmptyMagazineClicksAndFiresNothing) {
  Field f("click", {{0, kRocket, 1}});
  Game& g = f.g;
  f.b0().weapon = kRocket;
  g.weapons[kRocket].ammo[0] = 0.4;  // rounds to 0
  ammu(g, 0);
  EXPECT_EQ(g.t.nproj, 0);
  EXPECT_EQ(g.weapons[kRocket].reloading[0], 0);
  // A weapon the rider does not own does nothing either.
  f.b0().weapon = kMinigun;
  ammu(g, 0);
  EXPECT_EQ(g.t.nproj, 0);
}

TEST(Firing, TheShotgunFiresElevenPelletsAndKnocksItsRiderBack) {
  Field f("shotgun", {{0, kShotgun, 1}});
  Game& g = f.g;
  f.place(0, 400, 400, 30);
  f.b0().weapon = kShotgun;
  ammu(g, 0);
  ASSERT_EQ(g.t.nproj, 11);
  EXPECT_EQ(g.weapons[kShotgun].ammo[0], 9);
  for (int i = 1; i <= 11; ++i) {
    const Projectile& p = g.t.projectiles[i];
    const double dx = p.x - 428, dy = p.y - 428;
    EXPECT_NEAR(std::hypot(dx, dy), 28, 1e-9);
    const double turn = degrees(dy, dx) - 30;  // 0 .. 9 degrees, whole
    EXPECT_GE(turn, -1e-9) << i;
    EXPECT_LE(turn, 9 + 1e-9) << i;
    EXPECT_NEAR(turn, std::round(turn), 1e-6);
    EXPECT_GE(p.angle, 29);
    EXPECT_LE(p.angle, 31);
  }
  EXPECT_EQ(f.b0().pushspeed, 11 * 20);
  EXPECT_EQ(f.b0().pushangle, -150);
  // The knock-back carries the bike backwards, away from its heading.
  f.d.step();
  EXPECT_LT(f.b0().x, 400);
  EXPECT_LT(f.b0().y, 400);
}

TEST(Firing, NitroCostsTenHealthAndPushesTheBikeForward) {
  Field f("nitro", {{0, kNitro, 1}});
  Game& g = f.g;
  f.b0().weapon = kNitro;
  const double health = f.b0().health;
  ammu(g, 0);
  EXPECT_EQ(f.b0().health, health - 10);
  EXPECT_EQ(f.b0().pushspeed, -1000);
  EXPECT_EQ(f.b0().pushangle, -180);
  ASSERT_EQ(g.t.nproj, 1);
  // The nitro's own projectile starts behind the bike and is gone off the
  // map at once; the bike shoots forward along its heading.
  EXPECT_NEAR(g.t.projectiles[1].x, 428 - 10, 1e-9);
  f.d.step();
  EXPECT_EQ(g.t.nproj, 0);
  EXPECT_GT(f.b0().x, 410);
  EXPECT_NEAR(f.b0().y, 400, 1e-6);
}

TEST(Firing, TheDroppedChargeLiesStillUnlessTheBikeIsChangingSpeed) {
  Field f("mine", {{0, kMine, 1}});
  Game& g = f.g;
  f.b0().weapon = kMine;
  ammu(g, 0);
  ASSERT_EQ(g.t.nproj, 1);
  const Projectile& p = g.t.projectiles[1];
  EXPECT_EQ(p.speed, 0);
  EXPECT_NEAR(p.x, 428 - 10, 1e-9);  // behind the bike
  EXPECT_GE(p.life, 10);
  EXPECT_LT(p.life, 20);
  g.weapons[kMine].reloading[0] = 0;
  f.b0().turnrate = 150;
  ammu(g, 0);
  ASSERT_EQ(g.t.nproj, 2);
  EXPECT_EQ(g.t.projectiles[2].speed, 150);
}

// The short-range entries live for half their range plus a random whole
// part of another half: flames 0.275 - 0.545 s, cannon shells 0.25 - 0.49 s,
// the dropped charge 0.1 - 0.19 s. Over many shots the lives fill the span
// and never leave it.
TEST(Firing, ShortRangeShotsLiveBetweenHalfTheirRangeAndJustUnderTheirRange) {
  const struct {
    int weapon;
    double shortest, longest;
  } cases[] = {{kFlame, 27.5, 54.5}, {kCannon, 25, 49}, {kMine, 10, 19}};
  for (const auto& c : cases) {
    Field f("life-" + std::to_string(c.weapon), {{0, c.weapon, 1}});
    Game& g = f.g;
    Weapon& w = g.weapons[c.weapon];
    f.b0().weapon = c.weapon;
    g.rng.seed = 12345;
    double lo = 1e9, hi = -1e9;
    int broken = 0;  // lives whose random part is not whole
    for (int shot = 0; shot < 400; ++shot) {
      w.ammo[0] = w.magazine;
      w.reloading[0] = 0;
      g.t.nproj = 0;
      ammu(g, 0);
      ASSERT_EQ(g.t.nproj, 1) << c.weapon;
      const double life = g.t.projectiles[1].life;
      broken += life - c.shortest != std::floor(life - c.shortest);
      lo = std::min(lo, life);
      hi = std::max(hi, life);
    }
    EXPECT_EQ(lo, c.shortest) << c.weapon;
    EXPECT_EQ(hi, c.longest) << c.weapon;
    EXPECT_EQ(broken, 0) << c.weapon;
  }
}

TEST(Firing, HiringPutsAFighterAheadOfTheBikeAndAFullTableRefusesIt) {
  Field f("hire", {{0, kSoldier, 2}, {1, kSoldier, 1}});
  Game& g = f.g;
  f.place(0, 400, 400, 90);
  f.b0().weapon = kSoldier;
  ammu(g, 0);
  ASSERT_EQ(g.t.nhenki, 0);
  const Henki& h = g.t.persons[0];
  EXPECT_FALSE(h.civilian);
  EXPECT_EQ(h.look, 6);
  EXPECT_EQ(h.side, Side::player0);
  EXPECT_EQ(h.gun, kShotgun);
  EXPECT_GE(h.heading, 0);
  EXPECT_LT(h.heading, 360);
  EXPECT_NEAR(h.x, 428, 1e-9);
  EXPECT_NEAR(h.y, 428 + 30, 1e-9);
  EXPECT_EQ(g.weapons[kSoldier].stock[0], 1);
  EXPECT_EQ(g.weapons[kSoldier].ammo[0], 100);  // no rounds used, no reload
  EXPECT_EQ(g.weapons[kSoldier].reloading[0], 0);
  EXPECT_EQ(g.t.nproj, 0);
  EXPECT_EQ(fighterowner(h), 0);

  // Player 1's fighter, into a table that then fills up.
  g.bikes[1].weapon = kSoldier;
  ammu(g, 1);
  EXPECT_EQ(g.t.persons[1].side, Side::player1);
  EXPECT_EQ(fighterowner(g.t.persons[1]), 1);
  g.t.nhenki = kMaxHenki;
  ammu(g, 0);
  EXPECT_EQ(g.t.nhenki, kMaxHenki);
  EXPECT_EQ(g.weapons[kSoldier].stock[0], 1);  // the fighter is not used up
}

TEST(Projectiles, ARocketRunningOutInTheOpenThrows36PiecesAndExplodes) {
  Field f("rocket-open");
  Game& g = f.g;
  const auto ground = pixels(*g.a.s_ground);
  f.shoot(kRocket, 500, 500, 0, 1, 0.5);
  ASSERT_TRUE(f.step(1));
  ASSERT_EQ(g.t.nproj, 36);
  for (int i = 1; i <= 36; ++i) {
    const Projectile& p = g.t.projectiles[i];
    EXPECT_EQ(p.weapon, -1);
    EXPECT_EQ(p.owner, 1);
    EXPECT_NEAR(p.y, 500, 1e-9);
    EXPECT_GE(p.life, 50);
    EXPECT_LT(p.life, 100);
    const double v = std::hypot(p.vx, p.vy);
    EXPECT_GE(v, 50 - 1e-9);
    EXPECT_LT(v, 250);
  }
  // The flash of the large blast, its smoke, the shake of a view that
  // sees it whole, and the scorch in the ground.
  ASSERT_GE(g.t.npuff, 3);
  EXPECT_LE(g.t.npuff, 7);
  EXPECT_EQ(g.t.puffs[1].kind, 1);
  EXPECT_EQ(g.t.puffs[1].lifetime, 20);
  for (int i = 2; i <= g.t.npuff; ++i) EXPECT_EQ(g.t.puffs[i].kind, 0);
  EXPECT_EQ(g.bikes[0].shake, 56);
  EXPECT_EQ(g.bikes[1].shake, 56);
  EXPECT_GT(changed(*g.a.s_ground, ground, Rect{450, 450, 550, 550}), 100);
}

TEST(Projectiles, ABlastOutOfSightShakesNoView) {
  Field f("rocket-away");
  Game& g = f.g;
  g.bikes[0].shake = g.bikes[1].shake = 7;
  f.look(0, 0, 0, 0);
  f.shoot(kRocket, 900, 900, 0, 0, 0.5);
  ASSERT_TRUE(f.step(1));
  EXPECT_EQ(g.bikes[0].shake, 0);
  EXPECT_EQ(g.bikes[1].shake, 0);
}

TEST(Projectiles, ARocketHittingABikeExplodesWithoutShrapnel) {
  Field f("rocket-bike");
  Game& g = f.g;
  f.place(1, 600, 450, 0);
  f.shoot(kRocket, 628 - 6, 478, 0);
  ASSERT_TRUE(f.step(1));
  EXPECT_EQ(g.t.nproj, 0);
  EXPECT_EQ(g.bikes[1].health, g.bikes[1].maxhealth - 35);
  EXPECT_EQ(g.bikes[0].health, g.bikes[0].maxhealth);
  ASSERT_GE(g.t.npuff, 1);
  EXPECT_EQ(g.t.puffs[1].kind, 1);
  EXPECT_GE(g.t.nparticle, 2);  // sparks and blood
}

// A round that hits a bike throws no shrapnel: the tk-7's small blast
// (class 3) goes off on the bike as the rocket's large one does.
TEST(Projectiles, ATk7RoundHittingABikeMakesASmallBlastWithoutShrapnel) {
  Field f("tk7-bike");
  Game& g = f.g;
  f.place(1, 600, 450, 0);
  f.shoot(kRifle, 628 - 6, 478, 0);
  ASSERT_TRUE(f.step(1));
  EXPECT_EQ(g.t.nproj, 0);
  EXPECT_EQ(g.bikes[1].health, g.bikes[1].maxhealth - 15);
  ASSERT_GE(g.t.npuff, 1);
  EXPECT_EQ(g.t.puffs[1].kind, 3);
}

TEST(Projectiles, NothingIsHitOnTheFramesBetweenTests) {
  Field f("oddframe");
  Game& g = f.g;
  f.place(1, 600, 450, 0);
  g.app.oddframe = 1;
  f.shoot(kPistol, 620, 478, 0);
  EXPECT_FALSE(f.step(1));
  EXPECT_EQ(g.bikes[1].health, g.bikes[1].maxhealth);
  g.app.oddframe = 0;
  EXPECT_TRUE(f.step(1));
  EXPECT_EQ(g.bikes[1].health, g.bikes[1].maxhealth - 10);
}

TEST(Projectiles, ATk7RoundOnAWallThrowsSixteenPiecesAndASmallBlast) {
  Field f("tk7");
  Game& g = f.g;
  f.wall(520, 300, 100, 400);
  f.shoot(kRifle, 515, 500, 0);
  ASSERT_TRUE(f.step(1));
  EXPECT_EQ(g.t.nproj, 16);
  ASSERT_EQ(g.t.npuff, 1);
  EXPECT_EQ(g.t.puffs[1].kind, 3);
  EXPECT_GE(g.t.nparticle, 1);  // sparks
}

TEST(Projectiles, TheDrillRifleGoesThroughPersonsWallsAndBikesUntilItLeavesTheMap) {
  Field f("drill");
  Game& g = f.g;
  f.look(500, 260, 500, 260);
  f.wall(600, 450, 60, 100);
  f.person(680, 493);
  f.place(1, 760, 472, 0);
  f.shoot(kDrill, 500, 500, 0);
  const double mapw = g.lvl.mapw;
  bool inwall = false, hitbike = false;
  int frames = 0;
  while (g.t.nproj == 1 && frames < 500) {
    g.app.oddframe = frames % 2;
    const double health = g.bikes[1].health;
    const int sparks = g.t.nparticle;
    const double x = g.t.projectiles[1].x;
    const bool gone = f.step(1);
    ++frames;
    if (gone) {
      EXPECT_GT(x + 500.0 / 60, mapw + 50);  // removed only past the margin
      break;
    }
    if (x > 600 && x < 660 && g.t.nparticle > sparks) inwall = true;
    if (g.bikes[1].health < health) {
      hitbike = true;
      EXPECT_NEAR(health - g.bikes[1].health, 800.0 / 60, 1e-9);
    }
  }
  EXPECT_EQ(g.t.nproj, 0);
  EXPECT_TRUE(inwall);
  EXPECT_TRUE(hitbike);
  EXPECT_EQ(g.t.nhenki, -1);  // the person in its way died
  EXPECT_EQ(g.bikes[0].victims, 1);
  EXPECT_GT(frames, 60);
}

TEST(Projectiles, AKilledPersonBleedsLeavesACorpseAndMoneyAndScoresForTheOwner) {
  Field f("kill");
  Game& g = f.g;
  f.person(500, 500, 90);
  f.person(300, 300);
  f.person(310, 310);
  const auto ground = pixels(*g.a.s_ground);
  f.shoot(kPistol, 507 - 6, 507, 0, 1);
  ASSERT_TRUE(f.step(1));
  EXPECT_EQ(g.t.nproj, 0);
  EXPECT_EQ(g.bikes[1].victims, 1);
  EXPECT_EQ(g.bikes[0].victims, 0);
  // The persons above the dead one moved down.
  ASSERT_EQ(g.t.nhenki, 1);
  EXPECT_EQ(g.t.persons[0].x, 300);
  EXPECT_EQ(g.t.persons[1].x, 310);
  // 51 to 100 drops of blood, no sparks.
  EXPECT_GE(g.t.nparticle, 51);
  EXPECT_LE(g.t.nparticle, 100);
  for (int i = 1; i <= g.t.nparticle; ++i) EXPECT_EQ(g.t.particles[i].kind, 0);
  // The corpse in the ground, 15 x 15 from 7 pixels up and left.
  EXPECT_GT(changed(*g.a.s_ground, ground, Rect{493, 493, 508, 508}), 10);
  EXPECT_EQ(changed(*g.a.s_ground, ground, Rect{0, 0, 493, 1000}), 0);
  // One or two banknotes.
  ASSERT_GE(g.t.nesine, 1);
  ASSERT_LE(g.t.nesine, 2);
  for (int i = 0; i < g.t.nesine; ++i) {
    const Esine& e = g.t.esineet[i];
    EXPECT_EQ(e.kind, 2);
    EXPECT_EQ(e.look, 2);
    EXPECT_EQ(e.x, 503);
    EXPECT_EQ(e.y, 503);
    EXPECT_EQ(e.speed, 0);
  }
}

TEST(Projectiles, NoMoneyWhileARiderIsDeadAndShrapnelScoresForItsOwner) {
  Field f("kill-dead");
  Game& g = f.g;
  g.dead[1] = true;
  f.person(500, 500);
  Projectile& p = g.t.projectiles[f.shoot(kPistol, 507 - 6, 507, 0, 1)];
  p.weapon = -1;  // a piece of shrapnel
  ASSERT_TRUE(f.step(1));
  EXPECT_EQ(g.t.nhenki, -1);
  EXPECT_EQ(g.bikes[1].victims, 1);
  EXPECT_EQ(g.t.nesine, 0);
}

TEST(Projectiles, APersonStandingOnABikeIsTheOneHit) {
  Field f("person-first");
  Game& g = f.g;
  f.place(1, 600, 450, 0);
  f.person(620, 470);
  f.shoot(kPistol, 627 - 6, 477, 0, 0);
  ASSERT_TRUE(f.step(1));
  EXPECT_EQ(g.t.nhenki, -1);
  EXPECT_EQ(g.bikes[1].health, g.bikes[1].maxhealth);
}

TEST(Projectiles, ABlastGivesTheWallsTheDamagePictureAndAddsNoWall) {
  for (const bool corner : {false, true}) {
    Field f(corner ? "walls-corner" : "walls");
    Game& g = f.g;
    Surface& walls = *g.a.s_walls;
    // A wall filling the left half of where the rocket ends.
    const int cx = corner ? 12 : 500, cy = corner ? 8 : 500;
    f.wall(corner ? 0 : 420, corner ? 0 : 420, corner ? 30 : 80, corner ? 100 : 160);
    const auto before = pixels(walls);
    const int slot = f.shoot(kRocket, cx, cy, 0, 0, 0.5);
    Projectile& p = g.t.projectiles[slot];
    p.vx = p.vy = 0;
    const Surface& pic = *g.a.s_ttset[g.weapons[kRocket].sprite][0];
    const int px = rnd(cx - pic.width() / 2), py = rnd(cy - pic.height() / 2);
    ASSERT_TRUE(f.step(slot));
    const Surface& dmg = *g.a.s_const[0];
    const int w = g.a.s_blank[0]->width(), h = g.a.s_blank[0]->height();
    const int x0 = px - w / 2, y0 = py - h / 2;
    int recoloured = 0;
    for (int y = 0; y < g.lvl.maph; ++y)
      for (int x = 0; x < g.lvl.mapw; ++x) {
        const uint16_t was = before[static_cast<size_t>(y) * walls.width() + x];
        const uint16_t now = walls.pixel(x, y);
        if (was == kTransparent) {
          ASSERT_EQ(now, kTransparent) << x << "," << y;
          continue;
        }
        const bool inside = x >= x0 && x < x0 + w && y >= y0 && y < y0 + h;
        const uint16_t d = inside ? dmg.pixel(x - x0, y - y0) : kTransparent;
        ASSERT_EQ(now, d == kTransparent ? was : d) << x << "," << y;
        if (now != was) ++recoloured;
      }
    EXPECT_GT(recoloured, 200) << corner;
  }
}

TEST(Projectiles, PiecesBeyondTheLastSlotAreDropped) {
  Field f("overflow");
  Game& g = f.g;
  for (int i = 0; i < 989; ++i) f.shoot(kPistol, 700, 200, 90, 0, 999);
  const int slot = f.shoot(kRocket, 500, 500, 0, 0, 0.5);
  ASSERT_EQ(slot, 990);
  // The pieces go in before the rocket leaves its slot: ten fit.
  ASSERT_TRUE(f.step(slot));
  EXPECT_EQ(g.t.nproj, kMaxProj - 1);
  EXPECT_EQ(g.t.projectiles[989].weapon, kPistol);
  for (int i = 990; i < kMaxProj; ++i) EXPECT_EQ(g.t.projectiles[i].weapon, -1);
  // A shot into a full table gives up its last five slots.
  f.shoot(kPistol, 700, 200, 90);
  ASSERT_EQ(g.t.nproj, kMaxProj);
  Projectile& q = uusiammus(g);
  EXPECT_EQ(g.t.nproj, kMaxProj - 4);
  EXPECT_EQ(&q, &g.t.projectiles[kMaxProj - 4]);
}

TEST(Projectiles, TheFramePassMovesEachLiveProjectileOnceAndTheNewShrapnelNotAtAll) {
  Field f("pass");
  Game& g = f.g;
  g.app.oddframe = 1;
  f.shoot(kPistol, 300, 700, 0, 0, 0.5);  // runs out
  f.shoot(kPistol, 300, 720, 0);          // flies on
  f.shoot(kRocket, 300, 740, 0, 0, 0.5);  // runs out: 36 pieces
  f.shoot(kPistol, 300, 760, 0);          // flies on
  projectilestep(g);
  ASSERT_EQ(g.t.nproj, 2 + 36);
  EXPECT_NEAR(g.t.projectiles[1].x, 300 + 350.0 / 60, 1e-9);
  EXPECT_EQ(g.t.projectiles[1].y, 720);
  EXPECT_NEAR(g.t.projectiles[2].x, 300 + 350.0 / 60, 1e-9);
  EXPECT_EQ(g.t.projectiles[2].y, 760);
  for (int i = 3; i <= g.t.nproj; ++i) {
    EXPECT_NEAR(g.t.projectiles[i].x, 300 + 350.0 / 60, 1e-9);
    EXPECT_EQ(g.t.projectiles[i].y, 740);
  }
}

TEST(Deaths, ABikeIsDestroyedBelowMinusOneHalfAndExplodesOnce) {
  struct Case {
    double health;
    bool dead;
  };
  for (const Case c : {Case{-0.4, false}, Case{-0.5, false}, Case{-0.6, true}, Case{-30, true}}) {
    Field f("death");
    Game& g = f.g;
    const auto ground = pixels(*g.a.s_ground);
    f.b0().health = c.health;
    deathcheck(g, 0);
    EXPECT_EQ(g.dead[0], c.dead) << c.health;
    EXPECT_EQ(g.wreckpending[0], !c.dead);
    if (!c.dead) {
      EXPECT_EQ(g.t.npuff, 0);
      continue;
    }
    // The wreck picture, the burn mark, smoke and the shake.
    int solid = 0;
    for (int y = 0; y < 56; ++y)
      for (int x = 0; x < 56; ++x) solid += f.b0().wreck->pixel(x, y) != kTransparent;
    EXPECT_GT(solid, 300);
    EXPECT_GT(changed(*g.a.s_ground, ground, Rect{400, 400, 456, 456}), 50);
    EXPECT_GE(g.t.npuff, 2);
    EXPECT_LE(g.t.npuff, 6);
    EXPECT_EQ(f.b0().shake, 56);
    // Once only.
    const int puffs = g.t.npuff;
    deathcheck(g, 0);
    EXPECT_EQ(g.t.npuff, puffs);
  }
}

TEST(Deaths, AWreckIgnoresTheThrottleAndCoastsToRest) {
  Field f("wreck");
  Game& g = f.g;
  f.b0().health = -5;
  f.b0().speed = f.b0().prevspeed = 200;
  f.d.platform().keys[vk::Up] = true;
  f.d.platform().keys[vk::Control] = true;
  f.d.step();
  ASSERT_TRUE(g.dead[0]);
  double top = f.b0().speed, lastx = f.b0().x;
  int still = 0;
  for (int i = 0; i < 400 && still < 30; ++i) {
    f.d.step();
    EXPECT_LE(f.b0().speed, top + 1e-9);
    top = f.b0().speed;
    still = f.b0().x == lastx ? still + 1 : 0;
    lastx = f.b0().x;
  }
  EXPECT_EQ(still, 30);
  EXPECT_GT(f.b0().x, 500);
  EXPECT_TRUE(stopped(f.b0()));
  EXPECT_EQ(g.t.nproj, 0);  // a dead rider does not fire
  EXPECT_EQ(g.app.screenmode, ScreenMode::peli);
}

TEST(Pits, ASlowBikeInItsPitIsRepairedAndReloadsAtDoubleSpeed) {
  Battle b("pit", {{0, kRocket, 1}});
  Game& g = b.g;
  b.fps(50);
  ASSERT_GE(g.lvl.npit0, 1);
  const int x = g.lvl.pit0x[0], y = g.lvl.pit0y[0];
  b.place(0, x + 7, y + 7, 0);
  b.place(1, 100, 100, 0);
  g.bikes[1].x = g.lvl.mapw - 200;
  // Too fast: not in the pit.
  g.bikes[0].speed = 30;
  pitdetection(g);
  EXPECT_FALSE(g.bikes[0].inpit);
  g.bikes[0].speed = -29;
  pitdetection(g);
  EXPECT_TRUE(g.bikes[0].inpit);
  EXPECT_FALSE(g.bikes[1].inpit);
  // Repair at 10 a second with mekaanikot 0, told with "korjataan".
  g.gangs[g.bikes[0].gang].mekaanikot = 0;
  g.bikes[0].health = 50;
  const auto back = pixels(*g.display.back);
  pitservice(g, 0);
  EXPECT_NEAR(g.bikes[0].health, 50.2, 1e-9);
  EXPECT_GT(changed(*g.display.back, back, Rect{330, 59, 460, 59 + 20}), 20);
  // Full health: no repair and no text.
  g.bikes[0].health = g.bikes[0].maxhealth;
  const auto back2 = pixels(*g.display.back);
  pitservice(g, 0);
  EXPECT_EQ(g.bikes[0].health, g.bikes[0].maxhealth);
  EXPECT_EQ(changed(*g.display.back, back2, Rect{0, 0, 640, 480}), 0);
  // A reload of 20 is over in one second instead of two.
  g.weapons[kRocket].reloading[0] = 20;
  g.weapons[kMinigun].reloading[0] = 20;  // not owned: the pit does not help
  int frames = 0;
  while (g.weapons[kRocket].reloading[0] > 1e-9 && frames < 200) {
    pitservice(g, 0);
    reloadclock(g);
    ++frames;
  }
  EXPECT_EQ(frames, 50);
  EXPECT_NEAR(g.weapons[kMinigun].reloading[0], 10, 1e-9);
  // A wreck in the pit is not in it.
  g.dead[0] = true;
  g.bikes[0].speed = 0;
  pitdetection(g);
  EXPECT_FALSE(g.bikes[0].inpit);
}

TEST(Shake, AnExplosionShakesEachViewByHowMuchOfItTheViewShows) {
  struct Case {
    int kind;
    double full;  // the shake of a view that sees the whole square
  };
  for (const Case c : {Case{1, 56}, Case{2, 28}, Case{3, 5.6}}) {
    Field f("shake");
    Game& g = f.g;
    // View 0 sees all round (500, 500); view 1's window ends 40 pixels
    // short of the point, so it sees a strip 40 wide.
    f.look(300, 200, 140, 200);
    g.bikes[0].shake = g.bikes[1].shake = 99;
    soittele(g, 500, 500, -2, c.kind);
    EXPECT_NEAR(g.bikes[0].shake, c.full, 1e-9) << c.kind;
    EXPECT_NEAR(g.bikes[1].shake, rnd(40.0 * 180 / 512) * c.full / 56, 1e-9) << c.kind;
    // Out of both views: no shake at all, also where there was some.
    f.look(0, 0, 0, 0);
    soittele(g, 900, 900, -2, c.kind);
    EXPECT_EQ(g.bikes[0].shake, 0);
    EXPECT_EQ(g.bikes[1].shake, 0);
    // A sound shakes nothing.
    g.bikes[0].shake = 3;
    soittele(g, 20, 20, 0, c.kind);
    EXPECT_EQ(g.bikes[0].shake, 3);
  }
}

// A corpse turned once and kept is the corpse a fresh turn gives, at every
// angle, rdx and rdy too; a repainted corpse picture is turned anew.
TEST(Corpses, AKeptTurnIsTheFreshTurnAtEveryAngle) {
  HeadlessPlatform plat;
  Game g(plat);
  for (int kind = 0; kind < 3; ++kind) {
    g.a.s_ttk[kind] = createSurface(30, 30);
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 30; ++x)
        g.a.s_ttk[kind]->setPixel(x, y, (x + y) % 7 == 0 ? kTransparent : static_cast<uint16_t>(x * 977 + y * 131 + kind));
  }
  auto fresh = [&](int kind, int angle) {
    SurfacePtr c = createSurface(15, 15);
    Erase(kTransparent, *c);
    c->setColorKey(kTransparent);
    surffaa(g, *g.a.s_ttk[kind], *c, angle);
    return c;
  };
  for (int round = 0; round < 2; ++round) {
    if (round == 1) g.a.s_ttk[1]->setPixel(12, 12, 4242);  // repainted
    for (int kind = 0; kind < 3; ++kind)
      for (int angle = -400; angle <= 400; angle += angle < -358 || angle > 358 ? 1 : 7) {
        const SurfacePtr want = fresh(kind, angle);
        const Surface& got = turnedcorpse(g, kind, angle);
        ASSERT_EQ(0, std::memcmp(got.data(), want->data(), 15 * 15 * 2)) << kind << " at " << angle;
        EXPECT_EQ(got.colorKey(), kTransparent);
      }
  }
}
