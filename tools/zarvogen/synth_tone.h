// Pitched sample making for the instruments: looped additive tones (every
// partial completes a whole number of cycles in the loop, so the loop is
// seamless) and unlooped ringing tones built from decaying partials.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "sound_song.h"
#include "synth.h"

namespace gen::music::inst {

struct ToneSpec {
  int period = 84;   // samples per cycle of the fundamental at kRate
  int cycles = 60;   // cycles of the fundamental in the loop
  double pre = 0.1;  // seconds of attack before the loop starts
  struct Voice {
    int cycles;  // cycles per loop: == cycles for the fundamental, +-1 detunes
    double gain;
  };
  std::vector<Voice> voices;  // empty: the fundamental alone
  int maxHarmonic = 64;
  double topHz = 9500;  // no partial above this
  // Level of harmonic k (sounding at hz) at time t; t stops at `pre`.
  std::function<double(int k, double hz, double t)> amp;
  std::function<double(double t)> env;  // overall level; t stops at `pre`
  double noise = 0, noiseHz = 2000, noiseQ = 0.7;  // looped breath or bow noise
  double drive = 0;        // tanh distortion after mixing
  double postLowpass = 0;  // tone filter after the distortion (Hz)
  uint64_t seed = 1;
};

struct Partial {
  double ratio, amp, tau;  // frequency ratio to f0, level, decay (seconds)
};

// Rate that sounds a sample of fundamental f0 (made at kRate) at middle C.
uint32_t middleCFor(double f0);

Instrument loopedTone(const std::string& name, const ToneSpec& tone);
// Partials ringing from f0; `beat` detunes a twin of each partial by that
// ratio (piano strings, chorus).
Instrument ringingTone(const std::string& name, double f0, const std::vector<Partial>& partials,
                       double seconds, double beat, uint64_t seed);
// A finished one-shot sample (drums) played at its own pitch on middle C.
Instrument drum(const std::string& name, synth::Buf buf);

}  // namespace gen::music::inst
