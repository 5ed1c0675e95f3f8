// Death cries: a rough glottal buzz with a pitch contour, shaped by vowel
// formants that glide from one vowel to the next.
#include <algorithm>
#include <cmath>

#include "sound_fx.h"

namespace gen::fx {

using namespace synth;

namespace {
constexpr double R = kFxRate;

struct Vowel {
  double f[4];  // formant centres
  double g[4];  // their gains
};
constexpr Vowel kA{{800, 1200, 2500, 3500}, {1.0, 0.6, 0.25, 0.12}};
constexpr Vowel kAe{{700, 1750, 2600, 3600}, {1.0, 0.55, 0.3, 0.12}};
constexpr Vowel kI{{320, 2300, 3000, 3700}, {0.8, 0.5, 0.35, 0.15}};
constexpr Vowel kO{{500, 880, 2500, 3400}, {1.0, 0.5, 0.15, 0.08}};
constexpr Vowel kU{{350, 700, 2400, 3300}, {1.0, 0.35, 0.1, 0.05}};

struct Cry {
  double len;
  double pitch[4];       // pitch at 0, 1/3, 2/3 and the end of the cry
  const Vowel* vowel[3]; // at the start, the middle and the end
  double vibRate, vibDepth;
  double rough;          // share of period-doubling roughness
  double breath;         // aspiration noise
  double release;        // fade at the end (seconds)
};

const Cry kCries[4] = {
    {0.78, {220, 330, 300, 160}, {&kA, &kA, &kO}, 6.0, 0.03, 0.45, 0.12, 0.2},  // "aaargh"
    {0.9, {480, 760, 700, 430}, {&kAe, &kI, &kI}, 7.0, 0.025, 0.2, 0.1, 0.25},  // high shriek
    {0.34, {190, 175, 150, 115}, {&kU, &kA, &kA}, 0.0, 0.0, 0.5, 0.25, 0.1},    // short "ugh"
    {1.0, {430, 400, 300, 200}, {&kA, &kO, &kU}, 5.0, 0.05, 0.3, 0.12, 0.3},   // falling wail
};

double lerp4(const double* p, double u) {
  double x = std::clamp(u, 0.0, 1.0) * 3.0;
  int i = std::min(2, static_cast<int>(x));
  double f = x - i;
  double s = f * f * (3 - 2 * f);  // smooth step between the points
  return p[i] + (p[i + 1] - p[i]) * s;
}
}  // namespace

Buf scream(int variant) {
  const Cry& c = kCries[variant];
  Rng rng(0x5C4 + variant * 7);
  int n = samplesFor(c.len, R);
  Buf b(n, 0.0);
  Svf formant[4];
  Svf breathColour;
  breathColour.set(1800, 0.5, R);
  double phase = 0, jitter = 0;
  int period = 0;
  double shimmer = 1.0;
  double slope[41];
  for (int k = 1; k <= 40; ++k) slope[k] = 1.0 / std::pow(k, 1.3);
  for (int i = 0; i < n; ++i) {
    double t = i / R, u = t / c.len;
    jitter += (rng.sym() * 0.02 - jitter) * 0.01;
    double f0 = lerp4(c.pitch, u) * (1.0 + c.vibDepth * std::sin(kTwoPi * c.vibRate * t) + jitter);
    // Glottal pulse: a band-limited buzz with a -1.3 slope per harmonic.
    double src = 0;
    int harmonics = std::min(40, static_cast<int>(R * 0.45 / f0));
    for (int k = 1; k <= harmonics; ++k) src += std::sin(phase * k) * slope[k];
    phase += kTwoPi * f0 / R;
    if (phase >= kTwoPi) {
      phase -= kTwoPi;
      ++period;
      shimmer = 1.0 + rng.sym() * 0.15;
    }
    // Roughness: every other period weaker, as in a strained voice.
    double rough = (period & 1) ? 1.0 - c.rough : 1.0;
    src *= rough * shimmer;
    src += c.breath * breathColour.tick(rng.sym()).bp * 3.0;
    // Vowel: blend the formants of the two nearest vowels.
    double vx = std::clamp(u, 0.0, 1.0) * 2.0;
    int vi = std::min(1, static_cast<int>(vx));
    double vf = vx - vi;
    const Vowel& va = *c.vowel[vi];
    const Vowel& vb = *c.vowel[vi + 1];
    double y = 0;
    for (int k = 0; k < 4; ++k) {
      double fc = va.f[k] + (vb.f[k] - va.f[k]) * vf;
      double g = va.g[k] + (vb.g[k] - va.g[k]) * vf;
      formant[k].set(fc, fc / (60.0 + 0.06 * fc), R);
      y += g * formant[k].tick(src).bp;
    }
    double env = attackRamp(t, 0.025) * std::min(1.0, (c.len - t) / c.release);
    b[i] = y * env;
  }
  saturate(b, 1.2);
  fadeOut(b, samplesFor(0.01, R));
  finish(b, 0.72);
  return b;
}

}  // namespace gen::fx
