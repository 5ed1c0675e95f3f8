// Frame pacing of the SDL back end: the plan for each kind of display, and
// the game's measured frame rate on a simulated display for every refresh
// rate and vsync behaviour, including drivers whose vsync does not wait or
// waits for a slower rate than reported.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>

#include "frontends/sdl/pacing.h"

namespace {

TEST(SdlPacing, PlanFollowsTheRefreshRate) {
  struct Case {
    int hz;
    bool vsync;
    PacingPlan plan;
  };
  const Case cases[] = {
      {60, true, {PaceMode::Vsync, 60, true}},   {50, true, {PaceMode::Vsync, 50, true}},
      {59, true, {PaceMode::Vsync, 59, true}},   {75, true, {PaceMode::Vsync, 75, true}},
      {90, true, {PaceMode::Vsync, 90, true}},   {91, true, {PaceMode::Timer, 60, true}},
      {100, true, {PaceMode::Timer, 60, true}},  {144, true, {PaceMode::Timer, 60, true}},
      {360, true, {PaceMode::Timer, 60, true}},  {0, true, {PaceMode::Timer, 60, true}},
      {49, true, {PaceMode::Timer, 60, false}},  {30, true, {PaceMode::Timer, 60, false}},
      {60, false, {PaceMode::Timer, 60, false}}, {144, false, {PaceMode::Timer, 60, false}},
      {0, false, {PaceMode::Timer, 60, false}},
  };
  for (const Case& c : cases) {
    const PacingPlan p = choosePacing(c.hz, c.vsync);
    EXPECT_EQ(p, c.plan) << c.hz << " Hz, vsync " << c.vsync << ": mode " << static_cast<int>(p.mode)
                         << " target " << p.targetHz << " vsync " << p.vsync;
  }
}

// A display on a simulated clock. Presents with vsync on wait for the next
// blank when the driver's vsync works; sleeps overshoot a little, as real
// ones do.
enum class Vsync { Waits, DoesNotWait, Missing };

struct SimDisplay : PaceClock {
  int64_t t = 1'000'000'000;
  int actualHz = 60;
  Vsync vsync = Vsync::Waits;
  int freePresents = 0;  // the first presents do not wait (a window just shown)

  int64_t nowNs() override { return t; }
  void sleepUntilNs(int64_t until) override {
    if (until > t) t = until + 50'000;
  }
  void present(bool vsyncOn) {
    if (freePresents > 0) {
      --freePresents;
      t += 200'000;
    } else if (vsyncOn && vsync == Vsync::Waits && actualHz > 0) {
      const int64_t period = 1'000'000'000LL / actualHz;
      t = (t / period + 1) * period;
    } else {
      t += 200'000;
    }
  }
};

// The game's own measure: frames counted over windows of more than 250 ms
// on the millisecond clock, times 4.
struct GameRate {
  int fps = 100, framecount = 0;
  int64_t lasttick = -1;
  void frame(int64_t ms) {
    if (lasttick < 0) lasttick = ms;
    if (ms - lasttick > 250) {
      lasttick = ms;
      fps = std::max(framecount * 4, 4);
      framecount = 0;
    }
    ++framecount;
  }
};

struct PaceRun {
  int lowest = INT_MAX, highest = 0;
  PacingPlan finalPlan;
};

// Runs `seconds` of frames that each take `workMs` before presenting; the
// measured rate is watched after the first two seconds.
PaceRun simulate(int reportedHz, int actualHz, Vsync v, double workMs, int seconds, int hitchFrame = -1) {
  SimDisplay d;
  d.actualHz = actualHz;
  d.vsync = v;
  FramePacer pacer(d);
  pacer.choose(reportedHz, v != Vsync::Missing);
  GameRate rate;
  PaceRun r;
  const int64_t begin = d.t;
  for (int frame = 0; d.t - begin < seconds * 1'000'000'000LL; ++frame) {
    pacer.startFrame();
    d.t += static_cast<int64_t>(workMs * 1e6);
    if (frame == hitchFrame) d.t += 500'000'000;
    pacer.presentBegin();
    d.present(pacer.plan().vsync);
    pacer.presentEnd();
    rate.frame(d.t / 1'000'000);
    if (d.t - begin > 2'000'000'000LL && (hitchFrame < 0 || frame > hitchFrame + 200)) {
      r.lowest = std::min(r.lowest, rate.fps);
      r.highest = std::max(r.highest, rate.fps);
    }
  }
  r.finalPlan = pacer.plan();
  return r;
}

TEST(SdlPacing, MeasuredRateStaysBetween50And96OnEveryDisplay) {
  struct Case {
    int reported, actual;
    Vsync vsync;
    PaceMode mode;  // how the run ends up paced
    bool vsyncOn;
    bool eitherMode = false;  // the mode depends on the frames' work
  };
  const Case cases[] = {
      // Displays the game was made for: their own vsync paces.
      {50, 50, Vsync::Waits, PaceMode::Vsync, true},
      {60, 60, Vsync::Waits, PaceMode::Vsync, true},
      {75, 75, Vsync::Waits, PaceMode::Vsync, true},
      {85, 85, Vsync::Waits, PaceMode::Vsync, true},
      {90, 90, Vsync::Waits, PaceMode::Vsync, true},
      // Fast displays: the timer, with presents still on the blank.
      {100, 100, Vsync::Waits, PaceMode::Timer, true},
      {120, 120, Vsync::Waits, PaceMode::Timer, true},
      {144, 144, Vsync::Waits, PaceMode::Timer, true},
      {165, 165, Vsync::Waits, PaceMode::Timer, true},
      {240, 240, Vsync::Waits, PaceMode::Timer, true},
      {360, 360, Vsync::Waits, PaceMode::Timer, true},
      // Slow displays: the timer alone.
      {30, 30, Vsync::Waits, PaceMode::Timer, false},
      {48, 48, Vsync::Waits, PaceMode::Timer, false},
      // Rate not known.
      {0, 60, Vsync::Waits, PaceMode::Timer, true},
      {0, 144, Vsync::Waits, PaceMode::Timer, true},
      {0, 30, Vsync::Waits, PaceMode::Timer, false},
      // Drivers without vsync, or whose vsync does not wait.
      {60, 60, Vsync::Missing, PaceMode::Timer, false},
      {144, 144, Vsync::Missing, PaceMode::Timer, false},
      {60, 60, Vsync::DoesNotWait, PaceMode::Timer, true},
      {75, 75, Vsync::DoesNotWait, PaceMode::Timer, true},
      {0, 0, Vsync::DoesNotWait, PaceMode::Timer, true},
      // Reported rates that are wrong. (A 144 Hz display reported as 60 may
      // keep pacing a slow frame at every second blank, 72 a second.)
      {60, 144, Vsync::Waits, PaceMode::Timer, true, true},
      {90, 120, Vsync::Waits, PaceMode::Timer, true},
      {60, 30, Vsync::Waits, PaceMode::Timer, false},
  };
  for (const Case& c : cases) {
    for (double work : {1.0, 8.0}) {
      const std::string what = std::to_string(c.reported) + " Hz reported, " + std::to_string(c.actual) +
                               " Hz actual, vsync " + std::to_string(static_cast<int>(c.vsync)) + ", work " +
                               std::to_string(work) + " ms";
      const PaceRun r = simulate(c.reported, c.actual, c.vsync, work, 12);
      EXPECT_GE(r.lowest, 50) << what;
      EXPECT_LE(r.highest, 96) << what;
      if (!c.eitherMode) {
        EXPECT_EQ(r.finalPlan.mode, c.mode) << what;
      }
      EXPECT_EQ(r.finalPlan.vsync, c.vsyncOn) << what;
    }
  }
}

TEST(SdlPacing, FramesThatMissTheBlankGiveUpVsync) {
  // Frames a little too slow for the display would wait for every second
  // blank and run at half its rate; without vsync they run over 50.
  struct Case {
    int hz;
    double workMs;
  };
  for (const Case c : {Case{60, 18.0}, Case{75, 15.0}, Case{120, 18.0}}) {
    const PaceRun r = simulate(c.hz, c.hz, Vsync::Waits, c.workMs, 10);
    EXPECT_GE(r.lowest, 50) << c.hz << " Hz, " << c.workMs << " ms";
    EXPECT_EQ(r.finalPlan, (PacingPlan{PaceMode::Timer, 60, false})) << c.hz << " Hz, " << c.workMs << " ms";
  }
}

TEST(SdlPacing, TimerHoldsSixtyFramesASecond) {
  // Over a whole minute the timer neither drifts nor bursts.
  for (int hz : {0, 144}) {
    const PaceRun r = simulate(hz, hz, Vsync::Missing, 2.0, 60);
    EXPECT_GE(r.lowest, 60) << hz;
    EXPECT_LE(r.highest, 64) << hz;
  }
}

TEST(SdlPacing, AHitchDoesNotCondemnVsync) {
  // Loading a level holds one frame for half a second; vsync still paces.
  const PaceRun r = simulate(60, 60, Vsync::Waits, 2.0, 8, 120);
  EXPECT_EQ(r.finalPlan, (PacingPlan{PaceMode::Vsync, 60, true}));
  EXPECT_GE(r.lowest, 56);
  EXPECT_LE(r.highest, 64);
}

TEST(SdlPacing, AWindowJustShownMayRushItsFirstFrames) {
  SimDisplay d;
  d.freePresents = 50;
  FramePacer pacer(d);
  pacer.choose(60, true);
  for (int i = 0; i < 300; ++i) {
    pacer.startFrame();
    d.t += 2'000'000;
    d.present(pacer.plan().vsync);
  }
  EXPECT_EQ(pacer.plan(), (PacingPlan{PaceMode::Vsync, 60, true}));
}

TEST(SdlPacing, VsyncCaughtFailingStaysOutOfUse) {
  SimDisplay d;
  d.vsync = Vsync::DoesNotWait;
  FramePacer pacer(d);
  pacer.choose(60, true);
  for (int i = 0; i < 1000; ++i) {
    pacer.startFrame();
    d.t += 1'000'000;
    d.present(pacer.plan().vsync);
  }
  ASSERT_EQ(pacer.plan().mode, PaceMode::Timer);
  // The window moves to another 60 Hz display: still the timer.
  EXPECT_EQ(pacer.choose(60, true).mode, PaceMode::Timer);
}

}  // namespace
