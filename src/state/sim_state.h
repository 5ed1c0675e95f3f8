// State of the running match that belongs to no record: the results of the
// last overlap test and the play handles of the two engine sounds.
#pragma once
#include <array>
#include <cstdint>

struct SimState {
  // Left by CollisionTest for its caller to read at once.
  bool hit = false;
  int32_t overlapx = 0, overlapy = 0;  // overlap corner in the second picture
  int32_t hitcol = 0, hitrow = 0;      // first touching pixel in the overlap, from 1
  // The sound library's play handle of each player's engine; stale when the
  // sound is not playing.
  std::array<uint32_t, 2> enginechan{};
};
