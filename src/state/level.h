// The level in memory: houses, race gates, pits and the level list.
#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <string>

#include "gfx/surface.h"

// One placed picture of a level.
struct House {
  int32_t x = 0, y = 0;  // top-left corner (of the rotated square when turned)
  int32_t look = 0;      // house picture -1 .. 38; 0, 1, 2 double as pit markers
  bool shadow = false;   // casts a shadow
  bool turned = false;   // drawn rotated by `turn` degrees
  int32_t turn = 0;      // degrees, 0 .. 360
  bool ghost = false;    // decoration only: not in the wall layer
};

// One race checkpoint: a line from (x1, y1) to (x2, y2).
struct Gate {
  int32_t x1 = 0, y1 = 0;
  int32_t left = 0, top = 0;  // bounding-box corner, filled in by the race
  int32_t x2 = 0, y2 = 0;
  int32_t id = 0;
};

// Table sizes. The house table includes the editor's working entry, the gate
// table the unused gate 0.
constexpr int kMaxHouse = 500;     // highest house index (the working entry at most)
constexpr int kMaxGate = 100;      // highest gate index
constexpr int kPitSlots = 101;     // pits per player
constexpr int kLevelSlots = 101;   // names in the level list
constexpr int kMaxPerson = 500;    // highest pedestrian index
// The widest and tallest map: every size up to it can make its ground and
// wall surfaces (8192 x 8192 plays in about 300 MB).
constexpr int kMaxMapSide = 8192;
static_assert(static_cast<long long>(kMaxMapSide) * kMaxMapSide <= kMaxSurfacePixels);
constexpr int kEdgeStrip = kMaxMapSide + 4;  // the map-edge strips reach past the largest map

struct LevelState {
  // Level texts by level name, read in place of the level folder while
  // there are any (a network war's, sent by the host).
  std::map<std::string, std::string> sent;
  int32_t mapw = 2000, maph = 2000;
  int32_t lastperson = -1;  // highest pedestrian index (-1: none)
  int32_t katu = 0;         // ground texture "kuvat\katu<n>.bmp"
  std::array<House, kMaxHouse + 1> houses{};  // 0 .. nhouse-1 the level, nhouse the working entry
  int32_t nhouse = 0;
  std::array<Gate, kMaxGate + 1> gates{};  // 1 .. ngate the race; 0 kept in the file
  int32_t ngate = 0;
  std::array<int32_t, kPitSlots> pit0x{}, pit0y{}, pit1x{}, pit1y{};
  int32_t npit0 = 0, npit1 = 0;
  std::array<std::string, kLevelSlots> levelnames{};  // lower case, without ".sce"
  int32_t lastlevel = -1;                             // highest used index of levelnames
  // Why the last load or save failed (empty after a success), for the menus.
  std::string lastError;
};
