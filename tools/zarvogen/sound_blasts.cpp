// Explosions, the rocket and cannon, flames, the wall crash and the engine.
#include <algorithm>
#include <cmath>
#include <tuple>

#include "sound_fx.h"

namespace gen::fx {

using namespace synth;

namespace {
constexpr double R = kFxRate;

Buf blank(double seconds) { return Buf(samplesFor(seconds, R), 0.0); }

// Sparse crackle: tiny bright pops whose density falls over [from, to).
void addCrackle(Buf& b, Rng& rng, double from, double to, double perSecond, double amp,
                double fc) {
  int s0 = samplesFor(from, R), s1 = std::min<int>(samplesFor(to, R), static_cast<int>(b.size()));
  for (int i = s0; i < s1; ++i) {
    double u = static_cast<double>(i - s0) / (s1 - s0);
    if (rng.uni() < perSecond / R * (1.0 - u)) {
      double a = amp * rng.range(0.3, 1.0) * (1.0 - 0.7 * u);
      addPartial(b, R, i, fc * rng.range(0.7, 1.4), a, 0.0018, rng.range(0, kTwoPi));
    }
  }
}

// Noise through a band-pass whose centre follows fc(t); level follows env(t).
template <class Fc, class Env>
void addSweptNoise(Buf& b, Rng& rng, int start, double len, double q, Fc fc, Env env,
                   Band band = Band::Pass) {
  Svf f;
  int n = std::min<int>(samplesFor(len, R), static_cast<int>(b.size()) - start);
  for (int i = 0; i < n; ++i) {
    double t = i / R;
    f.set(fc(t), q, R);
    Svf::Out o = f.tick(rng.sym());
    double y = band == Band::Low ? o.lp : band == Band::High ? o.hp : o.bp;
    b[start + i] += env(t) * y;
  }
}
}  // namespace

Buf explosion() {
  Rng rng(0xB00);
  Buf b = blank(1.5);
  addNoise(b, rng, R, 0, Band::High, 700, 0.7, 1.0, 0.004);  // the crack
  addSweptNoise(
      b, rng, 0, 1.5, 0.8, [](double t) { return 160 + 4200 * std::exp(-t / 0.07); },
      [](double t) { return 2.2 * attackRamp(t, 0.003) * decay(t, 0.33); }, Band::Low);
  addThump(b, R, 0, 120, 36, 0.1, 1.0, 0.45);                 // pressure wave
  addNoise(b, rng, R, 0, Band::Low, 260, 0.6, 1.4, 0.55, 0.05);  // rumble
  addCrackle(b, rng, 0.08, 1.1, 260, 0.35, 2600);              // debris
  saturate(b, 2.2);
  fadeOut(b, samplesFor(0.25, R));
  finish(b, 0.97);
  return b;
}

Buf rocket() {
  // Ignition thump, then the motor's roar flying off (also the nitro).
  Rng rng(0x70C);
  Buf b = blank(0.95);
  addThump(b, R, 0, 150, 55, 0.03, 0.8, 0.07);
  addNoise(b, rng, R, 0, Band::Low, 2500, 0.7, 0.9, 0.02);
  addSweptNoise(
      b, rng, 0, 0.95, 1.4,
      [](double t) { return t < 0.14 ? 600 + 2000 * (t / 0.14) : 2600 * std::exp(-(t - 0.14) / 0.5) + 500; },
      [](double t) { return 2.0 * attackRamp(t, 0.03) * std::max(0.0, 1.0 - t / 0.95); });
  addSweptNoise(
      b, rng, 0, 0.95, 0.7, [](double) { return 5200.0; },
      [](double t) { return 0.35 * attackRamp(t, 0.05) * std::max(0.0, 1.0 - t / 0.7); },
      Band::High);
  addCrackle(b, rng, 0.02, 0.8, 900, 0.25, 1800);
  saturate(b, 1.5);
  fadeOut(b, samplesFor(0.1, R));
  finish(b, 0.9);
  return b;
}

Buf cannon() {
  // The cannon's shot and the mine's drop: a deep boom with a shell whoosh.
  Rng rng(0xCA7);
  Buf b = blank(0.85);
  addNoise(b, rng, R, 0, Band::High, 600, 0.7, 1.1, 0.003);
  addNoise(b, rng, R, 0, Band::Low, 2000, 0.7, 1.6, 0.05);
  addThump(b, R, 0, 110, 34, 0.05, 1.3, 0.17);
  addSweptNoise(
      b, rng, samplesFor(0.02, R), 0.6, 1.8, [](double t) { return 1500 - 900 * t; },
      [](double t) { return 0.8 * attackRamp(t, 0.04) * decay(t, 0.2); });
  addNoise(b, rng, R, samplesFor(0.03, R), Band::Low, 500, 0.6, 0.5, 0.22, 0.03);
  saturate(b, 2.4);
  fadeOut(b, samplesFor(0.12, R));
  finish(b, 0.95);
  return b;
}

Buf flameThrower() {
  // Played many times a second while firing; copies overlap into a roar, so
  // each burst rises and falls smoothly.
  Rng rng(0xF1A);
  const double len = 0.34;
  Buf b = blank(len);
  auto swell = [len](double t) { return std::sin(kPi * std::min(1.0, t / len)) * (1.0 - 0.4 * t / len); };
  addSweptNoise(b, rng, 0, len, 0.6, [](double t) { return 1300 - 700 * t; },
                [&](double t) { return 1.2 * swell(t); }, Band::Low);
  addSweptNoise(b, rng, 0, len, 1.2, [](double) { return 210.0; },
                [&](double t) { return 1.6 * swell(t); });
  addSweptNoise(b, rng, 0, len, 0.7, [](double) { return 4500.0; },
                [&](double t) { return 0.18 * swell(t); }, Band::High);
  addCrackle(b, rng, 0.0, len, 120, 0.25, 2200);
  fadeIn(b, samplesFor(0.01, R));
  fadeOut(b, samplesFor(0.03, R));
  finish(b, 0.6);
  return b;
}

Buf flameImpact() {
  // A soft "fwump" and a sizzle where a flame lands.
  Rng rng(0xF1B);
  Buf b = blank(0.42);
  addSweptNoise(
      b, rng, 0, 0.42, 0.7,
      [](double t) { return t < 0.05 ? 300 + 1700 * t / 0.05 : 2000 * std::exp(-(t - 0.05) / 0.12) + 250; },
      [](double t) { return 1.4 * attackRamp(t, 0.02) * decay(t, 0.12); }, Band::Low);
  addNoise(b, rng, R, samplesFor(0.02, R), Band::High, 4000, 0.7, 0.3, 0.12, 0.02);
  addCrackle(b, rng, 0.03, 0.4, 300, 0.35, 2800);
  fadeOut(b, samplesFor(0.06, R));
  finish(b, 0.7);
  return b;
}

Buf wallCrash() {
  // Played at half speed (8000 Hz): made an octave high and twice as fast,
  // so it sounds as a heavy crunch and clang of about 0.9 seconds.
  Rng rng(0xC4A5);
  Buf b = blank(0.46);
  addThump(b, R, 0, 260, 110, 0.01, 1.0, 0.06);
  for (auto [when, amp] : {std::pair{0.0, 1.0}, std::pair{0.021, 0.7}, std::pair{0.047, 0.55},
                           std::pair{0.083, 0.35}, std::pair{0.12, 0.2}}) {
    int s = samplesFor(when, R);
    addNoise(b, rng, R, s, Band::Pass, rng.range(2000, 3000), 0.8, 1.3 * amp, 0.014);
    addNoise(b, rng, R, s, Band::High, 5000, 0.7, 0.5 * amp, 0.004);
  }
  for (auto [f, a, tau] : {std::tuple{830.0, 0.35, 0.22}, std::tuple{2270.0, 0.3, 0.15},
                           std::tuple{3440.0, 0.25, 0.12}, std::tuple{5310.0, 0.18, 0.07},
                           std::tuple{6950.0, 0.12, 0.05}})
    addPartial(b, R, 0, f, a, tau, 0);
  saturate(b, 1.8);
  fadeOut(b, samplesFor(0.06, R));
  finish(b, 0.9);
  return b;
}

Buf engineLoop() {
  // A V-twin: two uneven firings per 720-degree cycle. At 16000 Hz (idle)
  // a cycle is 800 samples (40 firings a second); the game raises the rate
  // with speed up to about twice that. The loop holds exactly ten cycles and
  // every sound in it wraps round its end, so it repeats seamlessly.
  constexpr int kCycle = 800, kCycles = 10, L = kCycle * kCycles;
  Rng rng(0xE61E);
  Buf b(L, 0.0);
  auto addWrapped = [&](int at, const Buf& pulse, double gain) {
    for (size_t i = 0; i < pulse.size(); ++i) b[(at + i) % L] += pulse[i] * gain;
  };
  // One firing: exhaust thump, a throaty resonance and a puff of noise.
  Buf pulse(560, 0.0);
  addPartial(pulse, R, 0, 105, 1.0, 0.011, 0.3);
  addPartial(pulse, R, 0, 310, 0.5, 0.005, 1.0);
  addPartial(pulse, R, 0, 720, 0.22, 0.0025, 0.5);
  addNoise(pulse, rng, R, 0, Band::Low, 1400, 0.7, 0.5, 0.003);
  fadeIn(pulse, 6);
  fadeOut(pulse, 120);
  for (int c = 0; c < kCycles; ++c) {
    for (int firing = 0; firing < 2; ++firing) {
      int at = c * kCycle + firing * 350 + rng.below(9) - 4;
      addWrapped((at + L) % L, pulse, rng.range(0.85, 1.1) * (firing ? 0.9 : 1.0));
    }
  }
  // Mechanical rattle and intake hiss: noise filtered round the loop three
  // times so that the filter is settled and the noise repeats with the loop.
  Buf noise(L);
  for (double& v : noise) v = rng.sym();
  Svf f;
  f.set(2300, 0.9, R);
  Buf rattle(L);
  for (int pass = 0; pass < 3; ++pass)
    for (int i = 0; i < L; ++i) rattle[i] = f.tick(noise[i]).bp;
  for (int i = 0; i < L; ++i) {
    // Rattle pulses with the cycle (whole number of periods in the loop).
    double phase = kTwoPi * i / kCycle;
    b[i] += rattle[i] * 0.12 * (0.7 + 0.3 * std::sin(phase));
    b[i] += 0.12 * std::sin(phase * 1.0) + 0.08 * std::sin(phase * 2.0 + 0.7);
  }
  saturate(b, 1.6);
  double mean = 0;
  for (double v : b) mean += v / L;
  for (double& v : b) v -= mean;
  normalize(b, 0.6);
  return b;
}

}  // namespace gen::fx
