#include "net/lockstep.h"

bool Lockstep::put(std::map<int64_t, NetBits>& m, int64_t f, NetBits b) {
  if (f > taken_ + kWindow) return false;
  if (f <= taken_ || f <= delay_) return true;
  m.emplace(f, b);
  return true;
}

bool Lockstep::ready(int64_t f) const {
  if (f <= delay_) return true;
  return mine_.count(f) && theirs_.count(f);
}

std::array<NetBits, 2> Lockstep::take(int64_t f) {
  std::array<NetBits, 2> out{};
  if (f > delay_) {
    out[me_] = mine_[f];
    out[1 - me_] = theirs_[f];
    mine_.erase(f);
    theirs_.erase(f);
  }
  if (f > taken_) taken_ = f;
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

void Lockstep::compare(int64_t f) {
  const auto a = myhash_.find(f), b = theirhash_.find(f);
  if (a == myhash_.end() || b == theirhash_.end()) return;
  if (a->second != b->second && (mismatch_ < 0 || f < mismatch_)) mismatch_ = f;
  myhash_.erase(a);
  theirhash_.erase(b);
}
