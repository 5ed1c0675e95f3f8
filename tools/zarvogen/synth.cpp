/*
 * Builds sounds in double-precision buffers: helpers add partials, filtered noise and pitch sweeps
 * to what a buffer already holds, whole-buffer passes then saturate, fade and level it, and
 * toPcm16 turns it into integers. Since the helpers add, the buffer must be sized and zeroed
 * first, and apart from mixInto they drop whatever would run past its end. Noise draws on the
 * caller's Rng, so the order of calls decides which random numbers each sound gets. Saturation
 * depends on the level going in, so normalizing before or after it gives different sounds.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>

namespace gen::synth {

uint64_t Rng::next() {
  uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// Dropping 11 bits leaves 53, which a double holds exactly; dividing by 2^53 then gives at most 1
// - 2^-53, never 1.
double Rng::uni() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }

int Rng::below(int n) {
  if (n <= 0) return 0;
  return static_cast<int>(next() % static_cast<uint64_t>(n));
}

void Svf::set(double cutoffHz, double q, double rate) {
  // The tangent below grows without bound at half the sample rate, so the cutoff stops short of
  // it: at 22050 Hz the limit is 10804.5 Hz.
  double fc = std::clamp(cutoffHz, 5.0, rate * 0.49);
  double g = std::tan(kPi * fc / rate);
  k_ = 1.0 / std::max(q, 0.05);
  a1_ = 1.0 / (1.0 + g * (g + k_));
  a2_ = g * a1_;
  a3_ = g * a2_;
}

Svf::Out Svf::tick(double x) {
  double v3 = x - ic2_;
  double v1 = a1_ * ic1_ + a2_ * v3;
  double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
  ic1_ = 2.0 * v1 - ic1_;
  ic2_ = 2.0 * v2 - ic2_;
  return {v2, v1, x - k_ * v1 - v2};
}

void OnePole::set(double cutoffHz, double rate) {
  a_ = 1.0 - std::exp(-kTwoPi * cutoffHz / rate);
}

double decay(double t, double tau) { return t < 0 ? 0.0 : std::exp(-t / tau); }

double attackRamp(double t, double attack) {
  if (t <= 0) return 0.0;
  if (t >= attack) return 1.0;
  return 0.5 - 0.5 * std::cos(kPi * t / attack);
}

void addPartial(Buf& buf, double rate, int start, double freq, double amp,
                double tau, double phase) {
  // A partial at or above half the sample rate would fold back as a wrong, lower pitch, so it is
  // left out.
  if (freq >= rate * 0.5) return;
  int n = static_cast<int>(buf.size());
  int len = std::min(n - start, samplesFor(tau * 9.0, rate));
  // Rotating phasor: cheaper than sin() per sample and exact enough here.
  double w = kTwoPi * freq / rate;
  double d = std::exp(-1.0 / (tau * rate));
  double cr = std::cos(w), ci = std::sin(w);
  double re = std::cos(phase), im = std::sin(phase);
  double a = amp;
  for (int i = 0; i < len; ++i) {
    buf[start + i] += a * im;
    double nre = re * cr - im * ci;
    im = re * ci + im * cr;
    re = nre;
    a *= d;
  }
}

void addNoise(Buf& buf, Rng& rng, double rate, int start, Band band, double fc,
              double q, double amp, double tau, double attack) {
  int n = static_cast<int>(buf.size());
  int len = std::min(n - start, samplesFor(attack + tau * 9.0, rate));
  Svf f;
  f.set(fc, q, rate);
  for (int i = 0; i < len; ++i) {
    double t = i / rate;
    double x = rng.sym();
    // One random number is used per sample even for Band::None, so changing the band does not
    // shift the noise of later calls.
    Svf::Out o = f.tick(x);
    double y = band == Band::Low ? o.lp : band == Band::Pass ? o.bp : band == Band::High ? o.hp : x;
    double env = attack > 0 ? attackRamp(t, attack) * decay(t - attack, tau) : decay(t, tau);
    buf[start + i] += amp * env * y;
  }
}

void addThump(Buf& buf, double rate, int start, double f0, double f1,
              double tauF, double amp, double tauA) {
  int n = static_cast<int>(buf.size());
  int len = std::min(n - start, samplesFor(tauA * 9.0, rate));
  double phase = 0;
  for (int i = 0; i < len; ++i) {
    double t = i / rate;
    double f = f1 + (f0 - f1) * std::exp(-t / tauF);
    buf[start + i] += amp * std::exp(-t / tauA) * std::sin(phase);
    // Summing the phase step by step keeps the sine continuous while f falls; sin(kTwoPi * f * t)
    // would give the wrong pitch during the sweep.
    phase += kTwoPi * f / rate;
  }
}

void scale(Buf& buf, double gain) {
  for (double& v : buf) v *= gain;
}

double peak(const Buf& buf) {
  double p = 0;
  for (double v : buf) p = std::max(p, std::fabs(v));
  return p;
}

void normalize(Buf& buf, double targetPeak) {
  double p = peak(buf);
  if (p > 0) scale(buf, targetPeak / p);
}

void finish(Buf& buf, double targetPeak) {
  double x1 = 0, y1 = 0;
  for (double& v : buf) {
    double y = v - x1 + 0.996 * y1;
    x1 = v;
    y1 = y;
    v = y;
  }
  // Fading comes before normalizing because it may lower the loudest sample, and the peak must
  // match targetPeak at the end.
  fadeIn(buf, 6);
  normalize(buf, targetPeak);
}

void fadeIn(Buf& buf, int n) {
  n = std::min<int>(n, static_cast<int>(buf.size()));
  for (int i = 0; i < n; ++i) buf[i] *= static_cast<double>(i) / n;
}

void fadeOut(Buf& buf, int n) {
  int size = static_cast<int>(buf.size());
  n = std::min(n, size);
  for (int i = 0; i < n; ++i) buf[size - 1 - i] *= static_cast<double>(i) / n;
}

void saturate(Buf& buf, double drive) {
  double norm = 1.0 / std::tanh(drive);
  for (double& v : buf) v = std::tanh(v * drive) * norm;
}

void mixInto(Buf& dst, const Buf& src, int offset, double gain) {
  if (dst.size() < src.size() + offset) dst.resize(src.size() + offset, 0.0);
  for (size_t i = 0; i < src.size(); ++i) dst[offset + i] += src[i] * gain;
}

std::vector<int16_t> toPcm16(const Buf& buf) {
  std::vector<int16_t> out(buf.size());
  for (size_t i = 0; i < buf.size(); ++i) {
    double v = std::round(buf[i] * 32767.0);
    out[i] = static_cast<int16_t>(std::clamp(v, -32768.0, 32767.0));
  }
  return out;
}

}  // namespace gen::synth
