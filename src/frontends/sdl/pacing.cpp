#include "frontends/sdl/pacing.h"

#include <algorithm>

PacingPlan choosePacing(int refreshHz, bool vsyncAvailable) {
  if (vsyncAvailable && refreshHz >= kVsyncMinHz && refreshHz <= kVsyncMaxHz)
    return {PaceMode::Vsync, refreshHz, true};
  if (vsyncAvailable && (refreshHz > kVsyncMaxHz || refreshHz <= 0))
    return {PaceMode::Timer, kTimerHz, true};
  return {PaceMode::Timer, kTimerHz, false};
}

PaceVerdict PaceWatch::judge(const PacingPlan& plan, int64_t intervalNs, int64_t presentNs) {
  if (!plan.vsync || intervalNs <= 0 || intervalNs > kHitchNs) return PaceVerdict::Fine;
  if (warmupNs_ > 0) {
    warmupNs_ -= intervalNs;
    return PaceVerdict::Fine;
  }
  sumInterval_ += intervalNs;
  sumPresent_ += std::clamp<int64_t>(presentNs, 0, intervalNs);
  if (++n_ < kWindow) return PaceVerdict::Fine;
  const double rate = 1e9 * n_ / static_cast<double>(sumInterval_);
  const bool displayCosts = sumPresent_ * 5 > sumInterval_;
  n_ = 0, sumInterval_ = 0, sumPresent_ = 0;
  // A display that really waits for its blank may run a little off its
  // reported rate; a rate well above it (and never above 94, the top of
  // what the game takes) means presents do not wait.
  const double most = std::min(1.25 * plan.targetHz, 94.0);
  if (plan.mode == PaceMode::Vsync && rate > most) return PaceVerdict::VsyncDoesNotWait;
  // Under 50 a second while presenting takes more than a fifth of each
  // frame: the display's blank comes too seldom, or frames that just miss
  // it wait for the next one. Without the wait the game runs faster.
  if (rate < 48.0 && displayCosts) return PaceVerdict::VsyncTooSlow;
  return PaceVerdict::Fine;
}

const PacingPlan& FramePacer::choose(int refreshHz, bool vsyncAvailable) {
  const bool vsync = vsyncAvailable && !vsyncTooSlow_;
  if (vsyncDoesNotWait_) setPlan({PaceMode::Timer, kTimerHz, vsync});
  else setPlan(choosePacing(refreshHz, vsync));
  return plan_;
}

void FramePacer::setPlan(const PacingPlan& plan) {
  plan_ = plan;
  watch_.reset();
  next_ = -1;
  lastStart_ = -1;
  presentNs_ = 0;
}

void FramePacer::restart() { setPlan(plan_); }

void FramePacer::startFrame() {
  if (plan_.mode == PaceMode::Timer) {
    const int64_t period = 1'000'000'000LL / std::max(1, plan_.targetHz);
    const int64_t now = clock_.nowNs();
    // The first frame, or one more than a frame late: run now and count on
    // from here (no burst of frames to catch up).
    if (next_ < 0 || now - next_ > period) next_ = now;
    clock_.sleepUntilNs(next_);
    next_ += period;
  }
  const int64_t start = clock_.nowNs();
  if (lastStart_ >= 0) {
    switch (watch_.judge(plan_, start - lastStart_, presentNs_)) {
      case PaceVerdict::Fine: break;
      case PaceVerdict::VsyncDoesNotWait:
        // Presents may still keep from tearing; the timer paces.
        vsyncDoesNotWait_ = true;
        setPlan({PaceMode::Timer, kTimerHz, plan_.vsync});
        break;
      case PaceVerdict::VsyncTooSlow:
        vsyncTooSlow_ = true;
        setPlan({PaceMode::Timer, kTimerHz, false});
        break;
    }
  }
  lastStart_ = start;
  presentNs_ = 0;
}
