// Lockstep: both machines run frame f only once both riders' controls for
// f are known. Each sends its own rider's controls `delay` frames ahead;
// the frames 1 .. start (the delay the war began with) have none and run
// with nothing held. The delay may change during the war ("from frame F,
// D"): each rider's controls still go for every frame, so a delay moved up
// fills the frames it skips with the controls held, and one moved down
// waits until the frames already sent are reached. Every `kHashEvery`
// frames both compare the state hash. Controls and hashes of the other side
// are kept only for frames within `kWindow` of the last frame run: one that
// sends beyond that breaks the protocol. The controls of every frame run,
// both riders', stay in the log.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "state/net.h"

constexpr int64_t kHashEvery = 60;
constexpr int32_t kMaxDelay = 120;
constexpr int64_t kWindow = 2 * kMaxDelay + 16;

class Lockstep {
 public:
  Lockstep(int me, int32_t delay) : me_(me), start_(delay), delay_(delay), mine_(delay + 1, 0) {}
  int me() const { return me_; }
  // The delay the war began with: the frames run empty.
  int32_t start() const { return start_; }
  // The delay that holds for the frame `next` (a change due by then is made).
  int32_t delay(int64_t next);
  int32_t delay() const { return delay_; }
  // From frame `from` on, the delay is d (the latest word counts; one for a
  // frame already passed holds from the next frame asked).
  void schedule(int64_t from, int32_t d);
  // Each change of the delay made so far: the frame it held from, the delay.
  const std::vector<std::pair<int64_t, int32_t>>& delays() const { return delays_; }

  // This machine's rider's controls for frame f: frames are given in order,
  // each once; the ones skipped since the last are given the same controls.
  void own(int64_t f, NetBits b);
  // The last frame of this machine's rider given, and his controls of a
  // frame given (0 for one not given).
  int64_t sent() const { return static_cast<int64_t>(mine_.size()) - 1; }
  NetBits mine(int64_t f) const { return f >= 0 && f <= sent() ? mine_[f] : 0; }
  // The other rider's controls for frame f. The first word for a frame
  // counts; a frame already run is ignored; a frame beyond the window is
  // refused (false).
  bool peer(int64_t f, NetBits b);
  // The last frame up to which every one of the other rider's controls is here.
  int64_t heard() const;
  bool ready(int64_t f) const;
  // Both riders' controls for f (player 0's first), kept in the log.
  std::array<NetBits, 2> take(int64_t f);
  // The frames run, both riders' controls of each (frame 1 first).
  const std::vector<std::array<NetBits, 2>>& log() const { return log_; }
  int64_t taken() const { return taken_; }
  // The hashes after frame f of both sides: the first frame where they
  // differ is kept. The other side's hash of a frame that is not hashed or
  // lies beyond the window is refused (false).
  void ownhash(int64_t f, uint64_t h);
  bool peerhash(int64_t f, uint64_t h);
  int64_t mismatch() const { return mismatch_; }
  // The other side's frames with controls or hashes kept and hashes
  // waiting, for tests.
  size_t kept() const { return theirs_.size() + myhash_.size() + theirhash_.size(); }

 private:
  void compare(int64_t f);
  int me_;
  int32_t start_, delay_;
  int64_t changeat_ = -1;  // a change of the delay waiting for its frame
  int32_t changeto_ = 0;
  std::vector<std::pair<int64_t, int32_t>> delays_;
  int64_t taken_ = 0;  // the last frame taken
  std::vector<NetBits> mine_;  // by frame; 0 .. start empty
  std::map<int64_t, NetBits> theirs_;
  std::vector<std::array<NetBits, 2>> log_;
  std::map<int64_t, uint64_t> myhash_, theirhash_;
  int64_t mismatch_ = -1;
};
