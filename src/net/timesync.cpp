#include "net/timesync.h"

#include <algorithm>
#include <vector>

void TimeSync::heard(int64_t mine, int64_t theirs, double halfrtt) {
  // The word went as the other's frame `theirs` had just run; this side is
  // half-way through its frame after `mine`, on average.
  samples_.push_back(static_cast<double>(mine - theirs) - halfrtt + 0.5);
  if (samples_.size() > kSamples) samples_.pop_front();
}

double TimeSync::ahead() const {
  if (samples_.empty()) return 0;
  std::vector<double> s(samples_.begin(), samples_.end());
  const auto mid = s.begin() + static_cast<std::ptrdiff_t>(s.size() / 2);
  std::nth_element(s.begin(), mid, s.end());
  return *mid;
}

bool TimeSync::hold(int64_t f) {
  if (f - lastheld_ < kGap || ahead() < kHoldAt) return false;
  lastheld_ = f;
  ++held_;
  // Every reckoning kept was made a frame further ahead than this side now is.
  for (double& s : samples_) s -= 1;
  return true;
}
