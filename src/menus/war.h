// The war: the series of matches being played and the result of the last.
#pragma once
#include <array>
#include <cstdint>
#include <string>

struct War {
  std::array<std::string, 101> warlevels;  // the levels of the series, by battle
  int32_t warlen = 0;                      // number of matches in the series
  int32_t battleno = 0;                    // the match being played
  int32_t winner = 0;                      // the last match's winner (-1: a draw)
};
