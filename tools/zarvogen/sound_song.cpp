/*
 * Builds a looping tracker song from one long grid of note cells, stored row by row. Notes,
 * note-offs and effects are written into the grid first; at() throws outside it, while the other
 * writers drop whatever starts at or past the last row. toSong comes last: it cuts a copy of the
 * grid into patterns, adds the jump back, then shares equal patterns through the order list.
 */
#include "sound_song.h"

#include <stdexcept>

namespace gen::music {

Score::Score(const std::vector<Instrument>* instruments, int channels, int rows)
    : instruments_(instruments), channels_(channels), rows_(rows),
      cells_(static_cast<size_t>(channels) * rows) {
  if (rows % kRowsPerPattern != 0) throw std::logic_error("score length is not whole patterns");
}

Cell& Score::at(int row, int ch) {
  if (row < 0 || row >= rows_ || ch < 0 || ch >= channels_)
    throw std::logic_error("note outside the score");
  return cells_[static_cast<size_t>(row) * channels_ + ch];
}

void Score::play(int ch, int row, int len, int note, int inst, int vol, bool release) {
  if (row >= rows_) return;
  Cell& c = at(row, ch);
  c.note = note;
  c.inst = inst;
  c.vol = vol < 0 ? -1 : (vol > 64 ? 64 : vol);
  // Instruments count from 1, so 0 or a number past the list throws here, after the cell has been
  // written.
  const Instrument& ins = (*instruments_).at(inst - 1);
  if (release && ins.looped() && row + len < rows_) {
    Cell& end = at(row + len, ch);
    // Fills only an empty cell; a later play on that row simply replaces the note-off.
    if (end.note < 0) end.note = kNoteOff;
  }
}

void Score::off(int ch, int row) {
  if (row >= rows_) return;
  Cell& c = at(row, ch);
  if (c.note < 0) c.note = kNoteOff;
}

void Score::tie(int ch, int row, int len) {
  if (row >= rows_) return;
  Cell& c = at(row, ch);
  if (c.note == kNoteOff) c.note = -1;
  off(ch, row + len);
}

void Score::effect(int ch, int row, char cmd, int param) {
  if (row >= rows_) return;
  Cell& c = at(row, ch);
  c.cmd = cmd;
  c.param = param;
}

Song Score::toSong(Song song, int loopRow) const {
  if (loopRow % kRowsPerPattern != 0 || loopRow >= rows_)
    throw std::logic_error("loop point is not a pattern boundary");
  song.pan.resize(channels_, 32);
  int blocks = rows_ / kRowsPerPattern;
  std::vector<Pattern> blocksOut(blocks);
  for (int b = 0; b < blocks; ++b) {
    Pattern& p = blocksOut[b];
    p.channels = channels_;
    p.cells.assign(cells_.begin() + static_cast<long>(b) * kRowsPerPattern * channels_,
                   cells_.begin() + static_cast<long>(b + 1) * kRowsPerPattern * channels_);
  }
  // The jump back goes on the last row, in the last channel with a free
  // effect column.
  Pattern& last = blocksOut.back();
  int ch = channels_ - 1;
  while (ch >= 0 && last.at(kRowsPerPattern - 1, ch).cmd != 0) --ch;
  if (ch < 0) throw std::logic_error("no free effect column for the loop jump");
  // Set before the comparison below, so a last block that otherwise equals an earlier one gets its
  // own pattern and the earlier one does not jump. Row 128 becomes order 2.
  last.at(kRowsPerPattern - 1, ch).cmd = 'B';
  last.at(kRowsPerPattern - 1, ch).param = loopRow / kRowsPerPattern;

  song.patterns.clear();
  song.orders.clear();
  for (const Pattern& p : blocksOut) {
    int found = -1;
    for (size_t i = 0; i < song.patterns.size(); ++i)
      if (song.patterns[i].cells == p.cells) found = static_cast<int>(i);
    if (found < 0) {
      found = static_cast<int>(song.patterns.size());
      song.patterns.push_back(p);
    }
    song.orders.push_back(found);
  }
  return song;
}

}  // namespace gen::music
