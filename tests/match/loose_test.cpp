// Loose matter: blood and sparks that fly every other frame and stain the
// ground when they land, the wind, litter drifting and wrapping round the
// map, cones kicked at three times a bike's speed and stopped by walls,
// banknotes and who they pay, item animation, and smoke puffs in both
// drawing modes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "draw/pixels.h"
#include "draw/rotate.h"
#include "match/closeup.h"
#include "match/items.h"
#include "match/particles.h"
#include "match/smoke.h"
#include "match/stamp.h"
#include "match/view.h"
#include "match/weapons/effects.h"
#include "match/wind.h"
#include "support/loose_rig.h"

namespace {

// A rig with its views placed (bike 0 at (1000, 1000), bike 1 at (600,
// 1000)) and empty tables.
struct LooseRig : MatchRig {
  LooseRig() {
    rig::dress(*this);
    g.t.nhenki = -1;
    frame();
  }
  Particle& particle(int kind, double x, double y, double flight, double vx = 0) {
    Tables& t = g.t;
    Particle& p = t.particles[++t.nparticle];
    p = Particle{};
    p.kind = kind;
    p.x = x;
    p.y = y;
    p.flight = flight;
    p.vx = vx;
    return p;
  }
  Esine& item(int kind, double x, double y) {
    Esine e;
    e.kind = kind;
    e.look = kind;
    e.x = x;
    e.y = y;
    EXPECT_TRUE(lisaaesine(g, e));
    return g.t.esineet[g.t.nesine - 1];
  }
  uint16_t screen(int v, int mx, int my) const {
    return g.display.back->pixel(viewx(g, v, mx), viewy(g, v, my));
  }
};

// Bike 0's disc (radius 20 round (1028, 1028)) covers a 10 x 10 item here.
constexpr double kUnderBike0 = 1023;

}  // namespace

TEST(Particles, HalfSitOutEachFrameAndTheRestMoveByTheirStep) {
  LooseRig r;
  for (int i = 0; i < 2000; ++i) r.particle(1, 100, 100, 1e9, 1);
  particlestep(r.g);
  ASSERT_EQ(r.g.t.nparticle, 2000);
  int moved = 0;
  for (int i = 1; i <= 2000; ++i) {
    const Particle& p = r.g.t.particles[i];
    if (p.x == 101) {
      ++moved;
      EXPECT_EQ(p.flight, 1e9 - 2000.0 / 60);
    } else {
      EXPECT_EQ(p.x, 100);
      EXPECT_EQ(p.flight, 1e9);
    }
  }
  EXPECT_GT(moved, 900);
  EXPECT_LT(moved, 1100);
}

TEST(Particles, BloodLandsWithAStainSparksWithoutAndTheOthersKeepTheirOrder) {
  LooseRig r;
  Game& g = r.g;
  r.particle(1, 100, 100, 1e9, 1);  // stays
  r.particle(0, 500, 500, 0);       // lands, staining
  r.particle(1, 200, 200, 1e9, 2);  // stays
  r.particle(1, 700, 500, 0);       // lands, no stain
  for (int i = 0; i < 60 && g.t.nparticle > 2; ++i) particlestep(g);
  ASSERT_EQ(g.t.nparticle, 2);
  EXPECT_EQ(g.t.particles[1].vx, 1);
  EXPECT_EQ(g.t.particles[2].vx, 2);
  const Surface& ground = *g.a.s_ground;
  for (int y = 500; y < 506; ++y)
    for (int x = 500; x < 506; ++x) EXPECT_EQ(ground.pixel(x, y), rig::kBlood) << x << "," << y;
  EXPECT_EQ(ground.pixel(506, 500), MatchRig::kGround);
  EXPECT_EQ(ground.pixel(700, 500), MatchRig::kGround);
}

TEST(Particles, AFlyingSparkIsDrawnWhereItIs) {
  LooseRig r;
  Game& g = r.g;
  r.particle(1, 900, 900, 1e9);
  bool seen = false;
  for (int i = 0; i < 30 && !seen; ++i) {
    fillColor(*g.display.back, 0);
    particlestep(g);
    seen = r.screen(0, 900, 900) == rig::kSpark;
    if (!seen) { EXPECT_EQ(r.screen(0, 900, 900), 0); }
  }
  EXPECT_TRUE(seen);
  EXPECT_EQ(r.screen(0, 906, 900), 0);
}

TEST(Wind, EasesTowardItsTargetsAndDrawsNewOnesWhenThere) {
  LooseRig r;
  Wind& w = r.g.t.wind;
  w = Wind{0, 0, 100, 90};
  windstep(r.g);
  EXPECT_NEAR(w.wind, 40.0 / 60, 1e-12);
  EXPECT_NEAR(w.winddir, 50.0 / 60, 1e-12);
  w = Wind{-55, 204, -58, 200};  // both reached to the nearest ten
  for (int i = 0; i < 20; ++i) {
    windstep(r.g);
    EXPECT_GE(w.windto, -200);
    EXPECT_LT(w.windto, 200);
    EXPECT_GE(w.winddirto, 0);
    EXPECT_LT(w.winddirto, 360);
  }
}

TEST(Items, LitterDriftsWithTheWindAndComesBackAtTheOtherEdge) {
  LooseRig r;
  Game& g = r.g;
  g.t.wind = Wind{299.6, 0.4, 299.6, 0.4};
  Esine& e = r.item(0, g.lvl.mapw - 1, 500);
  itemstep(g);
  EXPECT_EQ(e.speed, 300);
  EXPECT_EQ(e.heading, 0);
  EXPECT_EQ(e.x, 0);  // 5 pixels on, past the edge
  EXPECT_NEAR(e.y, 500, 0.1);
  Esine& up = r.item(0, 700, 0.5);
  g.t.wind = Wind{60, 270, 60, 270};
  itemstep(g);
  EXPECT_EQ(up.y, g.lvl.maph);
}

TEST(Items, ABanknotePaysTheRiderWhoTouchesItAndGoes) {
  struct Case {
    const char* what;
    bool dead1;
    int32_t laps1;
    bool both;
    int32_t paid0, paid1;
  };
  const Case cases[] = {
      {"pays seteli", false, 0, false, 25, 0},
      {"the other rider is a wreck", true, 0, false, 0, 0},
      {"the other rider has finished the race", false, 3, false, 0, 0},
      {"both touch it: player 0 only", false, 0, true, 25, 0},
  };
  for (const Case& c : cases) {
    LooseRig r;
    Game& g = r.g;
    g.cfg.seteli = 25;
    g.cfg.kierroksia = 2;
    g.bikes[0].money = 1000;
    g.bikes[1].money = 1000;
    g.dead[1] = c.dead1;
    g.bikes[1].laps = c.laps1;
    if (c.both) r.place(1, 1000, 1010, 0);
    r.item(0, 300, 300);  // litter, left alone
    r.item(2, kUnderBike0, kUnderBike0);
    r.item(0, 400, 300);
    itemstep(g);
    EXPECT_EQ(g.bikes[0].money, 1000 + c.paid0) << c.what;
    EXPECT_EQ(g.bikes[1].money, 1000 + c.paid1) << c.what;
    ASSERT_EQ(g.t.nesine, 2) << c.what;
    EXPECT_EQ(g.t.esineet[0].kind, 0);
    EXPECT_NEAR(g.t.esineet[1].x, 400, 0.1);
  }
}

TEST(Items, ABanknoteOutOfReachDriftsAtAQuarterOfTheWind) {
  LooseRig r;
  Game& g = r.g;
  g.t.wind = Wind{100, 90, 100, 90};
  Esine& e = r.item(2, 300, 300);
  itemstep(g);
  EXPECT_EQ(e.speed, 25);
  EXPECT_EQ(e.heading, 90);
  EXPECT_NEAR(e.y, 300 + 25.0 / 60, 0.05);
}

TEST(Items, AConeKickedAtThreeTimesTheBikesSpeedSlowsAndStopsDeadAtAWall) {
  LooseRig r;
  Game& g = r.g;
  r.wall(1100, 900, 50, 300);
  Esine& cone = r.item(1, kUnderBike0, kUnderBike0);
  Bike& b = g.bikes[0];
  b.speed = 200;
  b.angle = 0;
  itemstep(g);
  EXPECT_EQ(cone.speed, 600);
  EXPECT_EQ(cone.heading, 0);
  EXPECT_NEAR(cone.x, kUnderBike0 + 10, 1e-9);
  rig::aside(r, 0);
  itemstep(g);
  EXPECT_NEAR(cone.speed, 600 - 600 * 5.0 / 60, 1e-9);
  int steps = 0;
  while (cone.speed != 0 && steps < 200) {
    itemstep(g);
    ++steps;
  }
  EXPECT_EQ(cone.speed, 0);
  // Stopped on the frame it touched the wall's edge at x = 1100.
  EXPECT_GT(rnd(cone.x) + 10, 1100);
  EXPECT_LT(cone.x, 1100);
  const double x = cone.x;
  for (int i = 0; i < 30; ++i) itemstep(g);
  EXPECT_EQ(cone.x, x);
  EXPECT_EQ(cone.speed, 0);
}

TEST(Items, TheAnimationFrameIsCopiedIntoTheMaskAndDrawn) {
  LooseRig r;
  Game& g = r.g;
  // A strip of ten frames, each its own colour.
  Surface& strip = *g.a.s_esine[1];
  for (int y = 0; y < strip.height(); ++y)
    for (int x = 0; x < strip.width(); ++x) strip.setPixel(x, y, static_cast<uint16_t>(0x1000 + x / 10));
  Esine& fast = r.item(1, 900, 900);
  fast.speed = 1000;  // N < 0: no animation
  fast.anim = 4;
  fillColor(*g.display.back, 0);
  itemstep(g);
  EXPECT_EQ(fast.anim, 4);
  EXPECT_EQ(g.a.s_esinemask[1]->pixel(0, 0), 0x1004);
  EXPECT_EQ(r.screen(0, rnd(fast.x), rnd(fast.y)), 0x1004);
  // A cone rolling at 11 px/s at 60 frames a second: N = 589 div 60 = 9.
  fast.speed = 11;
  fast.anim = 9;
  int turned = 0;
  for (int i = 0; i < 20 && turned == 0; ++i) {
    fast.speed = 11;
    itemstep(g);
    turned += fast.anim != 9;
  }
  EXPECT_EQ(fast.anim, 0);  // past frame 9 back to 0
  // Standing cones keep their frame.
  fast.speed = 0;
  fast.anim = 7;
  for (int i = 0; i < 30; ++i) itemstep(g);
  EXPECT_EQ(fast.anim, 7);
}

TEST(Smoke, PuffsAgeAndBlendOrArePlainPicturesAsSetUp) {
  for (bool blend : {true, false}) {
    LooseRig r;
    Game& g = r.g;
    g.cfg.savutukset = blend;
    savuta(g, 1, 900, 900, 20);    // a flash, view 0
    savuta(g, 0, 700, 1000, 3);    // gone at once: 200 div 60 = 3
    savuta(g, 0, 650, 1000, 300);  // smoke, view 1
    fillColor(*g.display.back, 0x0841);
    smokestep(g);
    ASSERT_EQ(g.t.npuff, 2);
    EXPECT_EQ(g.t.puffs[1].life, 17);
    EXPECT_EQ(g.t.puffs[1].picture, 3);
    EXPECT_EQ(g.t.puffs[2].life, 297);
    EXPECT_LT(g.t.puffs[2].picture, 3);
    const uint16_t shown = blend ? 0x18C3 : rig::kSmoke;  // 0x0841 + 0x1082, or the picture
    EXPECT_EQ(r.screen(0, 900, 900), shown) << blend;
    EXPECT_EQ(r.screen(0, 900 - 15, 900 - 15), shown) << blend;
    EXPECT_EQ(r.screen(0, 900 + 15, 900), 0x0841) << blend;
    EXPECT_EQ(r.screen(1, 650, 1000), shown) << blend;
  }
}

namespace {

// The particle step as it was written before its survivors moved in runs:
// each kept particle copied down on its own.
void particlestepPlain(Game& g) {
  Tables& t = g.t;
  Assets& a = g.a;
  const double fall = 2000.0 / g.app.fps;
  Surface* back = g.display.back.get();
  const Rect area[2] = {viewarea(g.app.viewclip[0], *back), viewarea(g.app.viewclip[1], *back)};
  int32_t kept = 0;
  const int32_t n = t.nparticle;
  for (int32_t i = 1; i <= n; ++i) {
    Particle& p = t.particles[i];
    if (Random(g, 2) != 0) {
      p.x += p.vx;
      p.y += p.vy;
      if (p.flight > 0) {
        p.flight -= fall;
      } else {
        if (p.kind == 0) {
          const SurfacePtr& stain = a.s_veri[Random(g, 3)];
          if (stain && a.s_ground) draw(*a.s_ground, rnd(p.x), rnd(p.y), true, *stain);
        }
        continue;
      }
      const int32_t look = 3 * p.kind + Random(g, 3);
      if (look >= 0 && look < 6 && a.s_veri[look]) {
        for (int v = 0; v < 2; ++v)
          stamp(*back, area[v], rnd(p.x) + viewx(g, v, 0), rnd(p.y) + viewy(g, v, 0), *a.s_veri[look]);
      }
    }
    ++kept;
    if (kept != i) t.particles[kept] = p;
  }
  t.nparticle = kept;
}

}  // namespace

// Landings scattered through a full table, in runs of every length, one
// after another and at both ends: the table, the generator, the screen and
// the ground come out as the plain step leaves them, frame after frame.
TEST(Particles, SurvivorsMovedInRunsLeaveTheTableAsOneAtATime) {
  LooseRig fast, plain;
  for (LooseRig* r : {&fast, &plain}) {
    Rng seq{12345};
    for (int i = 0; i < kMaxParticle; ++i) {
      const int kind = seq.Random(2);
      const double x = 560 + seq.Random(900), y = 560 + seq.Random(900);
      // Some land at once, some within a few frames, some never.
      const int when = seq.Random(4);
      const double flight = when == 0 ? 0 : when == 1 ? 2000.0 / 60 * seq.Random(6) : 1e9;
      r->particle(kind, x, y, flight, seq.Random(5) - 2).vy = seq.Random(5) - 2;
    }
  }
  for (int frame = 0; frame < 12; ++frame) {
    particlestep(fast.g);
    particlestepPlain(plain.g);
    ASSERT_EQ(fast.g.t.nparticle, plain.g.t.nparticle) << "frame " << frame;
    ASSERT_EQ(fast.g.rng.seed, plain.g.rng.seed) << "frame " << frame;
    ASSERT_EQ(0, std::memcmp(&fast.g.t.particles, &plain.g.t.particles, sizeof fast.g.t.particles))
        << "frame " << frame;
    ASSERT_EQ(0, std::memcmp(fast.g.display.back->data(), plain.g.display.back->data(), 640 * 480 * 2));
    const Surface &fg = *fast.g.a.s_ground, &pg = *plain.g.a.s_ground;
    ASSERT_EQ(0, std::memcmp(fg.data(), pg.data(), static_cast<size_t>(fg.pitch()) * fg.height()));
  }
  EXPECT_LT(fast.g.t.nparticle, kMaxParticle * 2 / 3);  // many runs were moved
}

namespace {

// The stamp as it was before narrow pictures had rows of their own.
void stampPlain(Surface& dst, const Rect& clip, int x, int y, const Surface& src, const Rect& r, uint16_t key) {
  const int x0 = std::max(x, clip.left), y0 = std::max(y, clip.top);
  const int x1 = std::min(x + r.width(), clip.right), y1 = std::min(y + r.height(), clip.bottom);
  for (int yy = y0; yy < y1; ++yy)
    for (int xx = x0; xx < x1; ++xx) {
      const uint16_t p = src.pixel(r.left + xx - x, r.top + yy - y);
      if (p != key) dst.setPixel(xx, yy, p);
    }
}

}  // namespace

// Pictures 1 to 40 pixels wide, whole and as strip frames, stamped all over
// a view and across each of its edges: the pixels the plain stamp gives.
TEST(Stamp, NarrowPicturesStampAsThePlainLoopDoes) {
  Rng seq{777};
  const Rect clip{40, 30, 200, 150};
  Surface a(240, 180), b(240, 180);
  for (int y = 0; y < 180; ++y)
    for (int x = 0; x < 240; ++x) a.setPixel(x, y, static_cast<uint16_t>(x * 31 + y * 7));
  std::memcpy(b.data(), a.data(), 240 * 180 * 2);
  for (int w = 1; w <= 40; ++w)
    for (int h = 1; h <= 7; h += 3) {
      Surface pic(3 * w, h);
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < 3 * w; ++x)
          pic.setPixel(x, y, seq.Random(3) == 0 ? kTransparent : static_cast<uint16_t>(seq.Random(65536)));
      pic.setColorKey(kTransparent);
      for (int k = 0; k < 200; ++k) {
        const int x = clip.left - w - 2 + seq.Random(clip.width() + 2 * w + 4);
        const int y = clip.top - h - 2 + seq.Random(clip.height() + 2 * h + 4);
        const Rect r{w * (k % 3), 0, w * (k % 3) + w, h};
        stamp(a, clip, x, y, pic, r, kTransparent);
        stampPlain(b, clip, x, y, pic, r, kTransparent);
      }
      ASSERT_EQ(0, std::memcmp(a.data(), b.data(), 240 * 180 * 2)) << w << " x " << h;
    }
}

namespace {

// The smoke step as it was before puffs that miss a view were passed over.
void smokestepPlain(Game& g) {
  Tables& t = g.t;
  const int32_t fps = g.app.fps;
  int32_t kept = 0;
  const int32_t n = t.npuff;
  for (int32_t i = 1; i <= n; ++i) {
    Puff& p = t.puffs[i];
    p.life -= 200 / fps;
    if (p.life <= 0) continue;
    if (p.kind == 0) {
      const int32_t k = (2 * p.lifetime) / fps;
      if (k <= 0 || Random(g, k) == 0) p.picture = Random(g, 3);
    } else {
      p.picture = 2 + p.kind;
    }
    const SurfacePtr& pic = p.picture >= 0 && p.picture < 6 ? g.a.s_savu[p.picture] : g.a.s_savu[0];
    if (pic)
      for (int v = 0; v < 2; ++v) transu(g, viewx(g, v, p.x), viewy(g, v, p.y), *pic, *g.display.back, false, v);
    ++kept;
    if (kept != i) t.puffs[kept] = p;
  }
  t.npuff = kept;
}

}  // namespace

// Puffs all round both views, inside, outside and across every edge (the
// left one of view 0 takes its source column from the edge alone): the
// screen the plain step blends, frame after frame.
TEST(Smoke, PuffsOutsideAViewArePassedOverWithTheSamePicture) {
  LooseRig fast, plain;
  for (LooseRig* r : {&fast, &plain}) {
    r->g.cfg.savutukset = true;
    fillColor(*r->g.display.back, 0x0841);
    Rng seq{99};
    for (int i = 0; i < 600; ++i)
      savuta(r->g, seq.Random(4), 300 + seq.Random(1100), 600 + seq.Random(800), 100 + seq.Random(300));
  }
  for (int frame = 0; frame < 8; ++frame) {
    smokestep(fast.g);
    smokestepPlain(plain.g);
    ASSERT_EQ(fast.g.t.npuff, plain.g.t.npuff);
    ASSERT_EQ(fast.g.rng.seed, plain.g.rng.seed);
    ASSERT_EQ(0, std::memcmp(fast.g.display.back->data(), plain.g.display.back->data(), 640 * 480 * 2))
        << "frame " << frame;
  }
}

// The run-at-a-time close-up of the tables against one record at a time:
// nothing leaving, everything, both ends, single gaps and long runs, from
// slot 0 and from slot 1.
TEST(CloseUp, LeavesTheTableAsMovingOneRecordAtATime) {
  struct Rec {
    int32_t id;
    double pad[5];
  };
  Rng seq{4242};
  for (int pattern = 0; pattern < 60; ++pattern) {
    const int32_t first = pattern % 2, n = 1 + seq.Random(300);
    std::vector<Rec> fast(static_cast<size_t>(first + n + 3)), plain;
    for (size_t i = 0; i < fast.size(); ++i) fast[i] = Rec{static_cast<int32_t>(i) * 7 + 1, {double(i)}};
    plain = fast;
    const int leave = pattern == 0 ? 0 : pattern == 1 ? 1000 : seq.Random(100);
    CloseUp<Rec> table(fast.data(), first);
    int32_t kept = first;
    for (int32_t i = first; i < first + n; ++i) {
      if (seq.Random(100) < leave) {
        table.drop(i);
        continue;
      }
      if (kept != i) plain[static_cast<size_t>(kept)] = plain[static_cast<size_t>(i)];
      ++kept;
    }
    ASSERT_EQ(table.finish(first + n), kept) << "pattern " << pattern;
    for (size_t i = 0; i < fast.size(); ++i) {
      ASSERT_EQ(fast[i].id, plain[i].id) << "pattern " << pattern << " slot " << i;
      ASSERT_EQ(fast[i].pad[0], plain[i].pad[0]);
    }
  }
}

// A thousand items of every kind drifting for 200 frames, at 60 and at 100
// frames a second (where the drift directions keep to halves of a degree):
// with the drift's cosines and sines kept by direction, the table, the
// generator and the screen come out as when each is worked out afresh.
TEST(Items, DriftSinesKeptByDirectionMoveTheItemsAsWorkedOutAfresh) {
  for (int fps : {60, 100}) {
    LooseRig kept, afresh;
    for (LooseRig* r : {&kept, &afresh}) {
      r->g.app.fps = fps;
      r->g.t.wind = Wind{40, 30, 80, 200};
      Rng seq{777};
      for (int i = 0; i < 1000; ++i) {
        Esine& e = r->item(seq.Random(3), 500 + seq.Random(1000), 600 + seq.Random(800));
        e.heading = seq.Random(360);
        e.wobbleangle = seq.Random(720) - 360;
        e.wobbleangleto = seq.Random(360);
      }
    }
    for (int frame = 0; frame < 200; ++frame) {
      keptsines(true);
      itemstep(kept.g);
      keptsines(false);
      itemstep(afresh.g);
      keptsines(true);
      ASSERT_EQ(kept.g.t.nesine, afresh.g.t.nesine) << fps << " fps, frame " << frame;
      ASSERT_EQ(kept.g.rng.seed, afresh.g.rng.seed) << fps << " fps, frame " << frame;
      ASSERT_EQ(0, std::memcmp(kept.g.t.esineet.data(), afresh.g.t.esineet.data(),
                               sizeof(Esine) * static_cast<size_t>(kept.g.t.nesine)))
          << fps << " fps, frame " << frame;
      ASSERT_EQ(0, std::memcmp(kept.g.display.back->data(), afresh.g.display.back->data(), 640 * 480 * 2));
    }
  }
}
