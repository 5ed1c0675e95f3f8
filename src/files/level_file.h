// The text of a level file: turning a level into its lines and reading the
// lines back, with the pit lists the match type makes of the pit markers.
#pragma once
#include <string>

#include "state/level.h"
#include "state/modes.h"

// The file text of the level in `lv`: one value a line, CR LF line ends.
// Needs 0 <= nhouse <= kMaxHouse and 0 <= ngate <= kMaxGate.
std::string levelText(const LevelState& lv);

// How far outside the map a house corner or a gate end may lie, in pixels.
constexpr int32_t kLevelMargin = 10000;

// Reads the file text into `lv` (whose houses and gates beyond the ones read
// keep their values) and rebuilds the pit lists for `matchtype`. On failure
// returns false with `line` (1-based) and `why` set (a coordinate farther
// than kLevelMargin outside the map is refused too); `lv` is then half
// written, so read into a copy.
bool readLevelText(const std::string& text, MatchType matchtype, LevelState& lv,
                   int& line, std::string& why);
