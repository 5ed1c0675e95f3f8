// Building blocks for synthesizing the game's sound effects and the music's
// instruments: a seeded random source, filters, envelopes and buffer helpers.
#pragma once
#include <cstdint>
#include <vector>

namespace gen::synth {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;

using Buf = std::vector<double>;  // mono samples, nominal range -1 .. 1

// Seeded generator (splitmix64): the same seed gives the same sounds every run.
class Rng {
 public:
  explicit Rng(uint64_t seed) : state_(seed) {}
  uint64_t next();
  double uni();                    // 0 <= x < 1
  double sym() { return uni() * 2.0 - 1.0; }  // -1 <= x < 1
  int below(int n);                // 0 .. n-1 (0 for n <= 0)
  double range(double lo, double hi) { return lo + (hi - lo) * uni(); }
  bool chance(double p) { return uni() < p; }

 private:
  uint64_t state_;
};

// State-variable filter (trapezoidal), stable when the cutoff moves every
// sample. Gives low-, band- and high-pass outputs at once.
class Svf {
 public:
  struct Out {
    double lp, bp, hp;
  };
  void set(double cutoffHz, double q, double rate);
  Out tick(double x);
  void reset() { ic1_ = ic2_ = 0; }

 private:
  double a1_ = 0, a2_ = 0, a3_ = 0, k_ = 1;
  double ic1_ = 0, ic2_ = 0;
};

// One-pole low-pass; highpass() is the input minus the low-passed part.
class OnePole {
 public:
  void set(double cutoffHz, double rate);
  double lowpass(double x) { return z_ += a_ * (x - z_); }
  double highpass(double x) { return x - lowpass(x); }

 private:
  double a_ = 1, z_ = 0;
};

inline int samplesFor(double seconds, double rate) {
  return static_cast<int>(seconds * rate + 0.5);
}

// Exponential decay with time constant tau (seconds).
double decay(double t, double tau);
// 0 -> 1 over `attack` seconds (raised cosine), then 1.
double attackRamp(double t, double attack);

// A damped sine partial added into buf from sample `start`.
void addPartial(Buf& buf, double rate, int start, double freq, double amp,
                double tau, double phase = 0);

enum class Band { None, Low, Pass, High };
// White noise through a filter, rising over `attack` seconds and then
// decaying with time constant tau, added into buf from sample `start`.
void addNoise(Buf& buf, Rng& rng, double rate, int start, Band band, double fc,
              double q, double amp, double tau, double attack = 0);
// A sine whose pitch falls from f0 toward f1 (time constant tauF) while its
// level decays with tauA: kick drums, thumps and booms.
void addThump(Buf& buf, double rate, int start, double f0, double f1,
              double tauF, double amp, double tauA);

void scale(Buf& buf, double gain);
double peak(const Buf& buf);
void normalize(Buf& buf, double targetPeak);
// Final touch for a one-shot sound: removes any DC offset, softens the very
// first samples (no click at the start) and normalizes to targetPeak.
void finish(Buf& buf, double targetPeak);
void fadeIn(Buf& buf, int n);
void fadeOut(Buf& buf, int n);
// tanh saturation with drive; keeps 1 -> tanh(drive)/tanh(drive) = 1.
void saturate(Buf& buf, double drive);
// Mixes src into dst from `offset` (dst grows as needed) with gain.
void mixInto(Buf& dst, const Buf& src, int offset, double gain);

// Rounds to 16-bit, clamping at full scale.
std::vector<int16_t> toPcm16(const Buf& buf);

}  // namespace gen::synth
