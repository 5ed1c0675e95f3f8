// The level generator's own rules, on layouts made for the test: a gate
// squeezed to under 40 px a side is refused naming it and its spot, as is
// a start that leaves one rider nearer gate 2 or on the inside of an early
// corner, and a circuit that opens off its ground; a closed yard is a pocket
// and a gap a bike cannot turn in is named; and the
// shipped levels are pinned, so a change to the generator that moves a gate
// end, a house or a pit shows here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "files/paths.h"
#include "levels_layout.h"

namespace {

// A square of open ground with a five-gate lap round a block in its middle,
// and a wall put `room` px to the left of gate 3's spot.
std::string layWithWallBeside(int room) {
  gen::Layout l("squeeze", 1400, 1400, 60, 0, 1);
  l.open(0, 0, 1400, 1400);
  gen::HouseOpts o;
  o.onStreet = true;
  o.gap = 0;
  l.must(37, 600, 600, o);
  // Gate 3 stands at (1200, 700) on a lap running down the east side: its
  // first end reaches east. A barrier (16 px wide) stands `room` px east.
  l.must(38, 1200 + room, 580, o);
  l.playerPit(1, 100, 100);
  l.playerPit(2, 1230, 1230);
  l.racePit(100, 1230);
  l.track({{700, 200, 150, 0}, {1200, 200}, {1200, 700, 150, 90}, {1200, 1200}, {200, 1200}});
  try {
    l.finish();
  } catch (const std::runtime_error& e) {
    return e.what();
  }
  return "";
}

}  // namespace

// Narrower than a bike can be sure to cross is refused; a wall further off
// is not what refuses the layout (its other rules may).
TEST(GeneratorRules, AGateSqueezedUnder40PxASideIsRefusedNamingItsSpot) {
  struct Case {
    int room;
    bool refused;
  };
  const Case cases[] = {
      {20, true},   // plainly too narrow
      {38, true},   // just under 40 px once the kerb's margin is taken off
      {60, false},  // room enough
      {120, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.room);
    const std::string why = layWithWallBeside(c.room);
    if (c.refused)
      EXPECT_NE(why.find("level squeeze: gate 3 at 1200,700 squeezed"), std::string::npos) << why;
    else
      EXPECT_EQ(why.find("squeezed"), std::string::npos) << why;
  }
}

namespace {

// An empty street with a start line across it at x = 500 (riders facing
// east) and gate 2 from (x1, y1) to (x2, y2), a wall over one seat if
// asked.
gen::PlayFigures seatsTo(gen::PlacedGate gate2, bool wallOnSeat) {
  gen::CityLevel lv{1400, 1400, 59, 0, {{500, 500, 500, 900}, gate2}, {}};
  if (wallOnSeat) lv.houses.push_back({440, 660, 15, false, false, false, 0});
  return gen::measurePlay(lv, {}, nullptr, nullptr, nullptr, false);
}

}  // namespace

// The two riders stand 30 px apart beside the start's middle: a gate 2
// square to the start is as far from both, one turned across the way is
// nearer the seat on its near side, and a seat under a wall has no way.
TEST(GeneratorRules, BothSeatsWaysToGate2AreMeasuredFromWhereTheRidersStand) {
  const gen::PlayFigures square = seatsTo({1100, 500, 1100, 900}, false);
  ASSERT_GT(square.seatWay[0], 500);
  EXPECT_NEAR(square.seatWay[0], square.seatWay[1], 4);
  const gen::PlayFigures slanted = seatsTo({900, 500, 1300, 900}, false);
  ASSERT_GT(slanted.seatWay[0], 0);
  ASSERT_GT(slanted.seatWay[1], 0);
  EXPECT_GT(std::fabs(slanted.seatWay[0] - slanted.seatWay[1]), 0.02 * slanted.seatWay[0]);
  const gen::PlayFigures blocked = seatsTo({1100, 500, 1100, 900}, true);
  EXPECT_LT(std::min(blocked.seatWay[0], blocked.seatWay[1]), 0);
}

namespace {

// An empty map with a start line across it at x = 500 (riders facing east),
// gate 2 `straight` px on, and the lap turning down to the right there.
gen::PlayFigures turnAfter(int straight) {
  const int x2 = 500 + straight;
  gen::CityLevel lv{x2 + 700, 1800, 59, 0,
                    {{500, 500, 500, 900}, {x2, 500, x2, 900}, {x2 + 100, 1100, x2 + 500, 1100},
                     {x2 + 300, 1500, x2 - 100, 1500}, {200, 1200, 200, 800}},
                    {}};
  return gen::measurePlay(lv, {}, nullptr, nullptr, nullptr, false);
}

}  // namespace

// Two riders side by side into a corner, turning as bikes turn, ride
// different lengths to the gate after it, which the ways to gate 2 do not
// show; after a long straight the difference is lost in the length.
TEST(GeneratorRules, SeatsSideBySideIntoAnEarlyCornerRideUnequallyToTheGateAfterIt) {
  struct Case {
    int straight;
    bool even;
  };
  const Case cases[] = {
      {250, false},  // the corner just past the start
      {1600, true},  // half a map of straight first
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.straight);
    const gen::PlayFigures f = turnAfter(c.straight);
    EXPECT_NEAR(f.seatWay[0], f.seatWay[1], 4);
    EXPECT_EQ(f.rideGate, 3);
    ASSERT_GT(f.seatRide[0], c.straight);
    ASSERT_GT(f.seatRide[1], c.straight);
    const double gap = std::fabs(f.seatRide[1] - f.seatRide[0]);
    const double most = std::max(f.seatRide[0], f.seatRide[1]);
    if (c.even)
      EXPECT_LE(gap, 0.02 * most) << f.seatRide[0] << " " << f.seatRide[1];
    else
      EXPECT_GT(gap, 0.02 * most) << f.seatRide[0] << " " << f.seatRide[1];
  }
}

namespace {

// A closed road round a square on open ground, as a circuit, its edge
// sealed or not: the broken rules the generator reports.
std::string circuitRules(bool sealed) {
  gen::Layout l("ring", 1400, 1400, 60, 0, 1);
  const std::vector<gen::MapPt> loop = {{300, 300}, {1100, 300}, {1100, 1100}, {300, 1100}};
  l.road(loop, 160, true);
  l.playerPit(1, 665, 265);
  l.playerPit(2, 665, 1065);
  l.racePit(265, 665);
  if (sealed) l.sealGround(44);
  l.enclosed();
  l.track({{700, 300, 150, 0}, {1100, 300}, {1100, 700}, {1100, 1100}, {700, 1100}, {300, 1100}, {300, 700}});
  setenv("ZARVOGEN_LOOSE", "1", 1);
  testing::internal::CaptureStderr();
  try {
    l.finish();
  } catch (const std::exception&) {
  }
  unsetenv("ZARVOGEN_LOOSE");
  return testing::internal::GetCapturedStderr();
}

}  // namespace

// A circuit on open ground is refused naming where it opens off its
// ground; sealed, trees close it all round.
TEST(GeneratorRules, ACircuitOpenOffItsGroundIsRefusedUntilItsEdgeIsSealed) {
  const std::string open = circuitRules(false);
  EXPECT_NE(open.find("level ring: the circuit open off its ground at "), std::string::npos) << open;
  const std::string sealed = circuitRules(true);
  EXPECT_EQ(sealed.find("open off its ground"), std::string::npos) << sealed;
}

namespace {

// Two long walls side by side (unturned vertical barriers, 16 px wide) with
// a street round them and a gap of `gap` px between them, and the pits far
// off on the open street.
gen::PlayFigures gapBetweenWalls(int gap) {
  gen::CityLevel lv{1400, 1400, 59, 0, {}, {}};
  lv.houses.push_back({600, 500, 38, false, false, false, 0});
  lv.houses.push_back({600 + 16 + gap, 500, 38, false, false, false, 0});
  lv.houses.push_back({100, 100, 1, false, false, true, 0});
  lv.houses.push_back({1200, 1200, 2, false, false, true, 0});
  return gen::measurePlay(lv);
}

}  // namespace

// A bike rides into a gap wider than itself; where it cannot turn, the gap
// is a trap (named by its middle); a slit too thin for a bike, or a street
// a bike turns in, is none.
TEST(GeneratorRules, AGapABikeRidesIntoButCannotTurnInIsNamed) {
  struct Case {
    int gap;
    bool trap;
  };
  const Case cases[] = {
      {8, false},    // a bike does not fit
      {32, true},    // it rides in and is stuck
      {44, true},    // still too narrow to turn
      {120, false},  // a street
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gap);
    const gen::PlayFigures f = gapBetweenWalls(c.gap);
    if (!c.trap) {
      EXPECT_EQ(f.narrowCells, 0);
      continue;
    }
    ASSERT_GT(f.narrowCells, 0);
    bool between = false;
    for (const gen::PlayPt& p : f.narrowAll)
      between |= p.x > 616 && p.x < 616 + c.gap && p.y > 500 && p.y < 740;
    EXPECT_TRUE(between) << f.narrowAt.x << "," << f.narrowAt.y;
  }
}

// A yard closed by walls, that a person fits in and no bike reaches, is a
// pocket (which the generator refuses), named by a spot inside it; the same
// yard with a side left open for a bike is none.
TEST(GeneratorRules, AClosedYardIsAPocketNamedByASpotInIt) {
  for (bool open : {false, true}) {
    SCOPED_TRACE(open);
    // Barriers round a 60 px square from (316, 316), overlapping at the
    // corners; the open yard lacks its east side.
    gen::CityLevel lv{1400, 1400, 59, 0, {}, {}};
    lv.houses.push_back({300, 300, 36, false, false, false, 0});
    lv.houses.push_back({300, 376, 36, false, false, false, 0});
    lv.houses.push_back({300, 300, 38, false, false, false, 0});
    if (!open) lv.houses.push_back({376, 300, 38, false, false, false, 0});
    lv.houses.push_back({100, 1200, 1, false, false, true, 0});
    lv.houses.push_back({1200, 100, 2, false, false, true, 0});
    const gen::PlayFigures f = gen::measurePlay(lv);
    if (open) {
      // The barriers run on east of the yard: the strip between them is
      // open at its end and a bike rides in.
      EXPECT_EQ(f.pocketCells, 0);
      continue;
    }
    ASSERT_GT(f.pocketCells, 0);
    // The pedestrians' spots out of reach are named by the yard too, not
    // by a corner of the map, where the frames at the edge all count.
    EXPECT_GT(f.personOut, 0);
    EXPECT_GT(f.personAt.x, 300);
    EXPECT_LT(f.personAt.x, 392);
    EXPECT_GT(f.personAt.y, 300);
    EXPECT_LT(f.personAt.y, 392);
    EXPECT_GT(f.pocketAt.x, 316);
    EXPECT_LT(f.pocketAt.x, 376);
    EXPECT_GT(f.pocketAt.y, 316);
    EXPECT_LT(f.pocketAt.y, 376);
  }
}

namespace {

uint64_t fnv1a(const std::string& s) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
  return h;
}

std::string fileBytes(const std::string& gamePath) {
  const auto p = findGameFile(gamePath);
  if (!p) return "";
  std::ifstream in(*p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

// Each level file as the generator writes it. A change that moves anything
// (a gate end, a house, a pit) shows here by name; when it is meant, put the
// new value in and say in the commit that the levels changed.
TEST(GeneratedLevels, TheShippedLevelsArePinned) {
  struct Pin {
    const char* name;
    uint64_t hash;
  };
  const Pin pins[] = {
      {"kortteli", 0x362b3af6e7828c04ull},
      {"lähiö", 0x635567d93edcd38bull},
      {"satama", 0xc6405f4eb474939eull},
      {"teollisuus", 0x2709a8838aa12d8dull},
      {"keskusta", 0xdd55d26f1250ae74ull},
      {"kaupunki", 0xc71ee01e787b770full},
      {"rengas", 0x2097aa7fad784fd7ull},
  };
  for (const Pin& p : pins) {
    const std::string bytes = fileBytes(std::string("kentät\\") + p.name + ".sce");
    ASSERT_FALSE(bytes.empty()) << p.name;
    EXPECT_EQ(fnv1a(bytes), p.hash) << p.name << " changed: 0x" << std::hex << fnv1a(bytes);
  }
}
