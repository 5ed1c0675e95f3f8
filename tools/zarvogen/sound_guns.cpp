// Gunshots, bullet impacts, the empty click and the menu clicks.
#include <cmath>
#include <tuple>

#include "sound_fx.h"

namespace gen::fx {

using namespace synth;

namespace {
constexpr double R = kFxRate;

Buf blank(double seconds) { return Buf(samplesFor(seconds, R), 0.0); }

// A short room echo: delayed, darker copies of the dry shot.
void addEchoes(Buf& buf, double delaySec, double gain, int count) {
  // The echoes are made from this copy, so adding one to buf does not feed the next.
  Buf dry = buf;
  OnePole lp;
  lp.set(1800, R);
  Buf dark(dry.size());
  for (size_t i = 0; i < dry.size(); ++i) dark[i] = lp.lowpass(dry[i]);
  int d = samplesFor(delaySec, R);
  // Each repeat is weaker by the same factor: a gain of 0.3 gives 0.3, 0.09 and 0.027. The buffer
  // does not grow, so whatever falls past its end is dropped.
  double g = gain;
  for (int k = 1; k <= count; ++k) {
    for (size_t i = 0; i + k * d < buf.size(); ++i) buf[i + k * d] += dark[i] * g;
    g *= gain;
  }
}
}  // namespace

Buf pistol() {
  // The noise layers share this generator, so adding or reordering one also changes the noise of
  // those after it.
  Rng rng(0x9A1);
  Buf b = blank(0.42);
  addNoise(b, rng, R, 0, Band::High, 600, 0.7, 1.0, 0.0015);   // muzzle crack
  addNoise(b, rng, R, 0, Band::Pass, 1900, 1.1, 1.6, 0.018);   // bright body
  addNoise(b, rng, R, 0, Band::Low, 1100, 0.7, 0.9, 0.05);     // darker bark
  addThump(b, R, 0, 260, 85, 0.012, 0.8, 0.045);
  addNoise(b, rng, R, samplesFor(0.01, R), Band::Low, 900, 0.6, 0.22, 0.09, 0.01);
  // Echoes go in before saturate so that shot and tail are shaped together; the fade comes after
  // both, or the echoes would miss it.
  addEchoes(b, 0.047, 0.3, 3);
  saturate(b, 1.6);
  fadeOut(b, samplesFor(0.05, R));
  finish(b, 0.9);
  return b;
}

Buf shotgun() {
  Rng rng(0x5407);
  Buf b = blank(0.72);
  addNoise(b, rng, R, 0, Band::High, 500, 0.7, 1.2, 0.003);
  addNoise(b, rng, R, 0, Band::Low, 2600, 0.7, 1.5, 0.06);
  addNoise(b, rng, R, 0, Band::Pass, 700, 0.9, 1.0, 0.09);
  addThump(b, R, 0, 180, 48, 0.02, 1.1, 0.09);
  addNoise(b, rng, R, samplesFor(0.02, R), Band::Low, 800, 0.6, 0.35, 0.16, 0.015);
  addEchoes(b, 0.061, 0.28, 3);
  // Done before the pump is added, which keeps the pump's two clacks free of both echo and
  // saturation.
  saturate(b, 2.0);
  // The pump: back ("chk") and forward ("chak").
  for (auto [when, fc, amp] : {std::tuple{0.42, 3200.0, 0.32}, std::tuple{0.53, 2100.0, 0.4}}) {
    int s = samplesFor(when, R);
    addNoise(b, rng, R, s, Band::Pass, fc, 2.0, amp, 0.005);
    // Both partials are tied to fc, so each clack keeps the same colour at its own pitch: 3200 Hz
    // gives 1664 and 4384 Hz.
    addPartial(b, R, s, fc * 0.52, amp * 0.5, 0.012);
    addPartial(b, R, s, fc * 1.37, amp * 0.3, 0.008);
  }
  fadeOut(b, samplesFor(0.04, R));
  finish(b, 0.92);
  return b;
}

Buf minigun() {
  // Fired every frame: one short, tight shot that stacks into a roar.
  Rng rng(0x0021);
  // No echoes here, unlike the other shots: overlapping copies supply the density, and a tail
  // would blur them.
  Buf b = blank(0.11);
  addNoise(b, rng, R, 0, Band::High, 900, 0.7, 0.8, 0.001);
  addNoise(b, rng, R, 0, Band::Pass, 2300, 1.2, 1.5, 0.009);
  addNoise(b, rng, R, 0, Band::Low, 1400, 0.7, 0.6, 0.022);
  addThump(b, R, 0, 220, 90, 0.008, 0.7, 0.02);
  saturate(b, 1.5);
  fadeOut(b, samplesFor(0.03, R));
  finish(b, 0.7);
  return b;
}

Buf rifle() {
  Rng rng(0x4173);
  Buf b = blank(0.85);
  // Supersonic crack: a sharp N-shaped pressure wave.
  int n = samplesFor(0.0012, R);
  // Falls in a straight line from 1 through 0 at the midpoint to nearly -1, within about 19
  // samples.
  for (int i = 0; i < n; ++i) b[i] += 1.0 - 2.0 * i / n;
  addNoise(b, rng, R, 0, Band::High, 2200, 0.7, 1.2, 0.003);
  addNoise(b, rng, R, 0, Band::Pass, 1300, 0.9, 1.4, 0.035);
  addThump(b, R, 0, 160, 42, 0.03, 1.0, 0.11);
  addNoise(b, rng, R, samplesFor(0.02, R), Band::Low, 700, 0.6, 0.3, 0.25, 0.03);
  // Wider spacing and fewer repeats than the pistol's: 0.17 and 0.34 seconds, at gains 0.35 and
  // 0.1225.
  addEchoes(b, 0.17, 0.35, 2);
  saturate(b, 1.8);
  fadeOut(b, samplesFor(0.12, R));
  finish(b, 0.95);
  return b;
}

Buf emptyClick() {
  // Trigger pulled on an empty chamber: a small tick, then the hammer.
  Rng rng(0x7E);
  Buf b = blank(0.12);
  addNoise(b, rng, R, 0, Band::Pass, 4200, 2.5, 0.4, 0.002);
  addPartial(b, R, 0, 3100, 0.25, 0.006);
  addPartial(b, R, 0, 5300, 0.15, 0.004);
  // The hammer lands 38 ms after the tick, about 608 samples, and its layers are louder than the
  // tick's.
  int h = samplesFor(0.038, R);
  addNoise(b, rng, R, h, Band::Pass, 3000, 1.5, 0.9, 0.003);
  addPartial(b, R, h, 2400, 0.5, 0.01);
  addPartial(b, R, h, 4400, 0.3, 0.007);
  addPartial(b, R, h, 620, 0.35, 0.008);
  fadeOut(b, samplesFor(0.02, R));
  finish(b, 0.75);
  return b;
}

Buf bulletImpact(int variant) {
  // Adding the variant to the seed gives each impact its own noise.
  Rng rng(0x9140 + variant);
  // Ricochet whines: start and end pitch, length, wobble.
  struct Whine {
    double f0, f1, len, level;
  };
  static const Whine whines[5] = {
      {2700, 1500, 0.26, 0.55},  // "piu"
      {3500, 2300, 0.17, 0.5},   // short and high
      {0, 0, 0.15, 0},           // dull hit into concrete, no whine
      {0, 0, 0.24, 0},           // metal ping
      {1950, 700, 0.42, 0.6},    // long falling "piuuu"
  };
  // variant is not range-checked and must be 0 to 4. Variants without a whine still take their
  // buffer length from len.
  const Whine& w = whines[variant];
  // The whine starts 6 ms in, so the extra 40 ms leaves room for it to end before the 20 ms fade.
  Buf b = blank(w.len + 0.04);
  // The hit itself.
  addNoise(b, rng, R, 0, Band::High, 1500, 0.7, 0.8, 0.0015);
  addNoise(b, rng, R, 0, Band::Pass, variant == 2 ? 900 : 2600, 1.0, 0.9, variant == 2 ? 0.03 : 0.008);
  if (variant == 2) {
    addThump(b, R, 0, 300, 120, 0.01, 0.6, 0.03);
    // Dust and grit trickling down.
    addNoise(b, rng, R, samplesFor(0.01, R), Band::Pass, 3500, 0.8, 0.25, 0.04, 0.01);
  }
  if (variant == 3) {
    for (auto [f, a, tau] : {std::tuple{2150.0, 0.5, 0.07}, std::tuple{3720.0, 0.35, 0.05},
                             std::tuple{5230.0, 0.25, 0.035}, std::tuple{1280.0, 0.2, 0.04}})
      addPartial(b, R, 0, f, a, tau);
  }
  // A start pitch of 0 means no whine, and skipping it also avoids dividing by zero in the glide.
  if (w.f0 > 0) {
    int start = samplesFor(0.006, R);
    int len = samplesFor(w.len, R);
    double phase = 0;
    Svf hiss;
    hiss.set(w.f0, 3.0, R);
    for (int i = 0; i < len && start + i < static_cast<int>(b.size()); ++i) {
      double t = i / R;
      double u = t / w.len;
      // The glide covers equal pitch ratios in equal times: halfway from 2700 to 1500 Hz it is at
      // about 2012 Hz, not 2100. The sine adds a wobble of 1.5 percent, 33 times a second.
      double f = w.f0 * std::pow(w.f1 / w.f0, u) * (1.0 + 0.015 * std::sin(kTwoPi * 33 * t));
      double env = attackRamp(t, 0.012) * (1.0 - u) * (1.0 - u);
      // Retuned for every sample so that the band of hiss follows the falling tone.
      hiss.set(f, 3.0, R);
      double air = hiss.tick(rng.sym()).bp;
      b[start + i] += w.level * env * (std::sin(phase) + 0.8 * air);
      // The phase is summed step by step because f keeps changing; computing it as f times t would
      // bend the pitch.
      phase += kTwoPi * f / R;
    }
  }
  fadeOut(b, samplesFor(0.02, R));
  finish(b, 0.8);
  return b;
}

Buf menuClick(int variant) {
  // 0 "klak": woody tick; 1 "klik": bright tick; 2 "klok": hollow knock.
  Rng rng(0xC1 + variant);
  static const double lengths[3] = {0.06, 0.045, 0.13};
  // Indexed before the switch, so variant must be 0 to 2, and the default case stands for 2.
  Buf b = blank(lengths[variant]);
  switch (variant) {
    case 0:
      addNoise(b, rng, R, 0, Band::Pass, 1800, 1.5, 0.5, 0.002);
      addPartial(b, R, 0, 910, 0.8, 0.012);
      addPartial(b, R, 0, 2130, 0.4, 0.006);
      break;
    case 1:
      addNoise(b, rng, R, 0, Band::Pass, 4500, 1.5, 0.5, 0.0015);
      addPartial(b, R, 0, 2850, 0.7, 0.005);
      addPartial(b, R, 0, 5650, 0.35, 0.003);
      break;
    default:
      addNoise(b, rng, R, 0, Band::Pass, 1200, 1.5, 0.4, 0.003);
      // The lowest partial rings longest, 0.03 against 0.012 for the woody tick, which is why this
      // click has the longest buffer.
      addPartial(b, R, 0, 530, 0.9, 0.03);
      addPartial(b, R, 0, 1390, 0.45, 0.014);
      addPartial(b, R, 0, 2410, 0.2, 0.008);
      break;
  }
  fadeOut(b, samplesFor(0.01, R));
  finish(b, 0.6);
  return b;
}

}  // namespace gen::fx
