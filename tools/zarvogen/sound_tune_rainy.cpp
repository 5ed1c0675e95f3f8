// "rainy": slow jazz in F major at 80 beats a minute with rain falling
// throughout. Electric piano chords, a walking bass, swung brushes and a
// flute; bells take the tune the second time.
#include <map>

#include "sound_compose.h"
#include "sound_tunes.h"
#include "synth_instruments.h"

namespace gen::music {

namespace {
// Same order as song.instruments, counted from 1: kRain is 9 and inst::rain() is ninth.
enum Inst { kKick = 1, kBrush, kHat, kRim, kBass, kEpiano, kFlute, kBell, kRain, kRide };
enum Ch { cKick, cBrush, cHat, cRim, cBass, cKeys0, cKeys1, cKeys2, cFlute, cBell, cRain, cRide, cChannels };
constexpr int kBar = 16;
}  // namespace

Song rainy() {
  Song song;
  song.title = "Rainy";
  song.speed = 6;
  song.tempo = 80;
  song.mixVolume = 72;
  song.instruments = {inst::kick(2), inst::snare(2), inst::hat(false), inst::rim(), inst::bassFinger(),
                      inst::epiano(), inst::flute(), inst::bell(), inst::rain(), inst::ride()};
  song.pan = {32, 30, 40, 24, 32, 18, 30, 44, 36, 50, 32, 42};

  struct Section {
    const char* chords;
    char kind;  // i intro, a tune, b second theme
    const char* form;
    bool bells;
  };
  const Section sections[] = {
      {"Fmaj7 Dm7 Gm7 C7", 'i', "", false},
      {"Fmaj7 Dm7 Gm7 C7 Am7 D7 Gm7 C7", 'a', "ABAC", false},
      {"Bbmaj7 Bbm6 Am7 D7 Gm7 C7 Fmaj7 C7", 'b', "DEDF", false},
      {"Fmaj7 Dm7 Gm7 C7 Am7 D7 Gm7 C7", 'a', "ABAC", true},
      {"Bbmaj7 Bbm6 Am7 D7 Gm7 C7 Fmaj7 C7", 'b', "DEDF", true},
  };
  // 4 + 4 x 8 = 36 bars, which is 576 rows or nine whole patterns.
  int bars = 0;
  for (const Section& s : sections) bars += static_cast<int>(progression(s.chords).size());
  Score score(&song.instruments, cChannels, bars * kBar);
  synth::Rng rng(0x4A1111);
  const Key key{5, false};

  MelodyStyle tune;
  // Pairs are start row and length. The second rhythm starts at row 2, so it opens with an
  // eighth-note rest.
  tune.rhythms = {{{0, 6}, {6, 2}, {8, 8}},
                  {{2, 4}, {6, 2}, {8, 6}},
                  {{0, 4}, {4, 4}, {8, 4}, {12, 4}},
                  {{0, 10}, {10, 2}, {12, 4}}};
  tune.cadences = {{{0, 12}}, {{0, 4}, {4, 12}}, {{2, 2}, {4, 12}}};
  tune.lo = 65;
  tune.hi = 84;
  tune.vol = 46;
  std::map<char, std::vector<Ev>> themes;
  int last = -1;

  const std::vector<BassStep> walking = {{0, 4, 'R', 50}, {4, 4, '3', 42}, {8, 4, '5', 46}, {12, 4, 'A', 42}};
  const std::vector<DrumLine> brushes = {{cKick, kKick, 60, "X......x..X.....", 50},
                                         {cBrush, kBrush, 60, "....X.......X...", 40},
                                         {cHat, kHat, 60, "x.x.x.x.x.x.x.x.", 24}};

  // The rain: one long looped note, started again where the song loops.
  score.play(cRain, 0, 0, 60, kRain, 22, false);
  // The jump back lands here, not on row 0, so the rain needs a second start. With release false
  // no note-off is written and the length of 0 is not used; the note is left to sound on.
  score.play(cRain, kRowsPerPattern, 0, 60, kRain, 22, false);

  int bar0 = 0;
  std::vector<int> keys;
  for (const Section& s : sections) {
    std::vector<Chord> ch = progression(s.chords);
    const int n = static_cast<int>(ch.size());
    const int row0 = bar0 * kBar;
    for (int b = 0; b < n; ++b) {
      int row = row0 + b * kBar;
      keys = voicing(ch[b], 3, 53, 70, keys);
      // Comping: on the one, and a softer push on the "and" of three.
      for (int v = 0; v < 3; ++v) {
        // The two strikes cover rows 0 to 9 and 10 to 15. No note-offs are written, so each note
        // rings until the next strike on its channel.
        score.play(cKeys0 + v, row, 10, keys[v], kEpiano, 30, false);
        score.play(cKeys0 + v, row + 10, 6, keys[v], kEpiano, 20, false);
      }
      if (s.kind != 'i') {
        drumBar(score, row, kBar, brushes, rng);
        if (b % 2 == 1) score.play(cRim, row + 14, 1, 60, kRim, 30, false);
      } else {
        drumBar(score, row, kBar, {{cHat, kHat, 60, "x.x.x.x.x.x.x.x.", 20}}, rng);
      }
    }
    // Runs once over the whole section, after its drum bars are on the grid, and only for hat and
    // kick. The ride comes later and has its long-short pattern written into its string, with hits
    // on rows 0, 3, 4, 7 and so on.
    swing(score, cHat, row0, n * kBar, 2);
    swing(score, cKick, row0, n * kBar, 2);
    put(score, cBass, kBass, bassLine(ch, walking, kBar, 41), row0);
    if (s.kind != 'i') {
      char theme = s.kind;
      // The second 'a' and 'b' sections have the same chords as the first, so the stored tune
      // fits; changing one progression means changing its twin.
      if (!themes.count(theme)) themes[theme] = melody(rng, key, ch, tune, s.form, last);
      const std::vector<Ev>& t = themes[theme];
      if (s.bells) {
        // A copy, because the bells play 10 softer while the harmony below is still built from the
        // unchanged theme.
        std::vector<Ev> b = t;
        for (Ev& e : b) e.vol -= 10;
        put(score, cBell, kBell, b, row0, false);
        put(score, cFlute, kFlute, harmonize(t, key, ch, kBar, -2, 12), row0);
        drumBar(score, row0, n * kBar, {{cRide, kRide, 60, "x..ox..ox..ox..o", 20}}, rng);
      } else {
        put(score, cFlute, kFlute, t, row0);
      }
      vibrato(score, cFlute, t, 8, 0x42, row0);
    }
    bar0 += n;
  }
  // Skips the four-bar intro and meets the second rain note at row 64.
  return score.toSong(song, kRowsPerPattern);
}

}  // namespace gen::music
