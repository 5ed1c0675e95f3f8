// Rollback's bookkeeping: this machine runs a frame as soon as its own
// rider's controls for it are known, with the other rider's guessed as the
// last he was heard to hold, up to `window` frames past the last frame
// whose controls are all here; a word from him that differs from the guess
// a frame ran with marks the first frame to play again. Frames 1 .. delay
// have no controls and run with nothing held, as in the lockstep.
#pragma once
#include <array>
#include <cstdint>
#include <map>

#include "state/net.h"

class Rollback {
 public:
  static constexpr int64_t kWindow = 10;  // frames run ahead of the other rider's controls

  Rollback(int me, int32_t delay) : me_(me), delay_(delay), mine_{}, heard_(delay) {}
  int me() const { return me_; }
  // This machine's rider's controls for frame f; the first word counts.
  void own(int64_t f, NetBits b);
  // The other rider's controls for frame f: the first word counts, one for
  // a frame long confirmed is ignored; false for one more than `far` frames
  // past the last confirmed, which breaks the protocol.
  bool peer(int64_t f, NetBits b, int64_t far);
  // The last frame up to which all of the other rider's controls are here:
  // every frame up to it is final once run.
  int64_t confirmed() const { return heard_; }
  // Frame f may run: this rider's controls are here and it lies within the
  // window (or is confirmed).
  bool canrun(int64_t f) const;
  // Both riders' controls frame f runs with (player 0's first), the other's
  // guessed where not yet here; the guess is kept to be checked.
  std::array<NetBits, 2> bits(int64_t f);
  // The first frame that ran on a guess the other rider's word has proved
  // wrong, -1 for none; cleared once it has been played again from there.
  int64_t wrong() const { return wrong_; }
  void mended() { wrong_ = -1; }
  // Frames run on a guess not yet checked.
  int64_t guessed() const { return static_cast<int64_t>(guesses_.size()); }
  // Words of frames older than f are forgotten.
  void forget(int64_t f);

 private:
  NetBits guess(int64_t f) const;
  int me_;
  int32_t delay_;
  std::map<int64_t, NetBits> mine_, theirs_, guesses_;
  int64_t heard_;
  int64_t wrong_ = -1;
};
