// Composing tools for the music: keys and chords, chord voicing, melody
// phrases built from motifs, bass lines and drum bars written into a Score.
#pragma once
#include <string>
#include <vector>

#include "sound_song.h"
#include "synth.h"

namespace gen::music {

struct Chord {
  int root = 0;            // pitch class 0 (C) .. 11 (B)
  std::vector<int> tones;  // semitones above the root, 0 first
  bool has(int midi) const;
};

// "C", "Am", "G7", "Dm7", "Fmaj7", "Bdim", "Esus4", "E5", with # or b.
Chord chordOf(const std::string& name);
// Chords separated by spaces.
std::vector<Chord> progression(const std::string& names);

struct Key {
  int tonic = 0;  // pitch class
  bool minor = false;
  bool has(int midi) const;  // in the scale (natural minor for minor keys)
  int move(int midi, int steps) const;  // by scale steps
};

// The chord's tone nearest to target inside [lo, hi].
int nearestTone(const Chord& c, int target, int lo, int hi);
// The chord's root (plus `interval` semitones) in the octave starting at lo.
int rootIn(const Chord& c, int lo, int interval = 0);
// `count` chord notes inside [lo, hi], as close as possible to prev.
std::vector<int> voicing(const Chord& c, int count, int lo, int hi, const std::vector<int>& prev);

// Holds chord voices for a bar: a voice that keeps its note from the bar
// before is tied over, the others strike their new note.
void holdChord(Score& s, int firstCh, int row, int len, const std::vector<int>& notes,
               const std::vector<int>& before, int inst, int vol);

struct Ev {
  int row, len, note, vol;
};

using Rhythm = std::vector<std::pair<int, int>>;  // (onset, length) in rows

struct MelodyStyle {
  int rowsPerBar = 16;
  int strongEvery = 8;            // rows between strong positions
  std::vector<Rhythm> rhythms;    // one-bar rhythms for motifs
  std::vector<Rhythm> cadences;   // one-bar rhythms for a phrase's last bar
  int lo = 60, hi = 84;           // range
  int vol = 56;                   // loudness of strong notes
  double leap = 0.15;             // chance of a leap on a weak note
};

// A phrase over chords (one per bar) following `form`: one letter per two
// bars; a letter seen before repeats its motif fitted to the new chords.
// The last bar ends on the chord's root. `last` carries the previous note.
std::vector<Ev> melody(synth::Rng& rng, const Key& key, const std::vector<Chord>& bars,
                       const MelodyStyle& style, const std::string& form, int& last);

// A second voice `steps` scale steps from the melody (-2: a third below),
// kept on chord tones where the melody stands on one.
std::vector<Ev> harmonize(const std::vector<Ev>& tune, const Key& key, const std::vector<Chord>& bars,
                          int rowsPerBar, int steps, int volDrop);

// Broken chords: chord tones in `order` (indices into the voicing, low to
// high), one every `step` rows, across each bar.
std::vector<Ev> arpeggio(const std::vector<Chord>& bars, int rowsPerBar, int step,
                         const std::vector<int>& order, int lo, int hi, int vol);

// One bar of bass: each step is (onset, length, what, volume), where what is
// 'R' root, '5' fifth, 'O' octave, '3' third, 'L' fifth below, 'A' a step
// leading to the next bar's root.
struct BassStep {
  int onset, len;
  char what;
  int vol;
};
std::vector<Ev> bassLine(const std::vector<Chord>& bars, const std::vector<BassStep>& bar,
                         int rowsPerBar, int lo);

// A drum voice: one character per row ('X' accent, 'x' normal, 'o' ghost,
// anything else rest), repeated to fill the bar.
struct DrumLine {
  int ch, inst, note;
  std::string hits;
  int vol;
};
void drumBar(Score& s, int row, int rows, const std::vector<DrumLine>& lines, synth::Rng& rng);

// Vibrato (effect H with `param`) on the rows of every note at least
// minLen long, from its third row on.
void vibrato(Score& s, int ch, const std::vector<Ev>& evs, int minLen, int param, int shift = 0);

// Swing: notes on the off-beat eighths (row % 4 == 2) of a channel start
// `ticks` late (note delay, effect S D).
void swing(Score& s, int ch, int fromRow, int rows, int ticks);

// Writes events on a channel; shift moves them in time.
void put(Score& s, int ch, int inst, const std::vector<Ev>& evs, int shift = 0, bool release = true);

}  // namespace gen::music
