// Frame pacing. The game's rules are tuned for 60 to 85 frames per second
// (steering fades out and slow-firing weapons never get ready at much higher
// rates), so frames never run free: they follow the display's vertical sync
// where its refresh rate is 50 to 90 Hz, and a precise 60 Hz timer otherwise.
// The pacer also watches the frames it gets, because some drivers accept
// vsync and then do not wait for it, or wait for a slower rate than they
// report.
#pragma once
#include <cstdint>

enum class PaceMode {
  Vsync,  // the display's refresh paces the frames (presenting waits for it)
  Timer,  // a timer paces the frames
};

struct PacingPlan {
  PaceMode mode = PaceMode::Timer;
  int targetHz = 60;   // frames per second aimed at
  bool vsync = false;  // presents wait for the vertical blank (no tearing)
  bool operator==(const PacingPlan&) const = default;
};

// Refresh rates the display itself may pace.
constexpr int kVsyncMinHz = 50;
constexpr int kVsyncMaxHz = 90;
// The timer's rate.
constexpr int kTimerHz = 60;

// The plan for a display of refreshHz (0 or less: not known) on a renderer
// that can (vsyncAvailable) or cannot wait for the vertical blank:
//  - 50 to 90 Hz with vsync: the display paces at its own rate;
//  - faster than 90 Hz, or not known, with vsync: the 60 Hz timer, presents
//    still waiting for the blank so nothing tears (a frame lands on the
//    first blank after its time);
//  - slower than 50 Hz, or no vsync: the 60 Hz timer alone (waiting for a
//    slow display's blank would hold the game under 50 frames a second).
PacingPlan choosePacing(int refreshHz, bool vsyncAvailable);

// What the frames so far say about vsync.
enum class PaceVerdict {
  Fine,
  VsyncDoesNotWait,  // frames come faster than the display rate: a vsync that does not block
  VsyncTooSlow,      // waiting for the display holds the game under 50 frames a second
};

// Judges the frames of a plan in windows of kWindow frames, after the first
// half second (a window just shown or brought back may not wait for its
// blank yet). Hitches (loading a level, a stall of the machine) are left out
// of the judgement.
class PaceWatch {
 public:
  static constexpr int64_t kWarmupNs = 500'000'000;
  static constexpr int kWindow = 30;
  static constexpr int64_t kHitchNs = 100'000'000;

  // A fresh judgement, warm-up included.
  void reset() { warmupNs_ = kWarmupNs, n_ = 0, sumInterval_ = 0, sumPresent_ = 0; }
  // One frame: the time from the start of the previous frame to the start of
  // this one, and how long the previous frame's present took (upload, draw
  // and the swap, wherever the driver makes it wait).
  PaceVerdict judge(const PacingPlan& plan, int64_t intervalNs, int64_t presentNs);

 private:
  int64_t warmupNs_ = kWarmupNs;
  int n_ = 0;
  int64_t sumInterval_ = 0, sumPresent_ = 0;
};

// The pacer's clock, so the pacing can be run on a simulated one.
class PaceClock {
 public:
  virtual ~PaceClock() = default;
  virtual int64_t nowNs() = 0;
  // Returns at (or a hair after) the given time; at once if it has passed.
  virtual void sleepUntilNs(int64_t t) = 0;
};

class FramePacer {
 public:
  explicit FramePacer(PaceClock& clock) : clock_(clock) {}

  // Takes the plan for a display (choosePacing), minding what vsync was
  // caught doing earlier in the run: once it has not waited, the timer
  // paces from then on; once it was too slow, it is not used again.
  const PacingPlan& choose(int refreshHz, bool vsyncAvailable);
  // A fresh plan: a new schedule and a new judgement.
  void setPlan(const PacingPlan& plan);
  const PacingPlan& plan() const { return plan_; }

  // At the top of every frame: under the timer, waits until the frame is
  // due; then judges the frame before, and changes the plan when vsync
  // misbehaves (the caller applies plan().vsync to the renderer).
  void startFrame();
  // Around the present of a frame.
  void presentBegin() { presentStart_ = clock_.nowNs(); }
  void presentEnd() { presentNs_ += clock_.nowNs() - presentStart_; }
  // After a pause: the next frame runs at once and the time away is not judged.
  void restart();

 private:
  PaceClock& clock_;
  PacingPlan plan_;
  PaceWatch watch_;
  bool vsyncDoesNotWait_ = false;
  bool vsyncTooSlow_ = false;
  int64_t next_ = -1;       // under the timer: when the next frame is due
  int64_t lastStart_ = -1;  // start of the previous frame
  int64_t presentStart_ = 0, presentNs_ = 0;
};
