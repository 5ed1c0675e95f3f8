/*
 * Turns additive recipes or ready-made buffers into 16-bit instruments with a playback rate and
 * loop points. A looped tone is an attack of pre samples followed by one loop of L samples. Its
 * partials are summed first, then noise, envelope, distortion and lowpass follow in that order,
 * each keeping the loop periodic. Ringing tones and drums are faded out instead and carry -1 for
 * both loop points. Every path ends in finishInstrument, which scales the buffer in place before
 * converting it.
 */
#include "synth_tone.h"

#include <algorithm>
#include <cmath>

#include "synth_instruments.h"

namespace gen::music::inst {

using namespace synth;

namespace {
constexpr double kMiddleC = 261.6255653;
constexpr int kControl = 16;  // samples between updates of partial levels

Instrument finishInstrument(const std::string& name, Buf& buf, uint32_t middleC, int loopStart,
                            int loopEnd) {
  normalize(buf, 0.95);
  Instrument ins;
  ins.name = name;
  ins.pcm = toPcm16(buf);
  ins.middleC = middleC;
  ins.loopStart = loopStart;
  ins.loopEnd = loopEnd;
  return ins;
}
}  // namespace

// A period of 84 samples gives f0 = 262.5 Hz and a rate of 21977, just under kRate because such a
// sample is slightly sharp of middle C.
uint32_t middleCFor(double f0) { return static_cast<uint32_t>(std::lround(kMiddleC * kRate / f0)); }

// The amp function is called unchecked and must be set, while env may be left empty.
Instrument loopedTone(const std::string& name, const ToneSpec& s) {
  const int L = s.period * s.cycles;
  const int pre = samplesFor(s.pre, kRate);
  const int total = pre + L;
  std::vector<ToneSpec::Voice> voices = s.voices;
  if (voices.empty()) voices.push_back({s.cycles, 1.0});
  Rng rng(s.seed);
  Buf out(total, 0.0);
  // The interpolation below reads level[j + 1], so one point beyond the last block is needed: with
  // pre = 2205, j reaches 137 and the 139 entries end at index 138.
  const int controls = pre / kControl + 2;
  std::vector<double> level(controls);
  for (const ToneSpec::Voice& v : voices) {
    for (int k = 1; k <= s.maxHarmonic; ++k) {
      const long m = static_cast<long>(k) * v.cycles;  // cycles per loop
      const double hz = m * kRate / L;
      if (hz > s.topHz || hz >= 0.45 * kRate) break;
      for (int j = 0; j < controls; ++j)
        level[j] = v.gain * s.amp(k, hz, std::min(s.pre, static_cast<double>(j * kControl) / kRate));
      const double steady = v.gain * s.amp(k, hz, s.pre);
      const double phase0 = rng.range(0, kTwoPi);
      const double w = kTwoPi * static_cast<double>(m) / L;
      double re = 0, im = 0;
      const double cr = std::cos(w), ci = std::sin(w);
      for (int i = 0; i < total; ++i) {
        if (i % 1024 == 0) {
          // Re-anchor the rotating phasor exactly, so no error builds up.
          double ph = phase0 + w * static_cast<double>(i % L);
          re = std::cos(ph);
          im = std::sin(ph);
        }
        double a;
        if (i < pre) {
          int j = i / kControl;
          double f = static_cast<double>(i % kControl) / kControl;
          a = level[j] + (level[j + 1] - level[j]) * f;
        } else {
          a = steady;
        }
        out[i] += a * im;
        double nre = re * cr - im * ci;
        im = re * ci + im * cr;
        re = nre;
      }
    }
  }
  if (s.noise > 0) {
    // Noise filtered round the loop three times repeats with the loop.
    Buf white(L), coloured(L);
    for (double& v : white) v = rng.sym();
    Svf f;
    f.set(s.noiseHz, s.noiseQ, kRate);
    for (int pass = 0; pass < 3; ++pass)
      for (int i = 0; i < L; ++i) coloured[i] = f.tick(white[i]).bp;
    // The remainder is negative during the attack, so L is added: with pre = 2205 and L = 5040, i
    // = 0 reads index 2835, and the attack runs straight into index 0 at the loop start.
    for (int i = 0; i < total; ++i) out[i] += s.noise * coloured[((i - pre) % L + L) % L];
  }
  if (s.env) {
    const double steady = s.env(s.pre);
    for (int i = 0; i < total; ++i) out[i] *= i < pre ? s.env(i / kRate) : steady;
  }
  if (s.drive > 0) saturate(out, s.drive);
  if (s.postLowpass > 0) {
    // Filter the attack and three more copies of the loop; the last copy is
    // the filter's settled, repeating output.
    Buf ext(out.begin(), out.end());
    for (int c = 0; c < 2; ++c) ext.insert(ext.end(), out.begin() + pre, out.end());
    Svf f;
    f.set(s.postLowpass, 0.7, kRate);
    for (double& v : ext) v = f.tick(v).lp;
    for (int i = 0; i < pre; ++i) out[i] = ext[i];
    for (int i = 0; i < L; ++i) out[pre + i] = ext[pre + 2 * L + i];
  }
  fadeIn(out, 4);
  double f0 = kRate / s.period;
  return finishInstrument(name, out, middleCFor(f0), pre, total);
}

Instrument ringingTone(const std::string& name, double f0, const std::vector<Partial>& partials,
                       double seconds, double beat, uint64_t seed) {
  Rng rng(seed);
  Buf out(samplesFor(seconds, kRate), 0.0);
  for (const Partial& p : partials) {
    double hz = f0 * p.ratio;
    // Partials may come in any order of ratio, so one that is too high is skipped rather than
    // ending the loop.
    if (hz >= 0.45 * kRate) continue;
    addPartial(out, kRate, 0, hz, p.amp, p.tau, rng.range(-0.3, 0.3));
    // The twin beats against its partial hz * beat times a second, such as 0.4 times for 400 Hz
    // and a beat of 0.001.
    if (beat > 0) addPartial(out, kRate, 0, hz * (1.0 + beat), p.amp * 0.7, p.tau, rng.range(-0.3, 0.3));
  }
  fadeIn(out, 8);
  fadeOut(out, samplesFor(0.05, kRate));
  return finishInstrument(name, out, middleCFor(f0), -1, -1);
}

Instrument drum(const std::string& name, Buf buf) {
  finish(buf, 0.95);
  fadeOut(buf, samplesFor(0.01, kRate));
  return finishInstrument(name, buf, static_cast<uint32_t>(kRate), -1, -1);
}

}  // namespace gen::music::inst
