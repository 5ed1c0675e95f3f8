// Drum and percussion samples.
#include <cmath>
#include <tuple>

#include "synth_instruments.h"
#include "synth_tone.h"

namespace gen::music::inst {

using namespace synth;

namespace {
constexpr double R = kRate;
// The length given here is a hard limit: the add helpers stop at the end of the buffer even if a
// sound is still ringing.
Buf blank(double seconds) { return Buf(samplesFor(seconds, R), 0.0); }

// Metallic shimmer: many inharmonic partials in a band, for cymbals.
void addShimmer(Buf& b, Rng& rng, int count, double lo, double hi, double amp, double tauLo,
                double tauHi) {
  // Random start phases keep the partials from all rising together at sample 0, as they would with
  // the default phase of 0.
  for (int i = 0; i < count; ++i)
    addPartial(b, R, 0, rng.range(lo, hi), amp * rng.range(0.4, 1.0), rng.range(tauLo, tauHi),
               rng.range(0, kTwoPi));
}
}  // namespace

Instrument kick(int style) {
  // Adding the style to the seed gives each variant its own noise, yet the same noise on every
  // run.
  Rng rng(0xD0 + style);
  Buf b;
  switch (style) {
    case 0:  // punchy: a fast pitch drop and a beater click
      b = blank(0.42);
      // After 28 ms the pitch has covered all but 1/e of its drop: 52 + 113 / e is about 94 Hz.
      // The second thump sweeps higher and dies in 30 ms, so it colours only the start.
      addThump(b, R, 0, 165, 52, 0.028, 1.0, 0.17);
      addThump(b, R, 0, 330, 100, 0.012, 0.25, 0.03);
      addNoise(b, rng, R, 0, Band::High, 1800, 0.7, 0.45, 0.0025);
      // Saturating after the mix squeezes thumps and click together; done on each layer alone, the
      // sum could still overshoot.
      saturate(b, 1.8);
      break;
    case 1:  // deep and long, for the electronic tracks
      b = blank(0.75);
      addThump(b, R, 0, 140, 46, 0.045, 1.0, 0.36);
      addNoise(b, rng, R, 0, Band::Pass, 3000, 1.0, 0.3, 0.0015);
      saturate(b, 1.4);
      break;
    default:  // soft and round
      b = blank(0.36);
      addThump(b, R, 0, 115, 58, 0.022, 1.0, 0.14);
      addNoise(b, rng, R, 0, Band::Low, 900, 0.7, 0.2, 0.004);
      break;
  }
  return drum("kick", b);
}

Instrument snare(int style) {
  Rng rng(0x5E + style);
  Buf b;
  switch (style) {
    case 0:  // rock: fat body, bright rattle
      b = blank(0.42);
      // The two body partials stand at a ratio of about 1.77, not a whole number, so they read as
      // a drum head and not as a note.
      addPartial(b, R, 0, 188, 0.9, 0.06);
      addPartial(b, R, 0, 332, 0.5, 0.035);
      addNoise(b, rng, R, 0, Band::High, 1600, 0.7, 0.95, 0.11);
      addNoise(b, rng, R, 0, Band::Pass, 4200, 0.9, 0.6, 0.07);
      saturate(b, 1.7);
      break;
    case 1:  // tight and short
      b = blank(0.26);
      addPartial(b, R, 0, 235, 0.7, 0.035);
      addNoise(b, rng, R, 0, Band::High, 2200, 0.7, 0.9, 0.055);
      addNoise(b, rng, R, 0, Band::Pass, 5500, 1.0, 0.4, 0.04);
      saturate(b, 1.4);
      break;
    default:  // brush: a soft swish
      b = blank(0.34);
      addNoise(b, rng, R, 0, Band::Pass, 3200, 0.5, 1.0, 0.1, 0.012);
      addNoise(b, rng, R, 0, Band::High, 6000, 0.7, 0.3, 0.05, 0.005);
      addPartial(b, R, 0, 200, 0.15, 0.03);
      break;
  }
  return drum("snare", b);
}

Instrument clap() {
  Rng rng(0xC1A);
  Buf b = blank(0.34);
  // Three 4 ms bursts at 0, 11 and 21 ms imitate hands that do not quite meet, and the longer tail
  // starts at 30 ms. At 22050 Hz the bursts begin at samples 0, 243 and 463. They share one rng,
  // so no burst repeats another's noise.
  for (double t : {0.0, 0.011, 0.021})
    addNoise(b, rng, R, samplesFor(t, R), Band::Pass, 1250, 1.3, 0.8, 0.004);
  addNoise(b, rng, R, samplesFor(0.03, R), Band::Pass, 1200, 1.1, 0.8, 0.07);
  addNoise(b, rng, R, samplesFor(0.03, R), Band::High, 3000, 0.7, 0.2, 0.05);
  return drum("clap", b);
}

Instrument hat(bool open) {
  Rng rng(open ? 0x0A7 : 0xC7);
  // Buffer and decay time belong together. The open hat lasts 3 time constants and ends at about 5
  // percent of its level, the closed one about 4.5 and ends near 1 percent; a longer tau needs a
  // longer buffer.
  Buf b = blank(open ? 0.6 : 0.1);
  double tau = open ? 0.2 : 0.022;
  addNoise(b, rng, R, 0, Band::High, 6800, 0.8, 0.9, tau);
  addNoise(b, rng, R, 0, Band::Pass, 9000, 1.2, 0.4, tau * 0.8);
  for (double f : {6150.0, 7520.0, 8830.0, 10100.0}) addPartial(b, R, 0, f, 0.12, tau * 0.9);
  return drum(open ? "open hat" : "closed hat", b);
}

Instrument crash() {
  Rng rng(0xC4A);
  Buf b = blank(1.8);
  addNoise(b, rng, R, 0, Band::High, 3600, 0.7, 0.8, 0.55, 0.002);
  addNoise(b, rng, R, 0, Band::Pass, 6500, 0.8, 0.5, 0.3);
  addShimmer(b, rng, 40, 3000, 9800, 0.06, 0.3, 0.8);
  addNoise(b, rng, R, 0, Band::Pass, 1200, 0.8, 0.3, 0.03);
  saturate(b, 1.2);
  return drum("crash", b);
}

Instrument ride() {
  Rng rng(0x21D);
  Buf b = blank(1.2);
  addShimmer(b, rng, 30, 3200, 7800, 0.07, 0.4, 0.9);
  // These two fixed partials, almost an octave apart, give the stick's ping a clear pitch above
  // the random shimmer.
  addPartial(b, R, 0, 2480, 0.3, 0.45);
  addPartial(b, R, 0, 4950, 0.2, 0.3);
  addNoise(b, rng, R, 0, Band::High, 5200, 0.7, 0.5, 0.05);
  addNoise(b, rng, R, 0, Band::High, 6000, 0.7, 0.15, 0.4);
  return drum("ride", b);
}

Instrument tom() {
  // Sounds C3 at middle C; the songs tune it with the note.
  Rng rng(0x707);
  Buf b = blank(0.6);
  // The sweep settles at 130.8 Hz, which is the C3 the tuning relies on; changing f1 would put the
  // songs' tom notes out of tune.
  addThump(b, R, 0, 190, 130.8, 0.03, 1.0, 0.22);
  addThump(b, R, 0, 300, 212, 0.03, 0.2, 0.08);
  addNoise(b, rng, R, 0, Band::Pass, 600, 1.0, 0.4, 0.01);
  saturate(b, 1.3);
  return drum("tom", b);
}

Instrument timpani() {
  // A kettle drum sounding G2: modes of a membrane, a soft mallet.
  Rng rng(0x71A);
  const double f = 98.0;
  Buf b = blank(1.5);
  // The modes lie at about 98, 147, 171, 196 and 239 Hz. The lowest rings longest, so the tone
  // settles onto the G.
  for (auto [ratio, amp, tau] : {std::tuple{1.0, 1.0, 0.7}, std::tuple{1.504, 0.5, 0.5},
                                 std::tuple{1.742, 0.25, 0.35}, std::tuple{2.0, 0.3, 0.4},
                                 std::tuple{2.44, 0.15, 0.25}})
    addPartial(b, R, 0, f * ratio, amp, tau);
  addThump(b, R, 0, 150, f, 0.02, 0.5, 0.1);
  addNoise(b, rng, R, 0, Band::Low, 700, 0.7, 0.3, 0.012);
  Instrument ins = drum("timpani", b);
  ins.middleC = middleCFor(f);  // tuned: notes sound at their pitch
  return ins;
}

Instrument shaker() {
  Rng rng(0x5AA);
  Buf b = blank(0.14);
  addNoise(b, rng, R, 0, Band::High, 5200, 0.8, 1.0, 0.03, 0.018);
  return drum("shaker", b);
}

Instrument rim() {
  Rng rng(0x121);
  Buf b = blank(0.1);
  addPartial(b, R, 0, 1720, 0.8, 0.012);
  // The lower partial outlasts the click above it, 18 ms against 12 ms, which leaves a short woody
  // tone.
  addPartial(b, R, 0, 520, 0.5, 0.018);
  addNoise(b, rng, R, 0, Band::Pass, 3200, 1.0, 0.7, 0.003);
  return drum("rim", b);
}

}  // namespace gen::music::inst
