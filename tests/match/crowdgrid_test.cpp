// The person cells of the projectile step: a heavy battle played twice from
// the same seed, once with every person tested and once through the cells,
// must agree in every record, every random number and every pixel after
// each frame; and persons at the awkward places (cell borders, the far side
// of the map, no place at all) are hit by the same rounds either way.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <numbers>
#include <sstream>
#include <string>

#include "match/peliflip.h"
#include "match/weapons/persons.h"
#include "platform/keys.h"
#include "support/battle.h"
#include "support/heavy_battle.h"

TEST(CrowdGrid, AHeavyBattleThroughTheCellsMatchesTestingEveryPersonInEveryFrame) {
  HeavyBattle with("cells-on", true), without("cells-off", false);
  ASSERT_EQ(fullstate(with.g), fullstate(without.g));
  int kills = 0;
  for (int n = 1; n <= 300; ++n) {
    const int before = with.g.t.nhenki;
    with.frame(n);
    without.frame(n);
    kills += before - with.g.t.nhenki > 0 ? before - with.g.t.nhenki : 0;
    if (fingerprint(with.g) != fingerprint(without.g))
      FAIL() << "frame " << n << "\n" << firstdifference(fullstate(with.g), fullstate(without.g));
  }
  ASSERT_EQ(with.g.app.screenmode, ScreenMode::peli);
  // The battle really was one: persons died and the riders were credited.
  EXPECT_GT(kills, 100);
  EXPECT_GT(with.g.bikes[0].victims + with.g.bikes[1].victims, 100);
}

namespace {

// Marks on the persons of the sweep below, kept in their readiness (which
// a civilian never uses), so the outcome shows who is left and in what order.
enum Mark { kNowhere = 1, kFirst, kSecond, kThird };

// What a projectile step leaves that the person tests decide.
std::string outcome(Game& g) {
  std::ostringstream o;
  o << g.t.nhenki << ' ' << g.t.nproj << ' ' << g.rng.seed << ' ' << g.bikes[0].victims;
  for (int i = 0; i <= g.t.nhenki; ++i) o << ' ' << g.t.persons[i].side << ':' << g.t.persons[i].readiness;
  return o.str();
}

}  // namespace

// A resting round at and round a cell corner, just inside the map's edges and just
// outside them, with persons swept past it half a pixel at a time: a person
// with no place first, then two at the same spot (the first of them is the
// one that dies), then one a picture away.
TEST(CrowdGrid, PersonsSweptPastARoundAreHitTheSameWithAndWithoutTheCells) {
  Battle b("cells-sweep", {}, MatchType::deathmatch, {"kortteli"}, 60);
  Game& g = b.g;
  b.open();
  b.place(0, 100, 100, 0);
  b.place(1, 100, 100, 0);
  const int mapw = g.lvl.mapw, maph = g.lvl.maph;
  const struct {
    double x, y;
    int viewleft, viewtop;
  } rounds[] = {
      {5 * 64.0, 3 * 64.0, 200, 100},
      {5 * 64.0 - 0.5, 3 * 64.0 + 0.5, 200, 100},
      {5 * 64.0 - 3, 3 * 64.0 - 3, 200, 100},
      {5 * 64.0 + 8, 3 * 64.0 + 8, 200, 100},
      {5 * 64.0 + 14, 3 * 64.0 + 14, 200, 100},
      {5 * 64.0 + 17.5, 3 * 64.0 + 17.5, 200, 100},
      {mapw - 2.0, maph - 2.0, mapw - g.app.vieww, maph - g.app.viewh},
      {mapw + 9.0, maph + 9.0, mapw - g.app.vieww, maph - g.app.viewh},
      {2.0, 2.0, 0, 0},
      {-9.0, -9.0, 0, 0},
  };
  int hits = 0;
  for (const auto& r : rounds) {
    b.look(r.viewleft, r.viewtop, r.viewleft, r.viewtop);
    for (double dy = -22; dy <= 8; dy += 0.5)
      for (double dx = -22; dx <= 8; dx += 0.5) {
        std::string seen[2];
        for (bool cells : {false, true}) {
          g.crowdgrid.enabled = cells;
          g.t.nhenki = -1;
          g.t.nparticle = g.t.npuff = g.t.nesine = 0;
          g.t.nproj = 0;
          g.rng.seed = 99;
          g.bikes[0].victims = 0;
          g.app.oddframe = 0;
          g.app.fps = 60;
          b.person(std::nan(""), r.y + dy);
          g.t.persons[0].readiness = kNowhere;
          const int first = b.person(r.x + dx, r.y + dy, 90);
          g.t.persons[first].readiness = kFirst;
          const int second = b.person(r.x + dx, r.y + dy, 90);
          g.t.persons[second].readiness = kSecond;
          const int third = b.person(r.x + dx - 15, r.y + dy - 15, 90);
          g.t.persons[third].readiness = kThird;
          b.shoot(HeavyBattle::kMinigun, r.x, r.y, 0, 0);
          Projectile& p = g.t.projectiles[1];
          p.vx = p.vy = 0;
          projectilestep(g);
          seen[cells] = outcome(g);
        }
        ASSERT_EQ(seen[1], seen[0]) << "round at " << r.x << ", " << r.y << ", person offset " << dx << ", "
                                    << dy;
        const auto has = [&](Mark m) { return seen[0].find(":" + std::to_string(m)) != std::string::npos; };
        if (has(kSecond) && !has(kFirst)) ++hits;
      }
  }
  // The sweep does reach the round.
  EXPECT_GT(hits, 100);
}
