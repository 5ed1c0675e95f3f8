// State of the running match that belongs to no record: the play handles
// of the two engine sounds.
#pragma once
#include <array>
#include <cstdint>

struct SimState {
  // The sound library's play handle of each player's engine; stale when the
  // sound is not playing.
  std::array<uint32_t, 2> enginechan{};
};
