/*
 * Copy-on-write undo for a surface's pixels. begin opens a frame record under a fresh number; the
 * surface's writers call touch before writing, which passes tiles not yet stamped with that number
 * to keep, and undo lays the copies back. Writes between an undo and the next begin are not
 * recorded. Dropped records go to a spare list so their buffers can serve again.
 */
#include "gfx/tilejournal.h"

#include <algorithm>
#include <cstring>

#include "gfx/surface.h"

TileJournal::TileJournal(Surface& s)
    : s_(s),
      w_(s.width()),
      h_(s.height()),
      cols_((s.width() + kTile - 1) / kTile),
      rows_((s.height() + kTile - 1) / kTile),
      stamp_(static_cast<size_t>(cols_) * rows_, 0) {
  s_.setJournal(this);
}

TileJournal::~TileJournal() {
  // After lost() the surface must not be asked for anything, so lost_ is tested first.
  if (!lost_ && s_.journal() == this) s_.setJournal(nullptr);
}

void TileJournal::begin(int64_t frame) {
  if (lost_) return;
  // A frame begun again (after an undo) or out of order drops what lies
  // at and after it: those records no longer describe this picture's past.
  while (!frames_.empty() && frames_.back().frame >= frame) {
    spare_.push_back(std::move(frames_.back()));
    frames_.pop_back();
  }
  Frame f;
  if (!spare_.empty()) {
    f = std::move(spare_.back());
    spare_.pop_back();
  }
  f.frame = frame;
  f.tiles.clear();
  f.pixels.clear();
  frames_.push_back(std::move(f));
  // A new number makes every stamp stale at once, without clearing the array. The count never goes
  // back, so a frame begun again cannot match its old stamps.
  now_ = ++records_;
  recording_ = true;
}

void TileJournal::keep(int t) {
  stamp_[t] = now_;
  if (t == skiptile) return;
  Frame& f = frames_.back();
  f.tiles.push_back(t);
  const size_t at = f.pixels.size();
  // Edge tiles take a full slot too, so tile i starts at pixel i * 1024; in a picture 50 px wide
  // the second column fills only 18 px of each slot row.
  f.pixels.resize(at + kTile * kTile);
  const int x = (t % cols_) * kTile, y = (t / cols_) * kTile;
  const int w = std::min(kTile, w_ - x), h = std::min(kTile, h_ - y);
  // The const reference picks the row() that only reads; the other would call touch for the whole
  // row and come back into keep.
  const Surface& s = s_;
  for (int r = 0; r < h; ++r) std::memcpy(&f.pixels[at + static_cast<size_t>(r) * kTile], s.row(y + r) + x, w * 2);
}

void TileJournal::layback(const Frame& f) {
  for (size_t i = 0; i < f.tiles.size(); ++i) {
    const int t = f.tiles[i];
    const int x = (t % cols_) * kTile, y = (t / cols_) * kTile;
    const int w = std::min(kTile, w_ - x), h = std::min(kTile, h_ - y);
    uint16_t* d = s_.lock(Rect{x, y, x + w, y + h});
    for (int r = 0; r < h; ++r)
      std::memcpy(d + static_cast<size_t>(r) * w_, &f.pixels[i * kTile * kTile + static_cast<size_t>(r) * kTile],
                  w * 2);
  }
}

bool TileJournal::keeps(int64_t frame) const {
  return !lost_ && std::any_of(frames_.begin(), frames_.end(), [&](const Frame& f) { return f.frame == frame; });
}

bool TileJournal::undo(int64_t frame) {
  if (!keeps(frame)) return false;
  recording_ = false;  // the journal's own writes are not kept
  while (!frames_.empty() && frames_.back().frame >= frame) {
    layback(frames_.back());
    spare_.push_back(std::move(frames_.back()));
    frames_.pop_back();
  }
  now_ = 0;
  return true;
}

void TileJournal::forget(int64_t frame) {
  while (!frames_.empty() && frames_.front().frame < frame) {
    spare_.push_back(std::move(frames_.front()));
    frames_.pop_front();
  }
  // Few spare records are ever needed at once; more would only hold memory.
  if (spare_.size() > 4) spare_.resize(4);
}

const std::vector<int32_t>* TileJournal::tiles(int64_t frame) const {
  for (const Frame& f : frames_)
    if (f.frame == frame) return &f.tiles;
  return nullptr;
}

size_t TileJournal::tileskept() const {
  size_t n = 0;
  for (const Frame& f : frames_) n += f.tiles.size();
  return n;
}

size_t TileJournal::bytes() const { return tileskept() * kTile * kTile * 2; }
