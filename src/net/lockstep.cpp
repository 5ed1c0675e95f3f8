/*
 * Keeps both riders' controls by frame and hands them out in pairs. own and peer fill the two
 * stores, ready tells when a frame has both sides, and take empties the other side's entry into
 * the log. take itself does not check ready: controls not there come out as 0.
 */
#include "net/lockstep.h"

#include <algorithm>

int32_t Lockstep::delay(int64_t next) {
  if (changeat_ >= 0 && next >= changeat_) {
    delay_ = changeto_;
    delays_.emplace_back(next, delay_);
    changeat_ = -1;
  }
  return delay_;
}

// A request for the present delay is dropped only when no change is waiting. With delay 4 and a
// change to 6 pending, asking for 4 must still replace the 6.
void Lockstep::schedule(int64_t from, int32_t d) {
  d = std::clamp(d, 1, kMaxDelay);
  if (changeat_ < 0 && d == delay_) return;
  changeat_ = std::max<int64_t>(from, 0);
  changeto_ = d;
}

void Lockstep::own(int64_t f, NetBits b) {
  while (sent() < f) mine_.push_back(b);
}

bool Lockstep::peer(int64_t f, NetBits b) {
  if (f > taken_ + kWindow) return false;
  if (f <= taken_ || f <= start_) return true;
  theirs_.emplace(f, b);
  return true;
}

// Stops at the first gap: with frame 10 taken and 11, 12 and 14 held, the answer is 12.
int64_t Lockstep::heard() const {
  int64_t h = std::max<int64_t>(taken_, start_);
  for (auto at = theirs_.upper_bound(taken_); at != theirs_.end() && at->first <= h + 1; ++at) h = std::max(h, at->first);
  return h;
}

bool Lockstep::ready(int64_t f) const {
  if (f <= start_) return true;
  return f <= sent() && theirs_.count(f);
}

std::array<NetBits, 2> Lockstep::take(int64_t f) {
  std::array<NetBits, 2> out{};
  if (f > start_) {
    out[me_] = mine(f);
    const auto at = theirs_.find(f);
    if (at != theirs_.end()) {
      out[1 - me_] = at->second;
      theirs_.erase(at);
    }
  }
  if (f > taken_) {
    taken_ = f;
    log_.resize(static_cast<size_t>(f));
    log_[static_cast<size_t>(f - 1)] = out;
  }
  // Hashes the other side never matched within the window are forgotten.
  for (auto* m : {&myhash_, &theirhash_})
    while (!m->empty() && m->begin()->first < taken_ - kWindow) m->erase(m->begin());
  return out;
}

void Lockstep::ownhash(int64_t f, uint64_t h) {
  myhash_.emplace(f, h);
  compare(f);
}

bool Lockstep::peerhash(int64_t f, uint64_t h) {
  if (f < kHashEvery || f % kHashEvery != 0 || f > taken_ + kWindow) return false;
  if (f < taken_ - kWindow) return true;  // too late to compare
  theirhash_.emplace(f, h);
  compare(f);
  return true;
}

// Runs from both sides' calls, so either hash may come first. The lowest differing frame is kept.
void Lockstep::compare(int64_t f) {
  const auto a = myhash_.find(f), b = theirhash_.find(f);
  if (a == myhash_.end() || b == theirhash_.end()) return;
  if (a->second != b->second && (mismatch_ < 0 || f < mismatch_)) mismatch_ = f;
  myhash_.erase(a);
  theirhash_.erase(b);
}
