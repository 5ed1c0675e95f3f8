// "humppa": the shop's own tune, a fast oom-pah polka in F major, two beats
// to the bar at 150 beats a minute. Tuba on the beats, accordion chords on
// the off-beats, a clarinet tune, and a trio in B flat.
#include <map>

#include "sound_compose.h"
#include "sound_tunes.h"
#include "synth_instruments.h"

namespace gen::music {

namespace {
// Numbered to match the order of song.instruments below, with 1 for the first entry; a new
// instrument has to go into both in the same place.
enum Inst { kKick = 1, kSnare, kCrash, kTuba, kAccordion, kClarinet, kHat };
// The three cBox channels must stay next to each other, since the chord loop reaches them as cBox0
// + v.
enum Ch { cKick, cSnare, cCym, cTuba, cBox0, cBox1, cBox2, cTune, cTune2, cHat, cChannels };
constexpr int kBar = 8;  // 2/4 in sixteenths
}  // namespace

Song humppa() {
  Song song;
  song.title = "Humppa";
  // Speed 4 at tempo 100 is 40 ticks, so 10 rows, a second; with four rows to a beat that is the
  // 150 beats a minute.
  song.speed = 4;
  song.tempo = 100;
  song.mixVolume = 66;
  song.instruments = {inst::kick(2), inst::snare(1), inst::crash(), inst::tuba(), inst::accordion(),
                      inst::clarinet(), inst::hat(false)};
  song.pan = {32, 30, 26, 32, 20, 24, 28, 40, 46, 36};

  const char* const kA = "F F C7 C7 C7 C7 F F F F7 Bb Bb F C7 F F";
  const char* const kTrio = "Bb Bb F7 F7 F7 F7 Bb Bb Bb Bb7 Eb Eb Bb F7 Bb F7";
  struct Section {
    const char* chords;
    char kind;  // i intro vamp, a tune, t trio
    bool doubled;
  };
  const Section sections[] = {
      {"F C7 F C7 F C7 F C7", 'i', false}, {kA, 'a', false},    {kA, 'a', true},
      {kTrio, 't', false},                 {kTrio, 't', true},  {kA, 'a', true},
  };
  // 8 + 5 x 16 = 88 bars of 8 rows make 704 rows, 11 whole patterns. A pattern holds eight bars
  // here, so the total must stay a multiple of eight.
  int bars = 0;
  for (const Section& s : sections) bars += static_cast<int>(progression(s.chords).size());
  Score score(&song.instruments, cChannels, bars * kBar);
  synth::Rng rng(0x4B77A);
  // Tonics count semitones up from C: 5 is F, 10 is B flat.
  const Key home{5, false}, trio{10, false};

  MelodyStyle tune;
  tune.rowsPerBar = kBar;
  tune.strongEvery = 4;
  tune.rhythms = {{{0, 2}, {2, 2}, {4, 2}, {6, 2}},
                  {{0, 1}, {1, 1}, {2, 2}, {4, 4}},
                  {{0, 4}, {4, 2}, {6, 2}},
                  {{0, 2}, {2, 1}, {3, 1}, {4, 2}, {6, 2}},
                  {{0, 3}, {3, 1}, {4, 4}}};
  tune.cadences = {{{0, 4}, {4, 4}}, {{0, 2}, {2, 2}, {4, 4}}, {{0, 6}}};
  tune.lo = 62;
  tune.hi = 82;
  tune.vol = 52;
  tune.leap = 0.3;
  std::map<char, std::vector<Ev>> themes;
  int last = -1;

  const std::vector<BassStep> oompah = {{0, 2, 'R', 56}, {4, 2, 'L', 50}};
  const std::vector<DrumLine> beat = {{cKick, kKick, 60, "X...X...", 56},
                                      {cSnare, kSnare, 60, "..X...X.", 44},
                                      {cHat, kHat, 60, "..x...x.", 26}};
  const std::vector<DrumLine> fill = {{cKick, kKick, 60, "X...X...", 56},
                                      {cSnare, kSnare, 60, "..X.XxXX", 46}};

  int bar0 = 0;
  std::vector<int> box;
  for (const Section& s : sections) {
    std::vector<Chord> ch = progression(s.chords);
    const int n = static_cast<int>(ch.size());
    const int row0 = bar0 * kBar;
    const Key& key = s.kind == 't' ? trio : home;
    for (int b = 0; b < n; ++b) {
      int row = row0 + b * kBar;
      // The "pah": short accordion chords on the off-beats.
      box = voicing(ch[b], 3, 60, 76, box);
      for (int v = 0; v < 3; ++v) {
        score.play(cBox0 + v, row + 2, 1, box[v], kAccordion, 34);
        score.play(cBox0 + v, row + 6, 1, box[v], kAccordion, 30);
      }
      // The fill has no hat line, so the hat rests in the last bar of a section.
      drumBar(score, row, kBar, b == n - 1 ? fill : beat, rng);
      if (b == 0) score.play(cCym, row, 8, 60, kCrash, 40, false);
    }
    put(score, cTuba, kTuba, bassLine(ch, oompah, kBar, 41), row0);
    if (s.kind == 'i') {
      // The accordion plays the band in, rising through the chords.
      put(score, cTune, kAccordion, arpeggio(ch, kBar, 2, {0, 1, 2, 3}, 62, 77, 40), row0);
    } else {
      char theme = s.kind;
      // The 'a' chords come three times and the trio twice, each with one tune composed at its
      // first section.
      if (!themes.count(theme))
        themes[theme] = melody(rng, key, ch, tune, s.kind == 't' ? "EFEGEFEH" : "ABACABAD", last);
      const std::vector<Ev>& t = themes[theme];
      put(score, cTune, kClarinet, t, row0);
      // Derived from the stored tune, so the second voice follows whatever melody() produced.
      if (s.doubled) put(score, cTune2, kAccordion, harmonize(t, key, ch, kBar, -2, 14), row0);
    }
    bar0 += n;
  }
  // One pattern is exactly the eight-bar intro, so the jump to row 64 lands on the first 'a'
  // section.
  return score.toSong(song, kRowsPerPattern);
}

}  // namespace gen::music
