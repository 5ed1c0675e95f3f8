// Lockstep: both machines run frame f only once both riders' controls for
// f are known. Each sends its own rider's controls `delay` frames ahead;
// the frames 1 .. delay have none and run with nothing held. Every
// `kHashEvery` frames both compare the state hash. Controls and hashes are
// kept only for frames within `kWindow` of the last frame run: the other
// machine can be at most two delays ahead, and one that sends beyond that
// breaks the protocol.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <map>

#include "state/net.h"

constexpr int64_t kHashEvery = 60;
constexpr int32_t kMaxDelay = 120;
constexpr int64_t kWindow = 2 * kMaxDelay + 16;

class Lockstep {
 public:
  Lockstep(int me, int32_t delay) : me_(me), delay_(delay) {}
  int me() const { return me_; }
  int32_t delay() const { return delay_; }
  // The controls of this machine's rider, and of the other's, for frame f.
  // The first word for a frame counts; a frame already run is ignored; a
  // frame beyond the window is refused (false).
  bool own(int64_t f, NetBits b) { return put(mine_, f, b); }
  bool peer(int64_t f, NetBits b) { return put(theirs_, f, b); }
  bool ready(int64_t f) const;
  // Both riders' controls for f (player 0's first), forgotten afterwards.
  std::array<NetBits, 2> take(int64_t f);
  // The hashes after frame f of both sides: the first frame where they
  // differ is kept. The other side's hash of a frame that is not hashed or
  // lies beyond the window is refused (false).
  void ownhash(int64_t f, uint64_t h);
  bool peerhash(int64_t f, uint64_t h);
  int64_t mismatch() const { return mismatch_; }
  // Frames with controls or hashes kept, for tests.
  size_t kept() const { return mine_.size() + theirs_.size() + myhash_.size() + theirhash_.size(); }

 private:
  bool put(std::map<int64_t, NetBits>& m, int64_t f, NetBits b);
  void compare(int64_t f);
  int me_;
  int32_t delay_;
  int64_t taken_ = 0;  // the last frame taken
  std::map<int64_t, NetBits> mine_, theirs_;
  std::map<int64_t, uint64_t> myhash_, theirhash_;
  int64_t mismatch_ = -1;
};
