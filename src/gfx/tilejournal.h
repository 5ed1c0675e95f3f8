// What the frames wrote into a big picture, kept by tiles so it can be
// taken back: each frame's record holds every tile as it was before that
// frame first wrote into it (copy on first write), so a frame costs what it
// changed, and undoing frames puts those tiles back, newest first.
#pragma once
#include <cstdint>
#include <cstddef>
#include <deque>
#include <vector>

class Surface;

class TileJournal {
 public:
  static constexpr int kTile = 32;  // a tile's side, px

  // Keeps the surface's writes from now on, until the journal or the
  // surface is destroyed.
  explicit TileJournal(Surface& s);
  ~TileJournal();
  TileJournal(const TileJournal&) = delete;
  TileJournal& operator=(const TileJournal&) = delete;
  // The surface kept, while it lives (a new one may later lie at its
  // address: compare only while alive).
  Surface& surface() const { return s_; }
  bool alive() const { return !lost_; }
  // The surface is being destroyed: nothing is kept or laid back any more.
  void lost() {
    lost_ = true;
    recording_ = false;
  }

  // Frame `frame` begins: the tiles it writes are kept as they are now.
  // Frames begin in increasing order; one begun again after an undo starts
  // its record afresh.
  void begin(int64_t frame);
  // The picture as it was when `frame` began: the records of it and of the
  // frames after it are laid back, newest first, and dropped. False when
  // that frame's record is no longer kept (nothing is changed then).
  bool undo(int64_t frame);
  // The records of frames before `frame` are dropped.
  void forget(int64_t frame);
  bool keeps(int64_t frame) const;
  // The oldest frame kept, or -1.
  int64_t oldest() const { return frames_.empty() ? -1 : frames_.front().frame; }

  // Called by the surface's writers with the rectangle they may write:
  // every tile it meets is kept, once a frame, before the write.
  void touch(int left, int top, int right, int bottom) {
    if (!recording_) return;
    if (left < 0) left = 0;
    if (top < 0) top = 0;
    if (right > w_) right = w_;
    if (bottom > h_) bottom = h_;
    if (left >= right || top >= bottom) return;
    const int c0 = left / kTile, c1 = (right - 1) / kTile, r0 = top / kTile, r1 = (bottom - 1) / kTile;
    for (int r = r0; r <= r1; ++r)
      for (int c = c0; c <= c1; ++c) {
        const int t = r * cols_ + c;
        if (stamp_[t] != now_) keep(t);
      }
  }

  // Tests: a tile whose writes are not kept (-1: none), so that a check of
  // the journal can be shown to catch a missed one.
  int skiptile = -1;
  // The tiles frame `frame` has kept so far (by index, row by row of
  // tiles), or nullptr when its record is not held.
  const std::vector<int32_t>* tiles(int64_t frame) const;
  int columns() const { return cols_; }
  // Tiles kept by the frames still held, and their bytes.
  size_t tileskept() const;
  size_t bytes() const;

 private:
  struct Frame {
    int64_t frame = 0;
    std::vector<int32_t> tiles;
    std::vector<uint16_t> pixels;  // kTile * kTile each, in the order of tiles
  };
  void keep(int t);
  void layback(const Frame& f);

  Surface& s_;
  int w_, h_, cols_, rows_;
  std::vector<uint64_t> stamp_;  // the record a tile was last kept in
  uint64_t now_ = 0;             // this frame's record (0: none)
  uint64_t records_ = 0;
  bool recording_ = false;
  bool lost_ = false;
  std::deque<Frame> frames_;
  std::vector<Frame> spare_;  // dropped records, their room used again
};
