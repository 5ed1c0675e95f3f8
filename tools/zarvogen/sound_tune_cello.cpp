// "cello": a cello sings in D minor at 84 beats a minute over broken piano
// chords, strings and a brushed groove; pizzicato answers the second time
// round, and a quiet middle part climbs before the tune returns.
#include <map>

#include "sound_compose.h"
#include "sound_tunes.h"
#include "synth_instruments.h"

namespace gen::music {

namespace {
// Counts from 1 because Score looks instruments up at number minus one. The order must match
// song.instruments in cello(): kCello is 8 and inst::cello() is eighth in the list.
enum Inst { kKick = 1, kBrush, kShaker, kRim, kBass, kPiano, kStrings, kCello, kPizz, kRide };
// cChannels comes last so that it equals the number of channels, 12 here, which is also the length
// of song.pan.
enum Ch { cKick, cBrush, cShaker, cRim, cBass, cPiano, cPad0, cPad1, cPad2, cCello, cPizz, cRide, cChannels };
constexpr int kBar = 16;
}  // namespace

Song cello() {
  Song song;
  song.title = "Cello";
  song.speed = 6;
  song.tempo = 84;
  song.mixVolume = 70;
  song.instruments = {inst::kick(2), inst::snare(2), inst::shaker(), inst::rim(), inst::bassFinger(),
                      inst::piano(), inst::strings(), inst::cello(), inst::pizzicato(), inst::ride()};
  song.pan = {32, 28, 44, 20, 32, 40, 16, 32, 48, 28, 52, 38};

  struct Section {
    const char* chords;
    char kind;  // i intro, a tune, b second theme, c quiet middle
    const char* form;
  };
  const Section sections[] = {
      {"Dm Bb Gm A", 'i', ""},
      {"Dm Bb F C Dm Gm A A", 'a', "ABAC"},
      {"Bb C Am Dm Gm C F A", 'b', "DEDF"},
      {"Dm Bb F C Dm Gm A A", 'a', "ABAC"},
      {"Gm Dm Bb F Gm Dm Bb A", 'c', "GHGI"},
      {"Dm Bb F C Dm Gm A A", 'a', "ABAC"},
  };
  // The grid cannot grow, so its length is summed first: 4 + 5 x 8 = 44 bars, or 704 rows and 11
  // patterns. Score rejects a total that is not a multiple of 64 rows, so the bar count must stay
  // divisible by four.
  int bars = 0;
  for (const Section& s : sections) bars += static_cast<int>(progression(s.chords).size());
  Score score(&song.instruments, cChannels, bars * kBar);
  synth::Rng rng(0xCE110);
  const Key key{2, true};

  MelodyStyle sing;
  sing.rhythms = {{{0, 8}, {8, 4}, {12, 4}},
                  {{0, 12}, {12, 2}, {14, 2}},
                  {{0, 4}, {4, 4}, {8, 8}},
                  {{0, 6}, {6, 2}, {8, 8}}};
  sing.cadences = {{{0, 16}}, {{0, 8}, {8, 8}}, {{0, 4}, {4, 12}}};
  sing.lo = 50;
  sing.hi = 70;
  sing.vol = 54;
  sing.leap = 0.2;
  std::map<char, std::vector<Ev>> themes;
  int last = -1;

  const std::vector<BassStep> walk = {{0, 6, 'R', 50}, {6, 2, '5', 38}, {8, 6, 'R', 44}, {14, 2, 'A', 38}};
  const std::vector<DrumLine> groove = {{cKick, kKick, 60, "X.......x.X.....", 58},
                                        {cBrush, kBrush, 60, "..o.X..o..o.X.o.", 46},
                                        {cShaker, kShaker, 60, "xoXoxoXoxoXoxoXo", 26}};
  const std::vector<DrumLine> quiet = {{cShaker, kShaker, 60, "x.o.x.o.x.o.x.o.", 22}};

  int bar0 = 0, aCount = 0;
  std::vector<int> pad;
  for (const Section& s : sections) {
    std::vector<Chord> ch = progression(s.chords);
    const int n = static_cast<int>(ch.size());
    const int row0 = bar0 * kBar;
    for (int b = 0; b < n; ++b) {
      // Copied before pad is overwritten below. A section's first bar passes holdChord no previous
      // chord, while voicing still gets the last section's pad.
      std::vector<int> before = b == 0 ? std::vector<int>{} : pad;
      pad = voicing(ch[b], 3, 53, 69, pad);
      holdChord(score, cPad0, row0 + b * kBar, kBar, pad, before, kStrings, s.kind == 'c' ? 30 : 24);
      int row = row0 + b * kBar;
      if (s.kind == 'a' || s.kind == 'b') {
        drumBar(score, row, kBar, groove, rng);
        if (b % 4 == 3) score.play(cRim, row + 14, 1, 60, kRim, 40, false);
      } else if (s.kind == 'c' && b >= 4) {
        drumBar(score, row, kBar, quiet, rng);
      }
    }
    put(score, cPiano, kPiano, arpeggio(ch, kBar, 2, {0, 1, 2, 3, 4, 3, 2, 1}, 50, 67, s.kind == 'i' ? 34 : 28),
        row0, false);
    if (s.kind != 'i') put(score, cBass, kBass, bassLine(ch, walk, kBar, 38), row0);
    if (s.kind == 'a' || s.kind == 'b') {
      char theme = s.kind;
      // Composed at the first section of a kind and replayed unchanged later, so sections that
      // share a kind must keep the same progression.
      if (!themes.count(theme)) themes[theme] = melody(rng, key, ch, sing, s.form, last);
      const std::vector<Ev>& t = themes[theme];
      put(score, cCello, kCello, t, row0);
      // The count goes up only in 'a' sections and is read before the increment: it is 0 the first
      // time, so the answer starts with the second 'a' section.
      if (s.kind == 'a' && aCount++ > 0) {
        // Pizzicato answers in the gaps, an octave up; the ride keeps time.
        put(score, cPizz, kPizz, arpeggio(ch, kBar, 4, {2, 1, 3, 1}, 62, 76, 34), row0, false);
        drumBar(score, row0, n * kBar, {{cRide, kRide, 60, "x...x...x...x...", 24}}, rng);
      }
    }
    if (s.kind == 'c') {
      // A copy, so the higher range and longer notes do not leak into sing, which the themes are
      // composed with.
      MelodyStyle high = sing;
      high.lo = 57;
      high.hi = 74;
      high.vol = 50;
      high.rhythms = {{{0, 12}, {12, 4}}, {{0, 16}}, {{0, 8}, {8, 8}}};
      put(score, cCello, kCello, melody(rng, key, ch, high, s.form, last), row0);
    }
    bar0 += n;
  }
  // Row 64 is the first bar after the four-bar intro, so the intro is heard once and the loop
  // returns to order 1.
  return score.toSong(song, 4 * kBar);
}

}  // namespace gen::music
