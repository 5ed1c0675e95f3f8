// A tracker song as the music writers see it: instruments (one synthesized
// sample each), 64-row patterns of note cells and an order list that loops.
// Score is the composer's canvas: one long grid of rows that becomes
// patterns, with repeated patterns shared and a jump back at the end.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace gen::music {

constexpr int kNoteOff = 200;  // release the note (Scream Tracker: cut)
constexpr int kNoteCut = 201;  // silence at once
constexpr int kRowsPerPattern = 64;

struct Cell {
  int note = -1;  // -1 none, 0..119 MIDI note (60 = middle C), kNoteOff, kNoteCut
  int inst = 0;   // 0 none, else 1-based instrument
  int vol = -1;   // -1 none, else 0..64
  char cmd = 0;   // 0 none, else effect letter 'A'..'Z'
  int param = 0;  // effect parameter 0..255
  bool operator==(const Cell&) const = default;
};

struct Instrument {
  std::string name;
  std::vector<int16_t> pcm;
  uint32_t middleC = 22050;  // playback rate that sounds the sample at MIDI 60
  int loopStart = -1;        // first sample of the loop, -1 for none
  int loopEnd = -1;          // one past the loop's last sample
  int volume = 64;           // default note volume 0..64
  // Impulse Tracker extras: ticks of release after note-off, fade-out
  // speed, new-note action and the sample's automatic vibrato.
  int releaseTicks = 6;
  int fadeout = 128;
  int newNoteAction = 0;  // 0 cut, 2 note off, 3 fade
  int vibSpeed = 0, vibDepth = 0, vibSweep = 0;
  bool looped() const { return loopStart >= 0; }
};

struct Pattern {
  int channels = 0;
  std::vector<Cell> cells;  // kRowsPerPattern x channels
  Cell& at(int row, int ch) { return cells[static_cast<size_t>(row) * channels + ch]; }
  const Cell& at(int row, int ch) const { return cells[static_cast<size_t>(row) * channels + ch]; }
};

struct Song {
  std::string title;
  int speed = 6;           // ticks per row
  int tempo = 125;         // beats per minute (ticks at tempo * 2 / 5 per second)
  int globalVolume = 64;   // 0..64
  int mixVolume = 48;      // master gain, 16..127
  std::vector<int> pan;    // per channel, 0 (left) .. 64 (right)
  std::vector<Instrument> instruments;
  std::vector<Pattern> patterns;
  std::vector<int> orders;  // pattern numbers; the last pattern jumps back
  int channels() const { return static_cast<int>(pan.size()); }
};

class Score {
 public:
  Score(const std::vector<Instrument>* instruments, int channels, int rows);
  int rows() const { return rows_; }
  Cell& at(int row, int ch);

  // A note of `len` rows. Looped (sustained) instruments get a note-off at
  // the end unless another note already starts there; set release = false
  // to let a note ring into whatever comes next.
  void play(int ch, int row, int len, int note, int inst, int vol, bool release = true);
  void off(int ch, int row);
  // Lets the note sounding on ch at `row` (ended there by a note-off) go on
  // for `len` more rows instead of being struck again.
  void tie(int ch, int row, int len);
  void effect(int ch, int row, char cmd, int param);

  // Splits the grid into patterns, shares identical ones, and ends the last
  // with a jump to the order that holds `loopRow` (a pattern boundary).
  Song toSong(Song base, int loopRow) const;

 private:
  const std::vector<Instrument>* instruments_;
  int channels_, rows_;
  std::vector<Cell> cells_;
};

}  // namespace gen::music
