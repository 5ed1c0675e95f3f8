// Smoke, particles, items and persons: how each table fills, what happens
// when it is full, taking entries out in order, and the recolouring.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "draw/pixels.h"
#include "match/weapons/effects.h"
#include "match/weapons/persons.h"
#include "state/game.h"
#include "support/fresh.h"

namespace {

// Each test builds its own game, so the tables start empty and nothing carries over from one test
// to the next. The tests call the functions that add or remove entries directly, then read the
// slots and counters in g.t, without running a frame. The counters do not mean the same thing:
// particles and puffs fill slots 1 up to their counter, items fill slots from 0 with the counter
// one past the last, and the person counter is itself the last index, -1 when empty. The
// recolouring test needs only a surface.
struct Fresh : FreshGame {
};

}  // namespace

TEST(Vertaa, FansOutCountPlusOneParticlesOneDegreeApart) {
  struct Case {
    int32_t count;
    double first, last;
  };
  // The fan starts at the middle angle less half the count, rounded down: 25 gives 90 - 12 = 78 up
  // to 103. Angles are not wrapped, so 360 runs from -90 to 270.
  for (const Case c : {Case{0, 90, 90}, Case{24, 78, 102}, Case{25, 78, 103}, Case{360, -90, 270}}) {
    Fresh f;
    f.g.app.fps = 50;
    vertaa(f.g, 10, 20, c.count, 300, 90, 1, 200);
    ASSERT_EQ(f.g.t.nparticle, c.count + 1) << c.count;
    const Particle& a = f.g.t.particles[1];
    const Particle& z = f.g.t.particles[c.count + 1];
    EXPECT_EQ(a.angle, c.first) << c.count;
    EXPECT_EQ(z.angle, c.last) << c.count;
    EXPECT_EQ(a.kind, 1);
    EXPECT_EQ(a.x, 10);
    EXPECT_EQ(a.y, 20);
    // Speed and flight are random, so only their ranges can be checked: up to 100 above the given
    // speed, and below the given flight limit.
    EXPECT_GE(a.speed, 300);
    EXPECT_LT(a.speed, 400);
    EXPECT_GE(a.flight, 0);
    EXPECT_LT(a.flight, 200);
    // The step per frame is fixed from the frame rate of the moment.
    const double r = a.angle * std::numbers::pi / 180;
    EXPECT_NEAR(a.vx, a.speed * std::cos(r) / 50, 1e-9);
    EXPECT_NEAR(a.vy, a.speed * std::sin(r) / 50, 1e-9);
  }
}

// Count plus one is 0 here, so the loop has nothing to add.
TEST(Vertaa, ANegativeCountMakesNothing) {
  Fresh f;
  vertaa(f.g, 0, 0, -1, 100, 0, 0, 50);
  EXPECT_EQ(f.g.t.nparticle, 0);
}

TEST(Vertaa, AFullTableOverwritesTheLastSlot) {
  Fresh f;
  vertaa(f.g, 0, 0, kMaxParticle - 2, 100, 0, 0, 50);  // slots 1 .. 9998
  EXPECT_EQ(f.g.t.nparticle, kMaxParticle - 1);
  vertaa(f.g, 5, 5, 3, 100, 0, 1, 50);  // four more: 9999 and then 9999 again
  EXPECT_EQ(f.g.t.nparticle, kMaxParticle);
  const Particle& last = f.g.t.particles[kMaxParticle];
  EXPECT_EQ(last.kind, 1);
  EXPECT_EQ(last.angle, 2);  // the fourth of angles -1 .. 2
  // Still kind 0 from the first call: the overflow rewrites only the last slot, not the one before
  // it.
  EXPECT_EQ(f.g.t.particles[kMaxParticle - 1].kind, 0);
}

TEST(Savuta, FillsTheNextSlotAndDropsPuffsOnceFull) {
  Fresh f;
  savuta(f.g, 2, 30, 40, 20);
  ASSERT_EQ(f.g.t.npuff, 1);
  const Puff& p = f.g.t.puffs[1];
  EXPECT_EQ(p.kind, 2);
  EXPECT_EQ(p.x, 30);
  EXPECT_EQ(p.y, 40);
  EXPECT_EQ(p.lifetime, 20);
  EXPECT_EQ(p.life, 20);
  EXPECT_GE(p.picture, 0);
  EXPECT_LT(p.picture, 3);
  for (int i = 2; i <= kMaxPuff; ++i) savuta(f.g, 0, i, i, 10);
  ASSERT_EQ(f.g.t.npuff, kMaxPuff);
  // The odd position -1 would show in the last slot if a full table overwrote it, as the particle
  // table does.
  savuta(f.g, 3, -1, -1, 99);
  EXPECT_EQ(f.g.t.npuff, kMaxPuff);
  EXPECT_EQ(f.g.t.puffs[kMaxPuff].x, kMaxPuff);  // the last puff is kept
}

TEST(Esineet, AppendsStopAtTheLastSlot) {
  Fresh f;
  Esine e;
  for (int i = 0; i <= kMaxEsine; ++i) {
    e.x = i;
    ASSERT_TRUE(lisaaesine(f.g, e)) << i;
  }
  EXPECT_EQ(f.g.t.nesine, kMaxEsine + 1);
  e.x = -1;
  EXPECT_FALSE(lisaaesine(f.g, e));
  EXPECT_EQ(f.g.t.nesine, kMaxEsine + 1);
  EXPECT_EQ(f.g.t.esineet[kMaxEsine].x, kMaxEsine);
}

TEST(Tables, TakingAnEntryOutMovesTheLaterOnesDownInOrder) {
  Fresh f;
  Game& g = f.g;
  for (int i = 0; i < 5; ++i) {
    Esine e;
    e.x = i;
    lisaaesine(g, e);
    savuta(g, 0, i, 0, 10);
    Henki* h = lisaahenki(g);
    ASSERT_NE(h, nullptr);
    h->x = i;
  }
  vertaa(g, 0, 0, 4, 0, 2, 0, 1);  // angles 0 .. 4
  poistaesine(g, 0);
  // Puffs start at slot 1, so slot 3 holds the third one added.
  poistapuff(g, 3);  // the puff at x 2
  // This is the last particle, so no later entry has to move and angles 0 to 3 stay put.
  poistaparticle(g, 5);
  poistahenki(g, 0);
  EXPECT_EQ(g.t.nesine, 4);
  EXPECT_EQ(g.t.npuff, 4);
  EXPECT_EQ(g.t.nparticle, 4);
  // Four persons remain, in slots 0 to 3.
  EXPECT_EQ(g.t.nhenki, 3);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(g.t.esineet[i].x, i + 1);
    EXPECT_EQ(g.t.persons[i].x, i + 1);
    EXPECT_EQ(g.t.particles[i + 1].angle, i);
  }
  const int puffs[] = {0, 1, 3, 4};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(g.t.puffs[i + 1].x, puffs[i]);
  // Out of range: nothing happens.
  poistaesine(g, 4);
  poistahenki(g, -1);
  // Slot 0 lies below the first puff, so it counts as out of range.
  poistapuff(g, 0);
  EXPECT_EQ(g.t.nesine, 4);
  EXPECT_EQ(g.t.nhenki, 3);
  EXPECT_EQ(g.t.npuff, 4);
}

TEST(Persons, TheTableHoldsFiveHundredAndOnePersons) {
  Fresh f;
  EXPECT_EQ(f.g.t.nhenki, -1);  // none at first
  for (int i = 0; i <= kMaxHenki; ++i) {
    Henki* h = lisaahenki(f.g);
    ASSERT_NE(h, nullptr) << i;
    h->side = Side::player0;
  }
  EXPECT_EQ(f.g.t.nhenki, kMaxHenki);
  EXPECT_EQ(lisaahenki(f.g), nullptr);
  EXPECT_EQ(f.g.t.nhenki, kMaxHenki);
}

TEST(Karsi, GivesEveryPixelButTheKeyOneColour) {
  Surface s(3, 2);
  // Black, white and a value next to black are included to show that only an exact match with the
  // key is spared.
  const uint16_t px[] = {kTransparent, 0, 1, 0xFFFF, kTransparent, 1234};
  for (int i = 0; i < 6; ++i) s.setPixel(i % 3, i / 3, px[i]);
  karsi(s, 8484, kTransparent);
  const uint16_t want[] = {kTransparent, 8484, 8484, 8484, kTransparent, 8484};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(s.pixel(i % 3, i / 3), want[i]) << i;
}
