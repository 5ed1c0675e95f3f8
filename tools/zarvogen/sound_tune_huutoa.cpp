// "huutoa": loud and fast guitars in E minor at 160 beats a minute. A
// palm-muted riff over the low E, power-chord choruses with a lead guitar
// and double kick, a solo, and a half-time breakdown.
#include <map>
#include <string>

#include "sound_compose.h"
#include "sound_tunes.h"
#include "synth_instruments.h"

namespace gen::music {

namespace {
// The first value is 1 and the rest follow the order of song.instruments in huutoa(), which Score
// indexes by number minus one.
enum Inst { kKick = 1, kSnare, kHat, kCrash, kTom, kBass, kPower, kMute, kLead, kRide };
// There is no channel for the ride: the chorus beat plays kRide on cHat in place of the hat.
enum Ch { cKick, cSnare, cHat, cCym, cTom, cBass, cRhythm, cLead, cHarm, cChannels };
constexpr int kBar = 16;
constexpr int kLowE = 40;

// A riff bar: 'm' a muted chug on the low E, 'P' the bar's power chord
// (held until the next mark), '-' holds, '.' silence.
void riff(Score& s, int row, const Chord& c, const std::string& bar) {
  // A D chord gives 38, an E chord 40 and a C chord 48, so the power chords stay within one low
  // octave.
  int root = rootIn(c, kLowE - 2);  // D2 .. C#3
  for (int r = 0; r < kBar; ++r) {
    // Rows 0 to 15 are read without a length check, so a bar string must have all 16 characters.
    char h = bar[r];
    // Played without a release; a chug is ended by the '.' after it or by the next note.
    if (h == 'm') s.play(cRhythm, row + r, 1, kLowE, kMute, 54, false);
    if (h == 'P') {
      // Counts the held rows: in "m.m.mm.mP---m.m." the P at row 8 gets length 4. The count stops
      // at the bar's end, so one mark cannot hold a chord across the bar line.
      int len = 1;
      while (r + len < kBar && bar[r + len] == '-') ++len;
      s.play(cRhythm, row + r, len, root, kPower, 50);
    }
    // Only the first '.' after a sound writes a note-off; in "mm.m" that is the third row. Further
    // dots in a row add nothing.
    if (h == '.' && r > 0 && bar[r - 1] != '.') s.off(cRhythm, row + r);
  }
}
}  // namespace

Song huutoa() {
  Song song;
  song.title = "Huutoa";
  song.speed = 6;
  song.tempo = 160;
  song.mixVolume = 44;
  song.instruments = {inst::kick(0), inst::snare(0), inst::hat(false), inst::crash(), inst::tom(),
                      inst::bassPick(), inst::guitarPower(), inst::guitarMute(), inst::guitarLead(),
                      inst::ride()};
  song.pan = {32, 32, 42, 24, 36, 32, 18, 44, 22};

  struct Section {
    const char* chords;
    char kind;  // i intro, v verse riff, c chorus, s solo, d breakdown
  };
  const Section sections[] = {
      {"E5 E5 C5 D5", 'i'},
      {"E5 E5 C5 D5 E5 E5 G5 D5", 'v'},
      {"Em C G D Em C D B", 'c'},
      {"E5 E5 C5 D5 E5 E5 G5 D5", 'v'},
      {"Em D C B Em D C B", 's'},
      {"C5 D5 E5 E5 C5 D5 B5 B5", 'd'},
      {"Em C G D Em C D B", 'c'},
  };
  // 4 + 6 x 8 = 52 bars give 832 rows, 13 patterns. With four bars to a pattern, section lengths
  // must add up to a multiple of four.
  int bars = 0;
  for (const Section& s : sections) bars += static_cast<int>(progression(s.chords).size());
  Score score(&song.instruments, cChannels, bars * kBar);
  synth::Rng rng(0x4007);
  const Key key{4, true};

  MelodyStyle lead;
  lead.rhythms = {{{0, 4}, {4, 4}, {8, 2}, {10, 2}, {12, 4}},
                  {{0, 6}, {6, 2}, {8, 8}},
                  {{0, 2}, {2, 2}, {4, 2}, {6, 2}, {8, 8}},
                  {{0, 12}, {12, 4}}};
  lead.cadences = {{{0, 16}}, {{0, 8}, {8, 8}}, {{0, 4}, {4, 12}}};
  lead.lo = 64;
  lead.hi = 86;
  lead.vol = 52;
  // Starts as a copy of lead, so cadences and volume carry over and only what is set below
  // differs.
  MelodyStyle solo = lead;
  solo.rhythms = {{{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 2}, {6, 2}, {8, 4}, {12, 2}, {14, 2}},
                  {{0, 2}, {2, 2}, {4, 2}, {6, 2}, {8, 2}, {10, 2}, {12, 2}, {14, 2}},
                  {{0, 3}, {3, 3}, {6, 2}, {8, 1}, {9, 1}, {10, 1}, {11, 1}, {12, 4}}};
  solo.leap = 0.3;
  solo.lo = 67;
  solo.hi = 88;
  // Empty until the first chorus composes it; the second chorus has the same chords and reuses it,
  // so the two progressions must stay alike.
  std::vector<Ev> chorusTune;
  int last = -1;

  const std::vector<DrumLine> verse = {{cKick, kKick, 60, "X.x...x.X.x...x.", 62},
                                       {cSnare, kSnare, 60, "....X.......X...", 58},
                                       {cHat, kHat, 60, "X.x.X.x.X.x.X.x.", 32}};
  const std::vector<DrumLine> chorus = {{cKick, kKick, 60, "XxXxXxXxXxXxXxXx", 56},
                                        {cSnare, kSnare, 60, "....X.......X...", 60},
                                        {cHat, kRide, 60, "X.x.X.x.X.x.X.x.", 30}};
  const std::vector<DrumLine> half = {{cKick, kKick, 60, "X..X..X...X..X..", 62},
                                      {cSnare, kSnare, 60, "........X.......", 60},
                                      {cHat, kHat, 60, "x...x...x...x...", 30}};
  const std::vector<BassStep> eighths = {{0, 2, 'R', 54}, {2, 2, 'R', 46}, {4, 2, 'R', 50}, {6, 2, 'R', 46},
                                         {8, 2, 'R', 54}, {10, 2, 'R', 46}, {12, 2, 'R', 50}, {14, 2, 'R', 46}};

  int bar0 = 0;
  for (const Section& s : sections) {
    std::vector<Chord> ch = progression(s.chords);
    const int n = static_cast<int>(ch.size());
    const int row0 = bar0 * kBar;
    for (int b = 0; b < n; ++b) {
      int row = row0 + b * kBar;
      bool fillBar = b % 4 == 3;
      switch (s.kind) {
        case 'i':
          riff(score, row, ch[b], b % 2 ? "m.m.mm.mP---m.m." : "m.m.mm.mm.m.P---");
          if (b >= 2) drumBar(score, row, kBar, verse, rng);
          break;
        case 'v':
          riff(score, row, ch[b], b % 2 ? "m.m.mm.mP---m.m." : "m.m.mm.mm.m.P---");
          drumBar(score, row, kBar, verse, rng);
          break;
        case 'd':
          riff(score, row, ch[b], "P-----P-----P---");
          drumBar(score, row, kBar, half, rng);
          break;
        // Chorus and solo both land here and share riff and drums.
        default:
          riff(score, row, ch[b], "P-------P-----m.");
          drumBar(score, row, kBar, chorus, rng);
          break;
      }
      if (b % 4 == 0 && (s.kind != 'i' || b == 2)) score.play(cCym, row, 16, 60, kCrash, 46, false);
      if (fillBar && s.kind != 'i' && s.kind != 'd') {
        // Six hits on rows 10 to 15, falling from 67 to 55 and ending right before the next bar.
        const int toms[6] = {67, 67, 62, 62, 57, 55};
        for (int i = 0; i < 6; ++i) score.play(cTom, row + 10 + i, 1, toms[i], kTom, 50, false);
      }
    }
    put(score, cBass, kBass, bassLine(ch, eighths, kBar, 28), row0);
    if (s.kind == 'c') {
      if (chorusTune.empty()) chorusTune = melody(rng, key, ch, lead, "ABAC", last);
      put(score, cLead, kLead, chorusTune, row0);
      // Takes the same events and start row as the put above, so both work from one set of notes;
      // the harmony channel gets no vibrato.
      vibrato(score, cLead, chorusTune, 6, 0x63, row0);
      put(score, cHarm, kLead, harmonize(chorusTune, key, ch, kBar, -2, 14), row0);
    }
    if (s.kind == 's') {
      std::vector<Ev> t = melody(rng, key, ch, solo, "ABCD", last);
      put(score, cLead, kLead, t, row0);
      vibrato(score, cLead, t, 4, 0x64, row0);
    }
    if (s.kind == 'd') {
      MelodyStyle wail = lead;
      wail.rhythms = {{{0, 16}}, {{0, 12}, {12, 4}}};
      wail.vol = 46;
      std::vector<Ev> t = melody(rng, key, ch, wail, "ABAB", last);
      put(score, cLead, kLead, t, row0);
      vibrato(score, cLead, t, 4, 0x54, row0);
    }
    bar0 += n;
  }
  // Order 1 is the first verse: the four-bar intro fills order 0 and is not repeated.
  return score.toSong(song, kRowsPerPattern);
}

}  // namespace gen::music
