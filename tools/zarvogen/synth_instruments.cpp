// Pitched instruments: basses, strings, winds, keys, guitars and synths.
#include "synth_instruments.h"

#include <cmath>

#include "synth_tone.h"

namespace gen::music::inst {

using namespace synth;

namespace {
// Gentle two-pole low-pass response at hz for cutoff fc.
double lp2(double hz, double fc) { return 1.0 / std::sqrt(1.0 + std::pow(hz / fc, 4)); }
// A resonance bump centred at c, about w wide.
double bump(double hz, double c, double w) { return std::exp(-((hz - c) / w) * ((hz - c) / w)); }
// Spectrum of a pulse wave of the given duty cycle.
double pulse(int k, double duty) { return std::fabs(std::sin(kPi * k * duty)) / k; }

constexpr int kLow = 200;  // period of 110.25 Hz (about A2): basses, guitar chords
constexpr int kMid = 168;  // period of 131.25 Hz (about C3): strings, pads, cello
constexpr int kHigh = 84;  // period of 262.5 Hz (about C4): leads, winds

// Sets the two playback fields that vary by instrument. Releases run from 2 ticks for the palm
// mute to 16 for the rain; basses, tuba, accordion, rhythm guitars and the pluck synth pass 0 for
// nna, and the rest keep 2.
Instrument sustained(Instrument ins, int release, int nna = 2) {
  ins.releaseTicks = release;
  ins.newNoteAction = nna;
  return ins;
}
}  // namespace

Instrument bassFinger() {
  ToneSpec s;
  s.period = kLow;
  s.cycles = 20;
  s.pre = 0.7;
  s.maxHarmonic = 40;
  // High harmonics die faster, as on a plucked string: after half a second the first is down to
  // e^-1, about 37 percent, and the tenth to e^-3.7, about 2.5 percent.
  s.amp = [](int k, double hz, double t) {
    return std::pow(k, -1.1) * (k == 1 ? 1.3 : 1.0) * std::exp(-t * (1.4 + 0.6 * k)) * lp2(hz, 1700);
  };
  s.env = [](double t) { return attackRamp(t, 0.004); };
  s.seed = 0xB1;
  return sustained(loopedTone("finger bass", s), 4, 0);
}

Instrument bassSynth() {
  ToneSpec s;
  s.period = kLow;
  s.cycles = 100;
  // Voice numbers count against cycles, so 101 to 100 is 1 percent sharp, about 17 cents. Whole
  // numbers let both voices finish a full turn in the same stretch, which a seamless loop needs.
  s.voices = {{100, 1.0}, {101, 0.6}};
  s.pre = 0.3;
  s.maxHarmonic = 60;
  s.amp = [](int k, double hz, double t) {
    // The cutoff falls from 2950 Hz toward 350 and passes about 1306 Hz after 70 ms. The bump sits
    // on fc and narrows with it, so the resonance sweeps along.
    double fc = 350 + 2600 * std::exp(-t / 0.07);
    return (1.0 / k) * (lp2(hz, fc) + 0.8 * bump(hz, fc, fc * 0.25));
  };
  s.env = [](double t) { return attackRamp(t, 0.003); };
  s.drive = 1.6;
  s.seed = 0xB2;
  return sustained(loopedTone("synth bass", s), 3, 0);
}

Instrument bassPick() {
  ToneSpec s;
  s.period = kLow;
  s.cycles = 40;
  s.pre = 0.5;
  s.maxHarmonic = 50;
  s.amp = [](int k, double hz, double t) {
    return std::pow(k, -0.9) * std::exp(-t * (1.0 + 0.35 * k)) * lp2(hz, 2500);
  };
  s.env = [](double t) { return attackRamp(t, 0.002); };
  s.drive = 2.2;
  s.seed = 0xB3;
  return sustained(loopedTone("pick bass", s), 3, 0);
}

Instrument tuba() {
  ToneSpec s;
  s.period = kLow;
  s.cycles = 40;
  s.pre = 0.15;
  s.maxHarmonic = 30;
  s.amp = [](int k, double hz, double t) {
    // As b climbs from 0.4 to 1 in 50 ms, the falloff constant grows from 3.1 to 5.5 harmonics, so
    // the note opens up after a dull start.
    double b = 0.4 + 0.6 * attackRamp(t, 0.05);
    return std::exp(-(k - 1) / (1.5 + 4 * b)) * (1 + 0.8 * bump(hz, 450, 250));
  };
  s.env = [](double t) { return attackRamp(t, 0.025) * (1 + 0.15 * decay(t - 0.025, 0.04)); };
  s.noise = 0.01;
  s.noiseHz = 800;
  s.seed = 0xB4;
  return sustained(loopedTone("tuba", s), 3, 0);
}

Instrument pizzicato() {
  std::vector<Partial> p;
  for (int k = 1; k <= 20; ++k) {
    double hz = 130.81 * k;
    // The decay time shrinks from 0.33 s for the first partial to about 0.06 s for the twentieth,
    // leaving a nearly pure tone at the end of the pluck.
    p.push_back({static_cast<double>(k), (1.0 / k) * (0.6 + bump(hz, 500, 250) + 0.5 * bump(hz, 1300, 500)),
                 0.45 / (1 + 0.35 * k)});
  }
  return ringingTone("pizzicato", 130.81, p, 0.9, 0, 0xB5);
}

Instrument strings() {
  ToneSpec s;
  s.period = kMid;
  s.cycles = 150;
  // One voice in tune, one slightly sharp and one equally flat give a section's slow beating
  // without pulling the average pitch.
  s.voices = {{150, 1.0}, {151, 0.8}, {149, 0.8}};
  s.pre = 0.3;
  s.maxHarmonic = 60;
  s.amp = [](int k, double hz, double) {
    return (1.0 / k) * lp2(hz, 3200) * (1 + 0.5 * bump(hz, 450, 200) + 0.4 * bump(hz, 1400, 500));
  };
  s.env = [](double t) { return attackRamp(t, 0.28); };
  s.noise = 0.004;
  s.noiseHz = 3000;
  s.seed = 0xC1;
  return sustained(loopedTone("strings", s), 10);
}

Instrument cello() {
  ToneSpec s;
  s.period = kMid;
  s.cycles = 60;
  s.pre = 0.2;
  s.maxHarmonic = 60;
  s.amp = [](int k, double hz, double) {
    // The bumps stand at fixed frequencies, like the resonances of a wooden body, and the 0.5
    // floor keeps harmonics between them from vanishing.
    double body = 0.5 + bump(hz, 280, 90) + 0.8 * bump(hz, 560, 150) + 0.6 * bump(hz, 1150, 300) +
                  0.3 * bump(hz, 2800, 700);
    return (1.0 / k) * body * lp2(hz, 4000);
  };
  s.env = [](double t) { return attackRamp(t, 0.09) * (1 + 0.2 * decay(t - 0.09, 0.06)); };
  s.noise = 0.02;
  s.noiseHz = 2500;
  s.seed = 0xC2;
  Instrument ins = sustained(loopedTone("cello", s), 8);
  ins.vibSpeed = 10;
  ins.vibDepth = 5;
  ins.vibSweep = 30;
  return ins;
}

Instrument brass() {
  ToneSpec s;
  s.period = kHigh;
  s.cycles = 120;
  s.voices = {{120, 1.0}, {121, 0.7}};
  s.pre = 0.15;
  s.maxHarmonic = 36;
  s.amp = [](int k, double hz, double t) {
    double b = 0.25 + 0.75 * attackRamp(t, 0.07);
    // The falloff constant goes from 3.75 to 10.5 harmonics over 70 ms, so brightness arrives
    // later than loudness, which is full after 30 ms.
    return std::pow(k, -0.8) * std::exp(-(k - 1) / (1.5 + 9 * b)) * (1 + 0.6 * bump(hz, 1200, 500));
  };
  s.env = [](double t) { return attackRamp(t, 0.03) * (1 + 0.25 * decay(t - 0.03, 0.05)); };
  s.drive = 1.3;
  s.seed = 0xC3;
  return sustained(loopedTone("brass", s), 6);
}

Instrument clarinet() {
  ToneSpec s;
  s.period = kHigh;
  s.cycles = 60;
  s.pre = 0.1;
  s.maxHarmonic = 30;
  // Even harmonics are nearly absent, as in a pipe closed at one end: before the low-pass, the
  // second has 0.06 and the third 0.33.
  s.amp = [](int k, double hz, double) { return (k % 2 ? 1.0 : 0.12) / k * lp2(hz, 3000); };
  s.env = [](double t) { return attackRamp(t, 0.035); };
  s.noise = 0.015;
  s.noiseHz = 2000;
  s.noiseQ = 0.6;
  s.seed = 0xC4;
  return sustained(loopedTone("clarinet", s), 4);
}

Instrument accordion() {
  ToneSpec s;
  s.period = kHigh;
  s.cycles = 170;
  s.voices = {{170, 1.0}, {171, 0.9}};  // two reeds a little apart: musette
  s.pre = 0.06;
  s.maxHarmonic = 40;
  s.amp = [](int k, double hz, double) { return pulse(k, 0.28) * lp2(hz, 5000); };
  s.env = [](double t) { return attackRamp(t, 0.02); };
  s.seed = 0xC5;
  return sustained(loopedTone("accordion", s), 3, 0);
}

Instrument flute() {
  ToneSpec s;
  s.period = kHigh;
  s.cycles = 60;
  s.pre = 0.15;
  // The table in amp has entries for 0 to 5 only, so a higher limit here would need a longer
  // table.
  s.maxHarmonic = 5;
  s.amp = [](int k, double, double) {
    static const double a[6] = {0, 1.0, 0.3, 0.12, 0.05, 0.02};
    return a[k];
  };
  s.env = [](double t) { return attackRamp(t, 0.06); };
  s.noise = 0.05;
  s.noiseHz = 2200;
  s.noiseQ = 0.5;
  s.seed = 0xC6;
  return sustained(loopedTone("flute", s), 6);
}

Instrument choir() {
  ToneSpec s;
  s.period = kMid;
  s.cycles = 150;
  s.voices = {{150, 1.0}, {151, 0.8}, {149, 0.8}};
  s.pre = 0.3;
  s.maxHarmonic = 60;
  s.amp = [](int k, double hz, double) {
    double vowel = bump(hz, 800, 110) + 0.7 * bump(hz, 1150, 130) + 0.25 * bump(hz, 2900, 250) + 0.05;
    return std::pow(k, -0.7) * vowel * lp2(hz, 4000);
  };
  s.env = [](double t) { return attackRamp(t, 0.3); };
  s.noise = 0.006;
  s.noiseHz = 1000;
  s.seed = 0xC7;
  return sustained(loopedTone("choir", s), 12);
}

Instrument epiano() {
  std::vector<Partial> p = {
      {1, 1.0, 1.6}, {2, 0.35, 0.7}, {3, 0.12, 0.35}, {4, 0.06, 0.25}, {7.0, 0.2, 0.05}, {10.0, 0.06, 0.03}};
  return ringingTone("electric piano", 220.0, p, 2.6, 0.0015, 0xD1);
}

Instrument piano() {
  std::vector<Partial> p;
  for (int k = 1; k <= 18; ++k)
    p.push_back({k * std::sqrt(1 + 0.0004 * k * k), (1.0 / k) * std::exp(-k / 7.0), 1.8 / (1 + 0.4 * k)});
  return ringingTone("piano", 220.0, p, 2.6, 0.0012, 0xD2);
}

Instrument bell() {
  // The ratios 2.76, 5.40 and 8.93 are those of a struck metal bar; the 2.0 adds an octave that
  // steadies the pitch.
  std::vector<Partial> p = {{1, 1.0, 1.4}, {2.0, 0.3, 0.8}, {2.76, 0.5, 0.6}, {5.40, 0.25, 0.3}, {8.93, 0.12, 0.15}};
  return ringingTone("bell", 523.25, p, 1.8, 0, 0xD3);
}

Instrument guitarPower() {
  // Root, fifth and octave, doubled by a second guitar a little sharp, all
  // through one distortion: the intermodulation is the sound.
  ToneSpec s;
  s.period = kLow;
  s.cycles = 120;
  // Against 120, 180 is the fifth and 240 the octave; 121 and 181 are the second guitar's root and
  // fifth.
  s.voices = {{120, 1.0}, {121, 0.8}, {180, 0.8}, {181, 0.6}, {240, 0.4}};
  s.pre = 0.05;
  s.maxHarmonic = 40;
  s.topHz = 6000;
  s.amp = [](int k, double hz, double) { return (1.0 / k) * lp2(hz, 3000); };
  s.env = [](double t) { return attackRamp(t, 0.004); };
  s.drive = 6;
  s.postLowpass = 4200;
  s.seed = 0xE1;
  return sustained(loopedTone("power chord", s), 4, 0);
}

Instrument guitarMute() {
  ToneSpec s;
  s.period = kLow;
  s.cycles = 120;
  s.voices = {{120, 1.0}, {121, 0.8}, {180, 0.8}, {181, 0.6}};
  s.pre = 0.35;
  s.maxHarmonic = 30;
  s.topHz = 4000;
  s.amp = [](int k, double hz, double t) { return (1.0 / k) * lp2(hz, 900 + 1500 * std::exp(-t / 0.05)); };
  // The level drops quickly to a floor of 12 percent instead of silence, while the cutoff in amp
  // closes from 2400 Hz toward 900.
  s.env = [](double t) { return attackRamp(t, 0.003) * (0.12 + 0.88 * std::exp(-t / 0.09)); };
  s.drive = 5;
  s.postLowpass = 2600;
  s.seed = 0xE2;
  return sustained(loopedTone("palm mute", s), 2, 0);
}

Instrument guitarLead() {
  ToneSpec s;
  s.period = kHigh;
  s.cycles = 120;
  s.voices = {{120, 1.0}, {121, 0.5}};
  s.pre = 0.05;
  s.maxHarmonic = 30;
  s.amp = [](int k, double hz, double) { return (1.0 / k) * lp2(hz, 2500); };
  s.env = [](double t) { return attackRamp(t, 0.005); };
  s.drive = 5;
  s.postLowpass = 4500;
  s.seed = 0xE3;
  return sustained(loopedTone("lead guitar", s), 5);
}

Instrument arpSynth() {
  ToneSpec s;
  s.period = kHigh;
  s.cycles = 100;
  s.voices = {{100, 1.0}, {101, 0.5}};
  s.pre = 0.5;
  s.maxHarmonic = 36;
  // A quarter-width pulse has no fourth, eighth or twelfth harmonic. The falling cutoff, from 5000
  // Hz toward 500, makes the pluck.
  s.amp = [](int k, double hz, double t) { return pulse(k, 0.25) * lp2(hz, 500 + 4500 * std::exp(-t / 0.1)); };
  s.env = [](double t) { return attackRamp(t, 0.002) * (0.25 + 0.75 * std::exp(-t / 0.18)); };
  s.seed = 0xE4;
  return sustained(loopedTone("pluck synth", s), 3, 0);
}

Instrument padSynth() {
  ToneSpec s;
  s.period = kMid;
  s.cycles = 150;
  s.voices = {{150, 1.0}, {151, 0.8}, {149, 0.8}, {300, 0.3}};
  s.pre = 0.4;
  s.maxHarmonic = 40;
  s.amp = [](int k, double hz, double) { return (1.0 / k) * lp2(hz, 1600); };
  s.env = [](double t) { return attackRamp(t, 0.38); };
  s.seed = 0xE5;
  return sustained(loopedTone("synth pad", s), 14);
}

Instrument leadSynth() {
  ToneSpec s;
  s.period = kHigh;
  s.cycles = 120;
  s.voices = {{120, 1.0}, {121, 0.8}};
  s.pre = 0.05;
  s.maxHarmonic = 36;
  // Even harmonics at half strength place the tone between a square wave, which has none, and a
  // sawtooth.
  s.amp = [](int k, double hz, double) { return (k % 2 ? 1.0 : 0.5) / k * lp2(hz, 3500); };
  s.env = [](double t) { return attackRamp(t, 0.008); };
  s.drive = 1.4;
  s.seed = 0xE6;
  return sustained(loopedTone("synth lead", s), 5);
}

Instrument rain() {
  // Two seconds of rain: soft hiss plus scattered drops, wrapped round the
  // loop so that it repeats seamlessly.
  const int L = samplesFor(2.0, kRate);
  Rng rng(0x4A1);
  Buf white(L), hiss(L, 0.0);
  for (double& v : white) v = rng.sym();
  Svf f;
  f.set(2600, 0.4, kRate);
  // The filter keeps its state from one pass to the next and each pass overwrites hiss. By the
  // last pass it starts as if the loop had just ended, so the seam has no jump; a single pass
  // would start from silence.
  for (int pass = 0; pass < 3; ++pass)
    for (int i = 0; i < L; ++i) hiss[i] = f.tick(white[i]).bp * 0.5;
  // The extra 50 ms holds the tails of drops that start near the end. Even the longest, with a
  // time constant of 7 ms, has faded below a thousandth by then.
  Buf drops(L + samplesFor(0.05, kRate), 0.0);
  for (int d = 0; d < 260; ++d)
    addPartial(drops, kRate, rng.below(L), rng.range(1800, 6500), rng.range(0.05, 0.3),
               rng.range(0.002, 0.007), 0);
  // Tails past L fold back onto the beginning, where they are heard when the loop repeats.
  for (size_t i = 0; i < drops.size(); ++i) hiss[i % L] += drops[i];
  // Levelling waits until hiss and drops are summed, since overlapping drops could push the total
  // past full scale and toPcm16 would clip it.
  normalize(hiss, 0.9);
  Instrument ins;
  ins.name = "rain";
  ins.pcm = toPcm16(hiss);
  ins.middleC = static_cast<uint32_t>(kRate);
  ins.loopStart = 0;
  ins.loopEnd = L;
  return sustained(ins, 16);
}

}  // namespace gen::music::inst
