// Laying out a level: a grid of streets, blocks filled with houses, parks,
// squares and yards, a race loop with its gates round some of the blocks,
// pits for the players and for the race. The result is the level's content
// in the game's own terms (houses, gates), ready to be written as a file.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace gen {

// [a, b): the extent of a street across its direction.
struct Span {
  int a, b;
};

enum class Cell { Built, Park, Square, Yard };

struct CellKind {
  int col, row;  // cell between streets: col 0 is left of the first vertical street
  Cell kind;
};

// A pit at the dead end of a street by the map edge.
struct PitAt {
  int look;       // 1: player 0, 2: player 1
  bool vertical;  // on a vertical street (index into vs) or a horizontal one (into hs)
  int street;
  bool atEnd;     // false: the top or left end, true: the bottom or right end
};

struct CityPlan {
  std::string name;
  int w, h;
  int persons;  // pedestrians
  int katu;     // ground texture
  uint32_t seed;
  std::vector<Span> vs, hs;  // vertical streets (x extents), horizontal streets (y extents)
  std::vector<int> pool;     // house pictures of the built blocks
  std::vector<CellKind> cells;  // blocks that are not built
  // Corners of the race loop as crossings (vertical street, horizontal
  // street), in driving order; gate 1 is on the first block face after the
  // first corner.
  std::vector<std::pair<int, int>> loop;
  std::vector<PitAt> pits;  // player pits, each player's first one first
};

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

// Builds the level; throws std::runtime_error if the plan breaks a rule of
// play (a pit under a wall, a house on a street, too many houses ...).
CityLevel buildCity(const CityPlan& plan);

// The level file text (one value a line, CR LF) of a level.
std::string levelFileText(const CityLevel& lv);

}  // namespace gen
