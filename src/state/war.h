// The war: the levels of the series, the battle counter, the result of the
// match, its start time and the message a broken war leaves for the menus.
#pragma once
#include <array>
#include <cstdint>
#include <string>

constexpr int32_t kMaxWarLevels = 100;  // entries of warlevels

struct War {
  // 1-based: entries 1 .. warlen are indices into levelnames, played in order.
  std::array<int32_t, kMaxWarLevels + 1> warlevels{};
  int32_t warlen = 0;    // entries in warlevels
  int32_t battleno = 0;  // matches of this war begun so far
  int32_t winner = -1;   // -1 undecided, 0 or 1 the winner, 2 a draw
  uint32_t starttick = 0;  // tick count (ms) when the map of the match was built
  // Why the last war ended before its time (a level or picture that could
  // not be loaded); empty otherwise. The menus show it.
  std::string menumessage;
  // What the shop tells each player about his last purchase that did not
  // go through (the item at its maximum), and the seconds it still shows.
  std::array<std::string, 2> shopsays;
  std::array<double, 2> shopsaysfor{};
};
