// The level generator's own rules, on layouts made for the test: a gate
// squeezed to under 40 px a side is refused naming it and its spot, as is
// a start that leaves one rider nearer gate 2; and the
// shipped levels are pinned, so a change to the generator that moves a gate
// end, a house or a pit shows here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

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
      {"kortteli", 0xd4b1dec6e9025507ull},
      {"lähiö", 0x6cde5a3dd586780dull},
      {"satama", 0xb9011ef814cf5bd3ull},
      {"teollisuus", 0x2c210824bd848ea2ull},
      {"keskusta", 0xb83557f191a41b92ull},
      {"kaupunki", 0xdf44b94975c33a2ull},
      {"rengas", 0x31390107305011ull},
  };
  for (const Pin& p : pins) {
    const std::string bytes = fileBytes(std::string("kentät\\") + p.name + ".sce");
    ASSERT_FALSE(bytes.empty()) << p.name;
    EXPECT_EQ(fnv1a(bytes), p.hash) << p.name << " changed: 0x" << std::hex << fnv1a(bytes);
  }
}
