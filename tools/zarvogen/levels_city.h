// A level's content in the game's own terms (houses, gates), and its file
// text.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace gen {

struct PlacedHouse {
  int x, y, look;
  bool shadow, turned, ghost;
  int turn;
};
struct PlacedGate {
  int x1, y1, x2, y2;
};

struct CityLevel {
  int w, h, lastperson, katu;
  std::vector<PlacedGate> gates;   // gate 1 first
  std::vector<PlacedHouse> houses;
};

// The level file text (one value a line, CR LF) of a level.
std::string levelFileText(const CityLevel& lv);

}  // namespace gen
