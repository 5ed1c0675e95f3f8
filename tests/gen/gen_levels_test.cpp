// The generated levels and price file: every level loads and plays in all
// three match types (pits a bike can stop in, a race loop that starts
// facing along the track, gates apart and a lap with a real turn in it that
// a rider can ride round), the sizes and crowds are in range, the editor's
// template is an empty street and every price factor starts at 1.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "files/paths.h"
#include "frontends/headless/headless.h"
#include "platform/keys.h"
#include "support/fresh.h"
#include "support/freshgen.h"
#include "support/gamedir.h"
#include "world/level.h"

namespace fs = std::filesystem;

namespace {

struct TestGame : FreshGame {
};

struct Box {
  int x0, y0, x1, y1;
  bool overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

std::string readAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Width and height of a house picture, from its file header.
std::pair<int, int> houseSize(int look) {
  const auto p = findGameFile("kuvat\\talot\\talo" + std::to_string(look) + ".bmp");
  if (!p) return {-1, -1};
  const std::string b = readAll(*p);
  if (b.size() < 26) return {-1, -1};
  auto i32 = [&](size_t o) {
    return static_cast<int32_t>(static_cast<uint8_t>(b[o]) | static_cast<uint8_t>(b[o + 1]) << 8 |
                                static_cast<uint8_t>(b[o + 2]) << 16 |
                                static_cast<uint32_t>(static_cast<uint8_t>(b[o + 3])) << 24);
  };
  return {i32(18), std::abs(i32(22))};
}

Box footprint(const House& h) {
  auto [w, hh] = houseSize(h.look);
  if (h.turned) w = hh = std::max(w, hh);
  return {h.x, h.y, h.x + w, h.y + hh};
}

std::vector<std::string> levelNames() {
  TestGame t;
  luekent(t.g);
  return {t.g.lvl.levelnames.begin(), t.g.lvl.levelnames.begin() + (t.g.lvl.lastlevel + 1)};
}

// The walls of the loaded level: every house that is not a ghost.
std::vector<Box> walls(const LevelState& l) {
  std::vector<Box> w;
  for (int i = 0; i < l.nhouse; ++i)
    if (!l.houses[i].ghost) w.push_back(footprint(l.houses[i]));
  return w;
}

bool clear(const Box& b, const std::vector<Box>& ws) {
  return std::none_of(ws.begin(), ws.end(), [&](const Box& w) { return w.overlaps(b); });
}

}  // namespace

TEST(GeneratedLevels, AtLeastSixLevelsOfVariedSizeAreListed) {
  const std::vector<std::string> names = levelNames();
  ASSERT_GE(names.size(), 6u);
  EXPECT_EQ(std::count(names.begin(), names.end(), "default"), 0);
  int smallest = 1 << 30, largestSide = 0;
  for (const std::string& n : names) {
    TestGame t;
    t.g.app.matchtype = MatchType::deathmatch;
    ASSERT_TRUE(luemap(t.g, n)) << t.g.lvl.lastError;
    smallest = std::min(smallest, t.g.lvl.mapw * t.g.lvl.maph);
    largestSide = std::max(largestSide, std::min(t.g.lvl.mapw, t.g.lvl.maph));
  }
  EXPECT_LE(smallest, 1100 * 1100);
  EXPECT_GE(largestSide, 3000);
}

TEST(GeneratedLevels, EveryLevelPlaysInAllThreeMatchTypes) {
  for (const std::string& n : levelNames()) {
    SCOPED_TRACE(n);
    for (const MatchType type : {MatchType::deathmatch, MatchType::teurastus}) {
      TestGame t;
      t.g.app.matchtype = type;
      ASSERT_TRUE(luemap(t.g, n)) << t.g.lvl.lastError;
      const LevelState& l = t.g.lvl;
      EXPECT_GE(l.mapw, 900);
      EXPECT_GE(l.maph, 900);
      EXPECT_LE(std::max(l.mapw, l.maph), 4998);  // the edge strips reach that far
      EXPECT_GE(l.lastperson + 1, 50);
      EXPECT_LE(l.lastperson + 1, 200);
      EXPECT_EQ(t.g.t.nhenki, l.lastperson);
      ASSERT_GE(l.npit0, 1);
      ASSERT_GE(l.npit1, 1);
      // A rider starts in his first pit, 7 pixels in: it must be open floor.
      const std::vector<Box> ws = walls(l);
      for (int p = 0; p < 2; ++p) {
        const int x = p == 0 ? l.pit0x[0] : l.pit1x[0];
        const int y = p == 0 ? l.pit0y[0] : l.pit1y[0];
        EXPECT_TRUE(clear({x, y, x + 70, y + 70}, ws)) << "pit of player " << p;
        EXPECT_TRUE(x >= 0 && y >= 0 && x + 70 <= l.mapw && y + 70 <= l.maph);
      }
    }
    TestGame t;
    t.g.app.matchtype = MatchType::kilpa;
    ASSERT_TRUE(luemap(t.g, n));
    const LevelState& l = t.g.lvl;
    EXPECT_GE(l.ngate, 5);
    EXPECT_GE(l.npit0, 1);
    EXPECT_EQ(l.npit0, l.npit1);
    const std::vector<Box> ws = walls(l);
    for (int i = 0; i < l.nhouse; ++i) {
      const House& h = l.houses[i];
      if (h.look >= 0 && h.look <= 2) {
        EXPECT_TRUE(h.ghost) << "pit " << i << " must let a bike in";
        EXPECT_TRUE(clear(footprint(h), ws)) << "pit " << i;
      }
    }
    for (int g = 1; g <= l.ngate; ++g) {
      const Gate& q = l.gates[g];
      EXPECT_TRUE(std::min({q.x1, q.x2, q.y1, q.y2}) >= 0 && std::max(q.x1, q.x2) <= l.mapw &&
                  std::max(q.y1, q.y2) <= l.maph)
          << "gate " << g;
      EXPECT_EQ(q.id, g);
    }
    // The race start: beside the middle of gate 1, out of the walls, the
    // heading pointing along the track toward gate 2.
    const Gate& g1 = l.gates[1];
    const Gate& g2 = l.gates[2];
    int dx = g1.x1 - g1.x2, dy = g1.y1 - g1.y2;
    if (dx == 0) dx = 1;
    if (dy == 0) dy = 1;
    double a = std::nearbyint(std::atan(static_cast<double>(dy) / dx) * 180 / M_PI);
    if (dx >= 0) a += 180;
    const int mx = std::abs(g1.x1 - g1.x2) / 2 + std::min(g1.x1, g1.x2);
    const int my = std::abs(g1.y1 - g1.y2) / 2 + std::min(g1.y1, g1.y2);
    for (double off : {60.0, 120.0}) {
      const double r = (a + off) * M_PI / 180;
      const int sx = mx + static_cast<int>(std::nearbyint(30 * std::cos(r))) - 30;
      const int sy = my + static_cast<int>(std::nearbyint(30 * std::sin(r))) - 30;
      EXPECT_TRUE(clear({sx, sy, sx + 56, sy + 56}, ws)) << "rider at heading " << a + off;
    }
    const double head = (a - 90) * M_PI / 180;
    const double tx = (g2.x1 + g2.x2) / 2.0 - mx, ty = (g2.y1 + g2.y2) / 2.0 - my;
    EXPECT_GT(std::cos(head) * tx + std::sin(head) * ty, 0.7 * std::hypot(tx, ty));
  }
}

namespace {

struct Centre {
  double x, y;
};
Centre centre(const Gate& q) { return {(q.x1 + q.x2) / 2.0, (q.y1 + q.y2) / 2.0}; }

// Heading change in degrees at gate g: from the leg arriving from the gate
// before to the leg leaving for the gate after, round the loop.
double turnAt(const LevelState& l, int g) {
  const int n = l.ngate;
  const Centre p = centre(l.gates[(g + n - 2) % n + 1]), c = centre(l.gates[g]),
               q = centre(l.gates[g % n + 1]);
  double d = std::atan2(q.y - c.y, q.x - c.x) - std::atan2(c.y - p.y, c.x - p.x);
  while (d > M_PI) d -= 2 * M_PI;
  while (d < -M_PI) d += 2 * M_PI;
  return std::fabs(d) * 180 / M_PI;
}

}  // namespace

// Gates bunched together make a lap of stutters, and a loop of right
// angles is a ride round a rectangle: each race has its gates 150 px apart
// and at least one turn sharper than a right angle.
TEST(GeneratedLevels, RaceGatesStandApartAndTheLapTurnsSharperThanARightAngle) {
  for (const std::string& n : levelNames()) {
    SCOPED_TRACE(n);
    TestGame t;
    t.g.app.matchtype = MatchType::kilpa;
    ASSERT_TRUE(luemap(t.g, n)) << t.g.lvl.lastError;
    const LevelState& l = t.g.lvl;
    ASSERT_GE(l.ngate, 3);
    for (int a = 1; a <= l.ngate; ++a)
      for (int b = a + 1; b <= l.ngate; ++b) {
        const Centre p = centre(l.gates[a]), q = centre(l.gates[b]);
        EXPECT_GE(std::hypot(p.x - q.x, p.y - q.y), 150) << "gates " << a << " and " << b;
      }
    double sharpest = 0;
    for (int g = 1; g <= l.ngate; ++g) sharpest = std::max(sharpest, turnAt(l, g));
    EXPECT_GT(sharpest, 90);
  }
}

// Player 0 rides the race alone, steering each frame for the middle of the
// gate he must cross next, easing off when it lies far to one side: on
// every level he crosses every gate in order and finishes a lap.
TEST(GeneratedLevels, ARiderSteeringForEachNextGateRidesALap) {
  for (const std::string& n : levelNames()) {
    SCOPED_TRACE(n);
    TempGameDir game("lap-" + n);
    InDirectory in(game.dir);
    HeadlessDriver d;
    d.start();
    ASSERT_TRUE(d.startWar(WarOrder{MatchType::kilpa, {n}, {}}));
    Game& g = d.game();
    Bike& b = g.bikes[0];
    auto& keys = d.platform().keys;
    int frames = 0;
    for (; frames < 60 * 120 && b.laps < 2; ++frames) {
      const Centre c = centre(g.lvl.gates[b.checkpoint]);
      double err = std::atan2(c.y - (b.y + 28), c.x - (b.x + 28)) * 180 / M_PI - b.angle;
      while (err > 180) err -= 360;
      while (err < -180) err += 360;
      keys[vk::Left] = err < -4;
      keys[vk::Right] = err > 4;
      keys[vk::Up] = std::fabs(err) < 40 || b.speed < 60;
      keys[vk::Down] = std::fabs(err) > 80 && b.speed > 120;
      d.step();
    }
    EXPECT_EQ(b.laps, 2) << "next gate " << b.checkpoint << " after " << frames << " frames, at "
                         << b.x + 28 << "," << b.y + 28;
  }
}

TEST(GeneratedLevels, TheEditorTemplateIsAnEmptyStreet) {
  TestGame t;
  ASSERT_TRUE(luemap(t.g, "default")) << t.g.lvl.lastError;
  EXPECT_EQ(t.g.lvl.mapw, 2000);
  EXPECT_EQ(t.g.lvl.maph, 2000);
  EXPECT_EQ(t.g.lvl.nhouse, 0);
  EXPECT_EQ(t.g.lvl.ngate, 0);
  EXPECT_EQ(t.g.lvl.npit0 + t.g.lvl.npit1, 0);  // the working entry is no pit marker
}

TEST(GeneratedLevels, PriceFileHoldsThirteenFactorsOfOne) {
  const auto p = findGameFile("data.dat");
  ASSERT_TRUE(p);
  const std::string text = readAll(*p);
  std::string expected;
  for (int i = 0; i < 13; ++i) expected += " 1.00000000000000E+0000\r\n";
  EXPECT_EQ(text, expected);
  EXPECT_EQ(std::strtod(" 1.00000000000000E+0000", nullptr), 1.0);
}

// A fresh run of the generator writes the levels and the price file the
// game finds in its folder, byte for byte.
TEST(GeneratedLevels, TheGeneratorWritesTheSameLevelsEveryRun) {
  const FreshGeneration* fresh = nullptr;
  ASSERT_NO_THROW(fresh = &freshGeneration());
  const fs::path dir = fresh->data;
  int files = 0;
  for (const auto& e : fs::directory_iterator(dir / "kentät")) {
    const auto mine = findGameFile("kentät\\" + e.path().filename().string());
    ASSERT_TRUE(mine) << e.path();
    EXPECT_EQ(readAll(e.path()), readAll(*mine)) << e.path().filename();
    ++files;
  }
  EXPECT_GE(files, 7);
  EXPECT_EQ(readAll(dir / "data.dat"), readAll("data.dat"));
}
