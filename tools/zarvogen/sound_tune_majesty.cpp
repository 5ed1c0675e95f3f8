// "majesty": a proud anthem in D major at 110 beats a minute. Timpani and
// strings open; brass carries the tune over a marching beat; a choir bridge;
// then the tune again with a second brass voice. Loops back past the intro.
#include <map>

#include "sound_compose.h"
#include "sound_tunes.h"
#include "synth_instruments.h"

namespace gen::music {

namespace {
// Must run in the order of song.instruments: kBrass is 8 and inst::brass() is the eighth entry.
// kTom has no channel of its own and is played on cTimp.
enum Inst { kKick = 1, kSnare, kHat, kCrash, kTimp, kBass, kStrings, kBrass, kBell, kTom, kChoir };
enum Ch { cKick, cSnare, cHat, cCym, cTimp, cBass, cPad0, cPad1, cPad2, cLead, cLead2, cBell, cChannels };
constexpr int kBar = 16;
}  // namespace

Song majesty() {
  Song song;
  song.title = "Majesty";
  song.speed = 6;
  song.tempo = 110;
  song.instruments = {inst::kick(0), inst::snare(0), inst::hat(false), inst::crash(),
                      inst::timpani(), inst::bassFinger(), inst::strings(), inst::brass(),
                      inst::bell(), inst::tom(), inst::choir()};
  song.pan = {32, 30, 40, 26, 34, 32, 14, 32, 50, 36, 22, 46};

  struct Section {
    const char* chords;
    char kind;  // i intro, a tune, b second theme, c bridge
    const char* form;
  };
  const Section sections[] = {
      {"D G Bm A", 'i', ""},
      {"D A Bm G D A G A", 'a', "ABAC"},
      {"G A F#m Bm Em A D A", 'b', "DEDF"},
      {"D A Bm G D A G A", 'a', "ABAC"},
      {"Bm G D A Bm G Em A", 'c', ""},
      {"G A F#m Bm Em A D A", 'b', "DEDF"},
      {"D A Bm G D A G A", 'a', "ABAC"},
  };
  // Seven sections give 4 + 6 x 8 = 52 bars; a pattern is four bars, so this fills 13 patterns.
  // Adding a section of, say, six bars would make Score throw.
  int bars = 0;
  for (const Section& s : sections) bars += static_cast<int>(progression(s.chords).size());
  Score score(&song.instruments, cChannels, bars * kBar);
  synth::Rng rng(0x3A7E57);
  const Key key{2, false};

  MelodyStyle tune;
  tune.rhythms = {{{0, 6}, {6, 2}, {8, 4}, {12, 4}},
                  {{0, 4}, {4, 4}, {8, 8}},
                  {{0, 8}, {8, 4}, {12, 2}, {14, 2}},
                  {{0, 4}, {4, 2}, {6, 2}, {8, 4}, {12, 4}},
                  {{0, 12}, {12, 4}}};
  tune.cadences = {{{0, 4}, {4, 4}, {8, 8}}, {{0, 8}, {8, 8}}, {{0, 6}, {6, 2}, {8, 8}}};
  tune.lo = 62;
  tune.hi = 79;
  tune.vol = 54;
  // The two themes are composed once and come back the same.
  std::map<char, std::vector<Ev>> themes;
  int last = -1;

  const std::vector<BassStep> march = {{0, 2, 'R', 50}, {2, 2, 'R', 40}, {4, 2, 'O', 46}, {6, 2, 'R', 40},
                                       {8, 2, 'R', 48}, {10, 2, 'R', 40}, {12, 2, '5', 46}, {14, 2, 'A', 42}};
  const std::vector<BassStep> longNotes = {{0, 8, 'R', 48}, {8, 6, '5', 42}, {14, 2, 'A', 38}};
  const std::vector<DrumLine> beat = {{cKick, kKick, 60, "X.....x.X.......", 62},
                                      {cSnare, kSnare, 60, "....X.......X...", 54},
                                      {cHat, kHat, 60, "X.x.X.x.X.x.X.x.", 30}};
  const std::vector<DrumLine> halfTime = {{cKick, kKick, 60, "X.........x.....", 58},
                                          {cSnare, kSnare, 60, "........X.......", 50},
                                          {cHat, kHat, 60, "x...x...x...x...", 24}};
  const std::vector<DrumLine> fill = {{cKick, kKick, 60, "X.....x.X.......", 62},
                                      {cSnare, kSnare, 60, "....X...x.x.XxXX", 54}};

  int bar0 = 0;
  std::vector<int> pad;
  for (const Section& s : sections) {
    std::vector<Chord> ch = progression(s.chords);
    const int n = static_cast<int>(ch.size());
    const int row0 = bar0 * kBar;
    // Strings (the choir in the bridge) hold each chord for the bar.
    for (int b = 0; b < n; ++b) {
      // Holds the previous bar's voicing, saved before pad changes. It is empty in a section's
      // first bar, where the pad may be switching between strings and choir.
      std::vector<int> before = b == 0 ? std::vector<int>{} : pad;
      pad = voicing(ch[b], 3, 54, 71, pad);
      holdChord(score, cPad0, row0 + b * kBar, kBar, pad, before, s.kind == 'c' ? kChoir : kStrings,
                s.kind == 'i' ? 30 : 34);
    }
    if (s.kind == 'i') {
      // Two strokes a bar, root then fifth. The roll below overwrites those of the last bar,
      // because Score::play replaces the note a cell holds, so it has to come after this loop.
      for (int b = 0; b < n; ++b) {
        int root = rootIn(ch[b], 38);
        score.play(cTimp, row0 + b * kBar, 8, root, kTimp, 56);
        // Five semitones below the root is the chord's fifth, the same note as seven above but an
        // octave lower. D at 38 gives 33; a result below 33 is moved up the octave.
        score.play(cTimp, row0 + b * kBar + 8, 8, root - 5 < 33 ? root + 7 : root - 5, kTimp, 44);
      }
      // Timpani roll into the tune.
      for (int r = 0; r < kBar; ++r)
        score.play(cTimp, row0 + (n - 1) * kBar + r, 1, 45, kTimp, 20 + r * 2, false);
      put(score, cBell, kBell, arpeggio(ch, kBar, 2, {0, 1, 2, 3, 2, 1, 2, 3}, 74, 88, 26));
      score.play(cCym, row0, 16, 60, kCrash, 40, false);
    } else {
      // Drums, with a fill closing every four bars.
      for (int b = 0; b < n; ++b) {
        int row = row0 + b * kBar;
        bool last4 = b % 4 == 3;
        if (s.kind == 'c')
          drumBar(score, row, kBar, halfTime, rng);
        else
          drumBar(score, row, kBar, last4 ? fill : beat, rng);
        // In an eight-bar section the crash falls on bars 0 and 4, at 50 and then 38.
        if (b % 4 == 0) score.play(cCym, row, 16, 60, kCrash, b == 0 ? 50 : 38, false);
        // Four falling toms on rows 8, 10, 12 and 14. The bridge is left out; it keeps its
        // half-time beat and has timpani on the same channel.
        if (last4 && s.kind != 'c') {
          const int toms[4] = {64, 60, 57, 53};
          for (int i = 0; i < 4; ++i) score.play(cTimp, row + 8 + 2 * i, 2, toms[i], kTom, 44, false);
        }
        if (s.kind == 'c' && b % 2 == 0) score.play(cTimp, row, 8, rootIn(ch[b], 38), kTimp, 44);
      }
      put(score, cBass, kBass, bassLine(ch, s.kind == 'c' ? longNotes : march, kBar, 38), row0);
    }
    if (s.kind == 'a' || s.kind == 'b') {
      char theme = s.kind;
      // Chords and form are used only at a theme's first section; later sections of that kind
      // replay the stored events, so their chords must match.
      if (!themes.count(theme)) themes[theme] = melody(rng, key, ch, tune, s.form, last);
      const std::vector<Ev>& t = themes[theme];
      put(score, cLead, kBrass, t, row0);
      // Sections start at bars 4 'a', 12 'b', 20 'a', 28 'c', 36 'b' and 44 'a', so the harmony
      // begins with the second 'a'. The 20 must be changed by hand if sections before it are added
      // or resized.
      bool second = bar0 >= 20;  // the second time round: a harmony and bells
      if (second) {
        put(score, cLead2, kBrass, harmonize(t, key, ch, kBar, -2, 10), row0);
        put(score, cBell, kBell, arpeggio(ch, kBar, 4, {0, 1, 2, 1}, 74, 88, 22), row0);
      }
    }
    if (s.kind == 'c') {
      // Bridge: the brass calls in long notes over the choir.
      MelodyStyle calls = tune;
      calls.rhythms = {{{0, 12}, {12, 4}}, {{0, 8}, {8, 8}}, {{0, 16}}};
      calls.lo = 57;
      calls.hi = 74;
      calls.vol = 46;
      // The calls use cLead2 and are not stored, since the bridge comes once; cLead gets no new
      // notes in it.
      put(score, cLead2, kBrass, melody(rng, key, ch, calls, "ABAB", last), row0);
    }
    bar0 += n;
  }
  // Row 64 is bar 4, where the first 'a' section begins.
  return score.toSong(song, kRowsPerPattern);
}

}  // namespace gen::music
