// "seen": a driving electronic track in A minor at 128 beats a minute.
// Four-on-the-floor kick, an off-beat synth bass, a sixteenth arpeggio and a
// pad; a synth lead with its own echo; a breakdown before the last build.
#include <map>

#include "sound_compose.h"
#include "sound_tunes.h"
#include "synth_instruments.h"

namespace gen::music {

namespace {
// kSnare stands last, matching inst::snare(1) at the end of song.instruments; it has no channel of
// its own and is played on cClap.
enum Inst { kKick = 1, kClap, kHat, kOpenHat, kCrash, kBass, kArp, kPad, kLead, kSnare };
enum Ch { cKick, cClap, cHat, cOpen, cCym, cBass, cArp, cPad0, cPad1, cPad2, cLead, cEcho, cChannels };
constexpr int kBar = 16;
}  // namespace

Song seen() {
  Song song;
  song.title = "Seen";
  song.speed = 6;
  song.tempo = 128;
  song.mixVolume = 40;
  song.instruments = {inst::kick(1), inst::clap(), inst::hat(false), inst::hat(true), inst::crash(),
                      inst::bassSynth(), inst::arpSynth(), inst::padSynth(), inst::leadSynth(),
                      inst::snare(1)};
  song.pan = {32, 32, 42, 22, 28, 32, 48, 12, 32, 52, 30, 40};

  struct Section {
    const char* chords;
    char kind;  // i intro, g groove, t tune, d breakdown
    // Key into themes for 't' sections, 0 elsewhere. Two tunes share the kind 't', so the kind
    // alone could not tell them apart.
    char theme;
  };
  const Section sections[] = {
      {"Am F C G Am F C G", 'i', 0},   {"Am F C G Am F C G", 'g', 0},
      {"F G Am Am F G E E", 't', 'a'}, {"Dm Am F E Dm Am F E", 'd', 0},
      {"Am F C G Am F C G", 't', 'b'}, {"F G Am Am F G E E", 't', 'a'},
  };
  // 6 x 8 = 48 bars, so 768 rows or 12 patterns.
  int bars = 0;
  for (const Section& s : sections) bars += static_cast<int>(progression(s.chords).size());
  Score score(&song.instruments, cChannels, bars * kBar);
  synth::Rng rng(0x5EE7);
  const Key key{9, true};

  MelodyStyle lead;
  lead.rhythms = {{{0, 3}, {3, 3}, {6, 2}, {8, 4}, {12, 4}},
                  {{0, 2}, {2, 2}, {4, 4}, {10, 6}},
                  {{0, 6}, {6, 6}, {12, 4}},
                  {{0, 4}, {6, 2}, {8, 2}, {10, 6}}};
  lead.cadences = {{{0, 8}, {8, 8}}, {{0, 4}, {4, 12}}, {{0, 3}, {3, 3}, {6, 10}}};
  lead.lo = 64;
  lead.hi = 81;
  lead.vol = 50;
  std::map<char, std::vector<Ev>> themes;
  int last = -1;

  // The loud notes fall on rows 2, 6, 10 and 14, halfway between the kicks on 0, 4, 8 and 12; the
  // one on row 0 is a faint 30 under the kick.
  const std::vector<BassStep> offbeat = {{0, 1, 'R', 30}, {2, 2, 'R', 52}, {6, 2, 'R', 52},
                                         {10, 2, 'R', 52}, {14, 2, 'O', 48}};
  const std::vector<DrumLine> four = {{cKick, kKick, 60, "X...X...X...X...", 62},
                                      {cHat, kHat, 60, "o.x.o.x.o.x.o.x.", 34}};
  const std::vector<DrumLine> claps = {{cClap, kClap, 60, "....X.......X...", 50}};
  const std::vector<DrumLine> opens = {{cOpen, kOpenHat, 60, "..x...x...x...x.", 26}};

  int bar0 = 0;
  std::vector<int> pad;
  for (const Section& s : sections) {
    std::vector<Chord> ch = progression(s.chords);
    const int n = static_cast<int>(ch.size());
    const int row0 = bar0 * kBar;
    for (int b = 0; b < n; ++b) {
      int row = row0 + b * kBar;
      // Must be taken before the next line replaces pad with this bar's voicing.
      std::vector<int> before = b == 0 ? std::vector<int>{} : pad;
      pad = voicing(ch[b], 3, 55, 72, pad);
      holdChord(score, cPad0, row, kBar, pad, before, kPad, s.kind == 'd' ? 36 : 28);
      bool lastBar = b == n - 1;
      if (s.kind != 'd') {
        drumBar(score, row, kBar, four, rng);
        // In the intro the claps wait for the fifth bar.
        if (s.kind != 'i' || b >= 4) drumBar(score, row, kBar, claps, rng);
        if (s.kind == 't' && s.theme == 'b') drumBar(score, row, kBar, opens, rng);
      } else if (b >= 4) {
        drumBar(score, row, kBar, {{cHat, kHat, 60, "x.x.x.x.x.x.x.x.", 30}}, rng);
      }
      // Sixteen hits climb from 20 to 50. The breakdown has no claps, so cClap is free for the
      // snare.
      if (s.kind == 'd' && lastBar) {
        // Snare roll building into the drop.
        for (int r = 0; r < kBar; ++r) score.play(cClap, row + r, 1, 60, kSnare, 20 + r * 2, false);
      }
      // Sections are eight bars long, so this is the first bar only.
      if (b % 8 == 0 && s.kind != 'i') score.play(cCym, row, 16, 60, kCrash, 40, false);
    }
    // Arpeggio throughout; quieter under the tune.
    int arpVol = s.kind == 't' ? 26 : 32;
    put(score, cArp, kArp, arpeggio(ch, kBar, 1, {0, 1, 2, 3, 1, 2, 3, 4}, 57, 72, arpVol), row0);
    if (s.kind != 'i' && s.kind != 'd') put(score, cBass, kBass, bassLine(ch, offbeat, kBar, 33), row0);
    if (s.kind == 'd') {
      // One held root a bar replaces the off-beat line, which the test above skips for 'd'.
      put(score, cBass, kBass, bassLine(ch, {{0, 16, 'R', 44}}, kBar, 33), row0);
      MelodyStyle calls = lead;
      calls.rhythms = {{{0, 12}, {12, 4}}, {{0, 16}}, {{0, 8}, {8, 8}}};
      calls.vol = 42;
      std::vector<Ev> t = melody(rng, key, ch, calls, "ABAC", last);
      put(score, cLead, kLead, t, row0);
      // Lowered only after the lead has been written at full volume. Integer division rounds down:
      // 42 becomes 16. The echo then enters three rows later, about a third of a second at this
      // tempo.
      for (Ev& e : t) e.vol = e.vol * 2 / 5;
      put(score, cEcho, kLead, t, row0 + 3);
    }
    if (s.kind == 't') {
      if (!themes.count(s.theme)) themes[s.theme] = melody(rng, key, ch, lead, "ABAC", last);
      // A copy, not a reference: the echo scales volumes in place, and the stored 'a' theme is
      // needed at full volume again in the last section.
      std::vector<Ev> t = themes[s.theme];
      put(score, cLead, kLead, t, row0);
      for (Ev& e : t) e.vol = e.vol * 2 / 5;
      put(score, cEcho, kLead, t, row0 + 3);
    }
    bar0 += n;
  }
  // Row 128 is order 2, the start of the groove; the intro is eight bars here, so it takes two
  // patterns.
  return score.toSong(song, 8 * kBar);
}

}  // namespace gen::music
