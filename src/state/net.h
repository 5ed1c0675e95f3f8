// A war between two machines: whether one is on, the controls both riders
// hold in the frame being run and the war's virtual clock.
#pragma once
#include <array>
#include <cstdint>

// One rider's controls in one frame: bit k for Control k (0 .. 11), then the
// shared ones from bit 12 (netshared + Shared), then the pause key P.
using NetBits = uint16_t;
constexpr int netshared = 12;
constexpr int netpausebit = 15;

struct NetState {
  bool active = false;  // a network war is being played: controls and clock below
  bool host = false;    // this machine hosts it (rides player 0)
  // A joiner is in and waits for this host's set-up page: it will ride
  // player 1.
  bool joined = false;
  std::array<NetBits, 2> bits{};  // both riders' controls in this frame
  uint32_t clock = 0;   // the virtual clock, ms: 1000 / 60 more each frame
  uint64_t clockmicros = 0;
  int64_t frame = 0;    // frames of the war run so far
  int32_t delay = 0;    // the input delay in frames, for the overlay
  // Frames may be taken back and played again (rollback): the match's
  // ground is kept while the result picture is shown.
  bool rollback = false;
};
