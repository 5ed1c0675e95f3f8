// Keeping two machines' frames in step: a war between two paced machines
// simulated in milliseconds, one of them starting some frames ahead, its
// words to the other late by the line, jittered and lost.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <random>

#include "net/timesync.h"

namespace {

constexpr double kFrameMs = 1000.0 / 60;

struct Line {
  const char* why;
  int lead;         // frames the first machine starts ahead
  double oneway;    // ms each way
  double jitter;    // ms, up to this much more
  double loss;      // of words lost
  double rttwrong;  // ms the machines' round trip is off by
};

struct Machine {
  TimeSync sync;
  int64_t frame = 0;
  double nextat = 0;   // ms: when the next frame is due
  int64_t behind = 0;  // frames held while behind the other
};

struct Word {
  double at;
  int to;
  int64_t ran;
};

struct Result {
  int64_t held[2]{};
  int64_t heldbehind = 0;
  int64_t worstafter = 0;  // the largest lead after the first 5 s
  int64_t gapheld = 0;     // the fewest frames between two held frames
};

// Both machines run at 60 frames a second for `ms`, each sending a word
// every frame; frame numbers are the truth the reckonings are checked on.
Result play(const Line& l, double ms) {
  Machine m[2];
  m[0].frame = l.lead;
  m[1].nextat = 7;  // the two machines' frames begin at their own moments
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> u(0, 1);
  std::deque<Word> line;
  Result r;
  int64_t lastheld[2] = {-1000, -1000};
  r.gapheld = 1000;
  for (double t = 0; t < ms; t += 1) {
    // Words arriving now (the line keeps them in order of arrival).
    std::sort(line.begin(), line.end(), [](const Word& a, const Word& b) { return a.at < b.at; });
    while (!line.empty() && line.front().at <= t) {
      const Word w = line.front();
      line.pop_front();
      m[w.to].sync.heard(m[w.to].frame, w.ran, (2 * l.oneway + l.jitter + l.rttwrong) / 2 / kFrameMs);
    }
    for (int i = 0; i < 2; ++i) {
      Machine& me = m[i];
      if (t < me.nextat) continue;
      me.nextat += kFrameMs;
      if (me.sync.hold(me.frame + 1)) {
        r.held[i]++;
        if (me.frame < m[1 - i].frame) r.heldbehind++;
        r.gapheld = std::min(r.gapheld, me.frame + 1 - lastheld[i]);
        lastheld[i] = me.frame + 1;
        continue;
      }
      ++me.frame;
      if (u(rng) >= l.loss) line.push_back(Word{t + l.oneway + u(rng) * l.jitter, 1 - i, me.frame});
    }
    if (t > 5000) r.worstafter = std::max<int64_t>(r.worstafter, std::llabs(m[0].frame - m[1].frame));
  }
  return r;
}

TEST(TimeSync, TheMachineAheadHoldsFramesUntilBothRunInStep) {
  const Line lines[] = {
      {"level start, clean line", 0, 0, 0, 0, 0},
      {"ten frames ahead, no delay", 10, 0, 0, 0, 0},
      {"ten frames ahead across a 100 ms round trip", 10, 50, 0, 0, 0},
      {"a 300 ms round trip: the reckoning is a long way behind the holds", 10, 150, 0, 0, 0},
      {"20 ms jitter and 5 % lost", 9, 75, 20, 0.05, 0},
      {"50 ms jitter and 20 % lost", 9, 50, 50, 0.20, 0},
      {"the round trip taken 8 ms too long", 6, 50, 0, 0, 8},
  };
  for (const Line& l : lines) {
    SCOPED_TRACE(l.why);
    const Result r = play(l, 30000);
    // In step once the lead is gone, and it stays gone: no swinging to and fro.
    EXPECT_LE(r.worstafter, 1);
    // Only the lead is held back, and the one behind never holds.
    EXPECT_LE(r.held[0], l.lead + 1);
    EXPECT_LE(r.held[1], 2);
    EXPECT_GE(r.held[0], l.lead - 1);
    EXPECT_LE(r.heldbehind, 1);
    // Slowed a little: never two held frames closer than the gap.
    EXPECT_GE(r.gapheld, TimeSync::kGap);
  }
}

TEST(TimeSync, NoWordHeardOrBehindHoldsNothing) {
  TimeSync none;
  for (int64_t f = 1; f < 100; ++f) EXPECT_FALSE(none.hold(f));
  TimeSync behind;
  for (int64_t f = 1; f < 100; ++f) {
    behind.heard(f, f + 3, 1.0);
    EXPECT_FALSE(behind.hold(f));
  }
  EXPECT_LT(behind.ahead(), -3);
}

// A frame held takes a frame off the lead at once: the words that come
// later will say so, but until then the same lead is not held off twice.
TEST(TimeSync, AHeldFrameCountsAtOnce) {
  TimeSync s;
  for (int64_t f = 1; f <= 30; ++f) s.heard(f, f - 3, 0.5);  // 3 frames ahead
  EXPECT_NEAR(s.ahead(), 3, 0.01);
  EXPECT_TRUE(s.hold(31));
  EXPECT_NEAR(s.ahead(), 2, 0.01);
  EXPECT_FALSE(s.hold(31 + TimeSync::kGap - 1));  // too soon after the last
  EXPECT_TRUE(s.hold(31 + TimeSync::kGap));
  EXPECT_FALSE(s.hold(31 + 2 * TimeSync::kGap));  // in step now, no word needed
  EXPECT_EQ(s.held(), 2);
}

// A few words held up on the line look like a lead; the middle of the
// reckonings does not.
TEST(TimeSync, AFewLateWordsAreNotALead) {
  TimeSync s;
  for (int64_t f = 1; f <= 30; ++f) s.heard(f, f - 1, 1.5);  // in step
  for (int64_t f = 31; f <= 40; ++f) s.heard(f, f - 12, 1.5);  // ten words 11 frames late
  EXPECT_NEAR(s.ahead(), 0, 0.01);
  for (int64_t f = 41; f < 60; ++f) EXPECT_FALSE(s.hold(f));
}

}  // namespace
