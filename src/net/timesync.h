// Keeping two machines' frames in step: each word from the other side says
// the frame it had run as it went, half a round trip ago, so this side
// reckons how many frames it runs ahead of the other. The side ahead holds
// a frame now and then, never more often than one in kGap frames; nothing
// ever runs faster.
#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>

class TimeSync {
 public:
  static constexpr int64_t kGap = 10;     // frames at least between two held frames
  static constexpr double kHoldAt = 1.25;  // frames ahead that start holding
  static constexpr size_t kSamples = 30;  // reckonings kept (about half a second of words)

  // A word from the other side came as this side had run frame `mine`: the
  // other had run frame `theirs` as it sent it, half the round trip ago
  // (`halfrtt`, frames).
  void heard(int64_t mine, int64_t theirs, double halfrtt);
  // How far this side runs ahead of the other, frames (negative: behind):
  // the middle of the reckonings kept, so a word held up on the line or
  // sent again does not count.
  double ahead() const;
  // Before running frame f: true to hold it back a frame's time.
  bool hold(int64_t f);
  int64_t held() const { return held_; }
  // The link was made again: what was reckoned over the old one is not the war's pace.
  void clear() { samples_.clear(); }

 private:
  std::deque<double> samples_;
  int64_t lastheld_ = -kGap;
  int64_t held_ = 0;
};
