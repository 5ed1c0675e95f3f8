// Pictures for the persons, loose matter, shots and status display of a
// MatchRig: plain squares of known colours, so a test can find them on the
// screen and in the ground; and a race laid out on the rig's open map.
#pragma once
#include <cstdint>
#include <vector>

#include "support/match_rig.h"

namespace rig {

constexpr uint16_t kPerson = 0x4208;   // every person sprite, 15 x 15
constexpr uint16_t kItem = 0x07FF;     // every item frame, 10 x 10
constexpr uint16_t kBlood = 0xF800;    // stains and drops 0 .. 2, 6 x 6
constexpr uint16_t kSpark = 0xFFE0;    // sparks 3 .. 5
constexpr uint16_t kSmoke = 0x1082;    // smoke pictures, 30 x 30
constexpr uint16_t kFlash = 0x0841;    // the muzzle flash, 20 x 20

// Gives the rig's game the pictures the person, item, particle, smoke,
// projectile, death and status steps draw with.
void dress(MatchRig& r);

// A race of `laps` laps through vertical gates 400 pixels long at the
// given x positions (gate 1 first), from y = 500 to y = 900; both riders
// before the start line with gate 1 as their next checkpoint.
void race(MatchRig& r, int32_t laps, const std::vector<int32_t>& gatex);
// Puts rider p at rest on gate `gate`: its centre on the line, at y = 600
// for rider 0 and y = 800 for rider 1, so the riders keep apart.
void ongate(MatchRig& r, int p, int gate);
// Puts rider p at rest well away from every gate.
void aside(MatchRig& r, int p);

}  // namespace rig
