// Off-screen 16-bit RGB 5-6-5 surfaces and the copy operations the game draws
// with: create, draw (keyed or not), clipped blit, stretched draw, fill, colour
// key from a pixel, and lock/unlock for direct pixel access.
#pragma once
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "gfx/canvas.h"
#include "gfx/tilejournal.h"

// Left, top, right, bottom; right and bottom exclusive.
struct Rect {
  int left = 0, top = 0, right = 0, bottom = 0;
  int width() const { return right - left; }
  int height() const { return bottom - top; }
  bool empty() const { return right <= left || bottom <= top; }
  bool operator==(const Rect&) const = default;
};

// Intersection of two rectangles; (0, 0, 0, 0) when they do not meet.
Rect intersect(const Rect& a, const Rect& b);

// A failed display operation. The message is the display layer's own
// ("Could not create memory surface (%d, %d)", "Flip Failed", ...).
class DisplayError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

constexpr uint16_t kTransparent = 51503;  // 0xC92F: the key of every keyed picture
// The most pixels one surface may have: the ground and the walls of the
// largest map (8192 x 8192) each take one.
constexpr long long kMaxSurfacePixels = 8192LL * 8192;

class Surface {
 public:
  // A new surface with colour key 0 and black content. Throws DisplayError
  // "Could not create memory surface (w, h)" for a size that cannot be made.
  Surface(int w, int h);
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;
  // A journal keeping this surface is told it is gone.
  ~Surface() {
    if (journal_) journal_->lost();
  }

  int width() const { return w_; }
  int height() const { return h_; }
  Rect fullRect() const { return {0, 0, w_, h_}; }
  Rect clipRect() const { return clip_; }
  uint16_t colorKey() const { return key_; }
  // A number no other surface of the process has, and the count of the
  // changes to this one (every way to the pixels for writing counts as
  // one): a record made from the pixels is up to date while both are
  // those it was made at.
  uint64_t id() const { return id_; }
  uint64_t version() const { return version_; }
  void setColorKey(uint16_t key) {
    key_ = key;
    ++version_;
  }

  // Row pitch in bytes.
  int pitch() const { return w_ * 2; }
  // Every way to the pixels for writing drops the runs (below) and tells
  // the journal, if one keeps this surface, what it may write: a row all
  // of the row, data() and canvas() the whole picture, lock() its rectangle.
  uint16_t* row(int y) {
    ++version_;
    if (journal_) journal_->touch(0, y, w_, y + 1);
    return pixels_.data() + static_cast<size_t>(y) * w_;
  }
  const uint16_t* row(int y) const { return pixels_.data() + static_cast<size_t>(y) * w_; }
  uint16_t pixel(int x, int y) const { return pixels_[static_cast<size_t>(y) * w_ + x]; }
  void setPixel(int x, int y, uint16_t v) {
    ++version_;
    if (journal_) journal_->touch(x, y, x + 1, y + 1);
    pixels_[static_cast<size_t>(y) * w_ + x] = v;
  }
  uint16_t* data() {
    ++version_;
    if (journal_) journal_->touch(0, 0, w_, h_);
    return pixels_.data();
  }
  // A writer that knows the rectangle it writes tells it first, then takes
  // its rows with touchedRow, which tells the journal nothing more.
  void touch(const Rect& r) {
    ++version_;
    if (journal_) journal_->touch(r.left, r.top, r.right, r.bottom);
  }
  uint16_t* touchedRow(int y) { return pixels_.data() + static_cast<size_t>(y) * w_; }
  // The journal keeping what frames write here (gfx/tilejournal.h), or none.
  TileJournal* journal() const { return journal_; }
  void setJournal(TileJournal* j) { journal_ = j; }
  const uint16_t* data() const { return pixels_.data(); }

  // Lock on a rectangle: the pointer to its top-left pixel, or nullptr when
  // the rectangle does not lie within the surface. The pitch is pitch().
  uint16_t* lock(const Rect& r);
  void unlock() {}

  // The runs of pixels other than the colour key in each row of a small
  // picture, for keyed draws that copy them and skip the rest unread. They
  // are made on the second keyed draw since the pixels or the key last
  // changed (a picture drawn once is not worth them) and dropped by any
  // change (every way to the pixels for writing counts as one); nullptr
  // while there are none.
  struct Run {
    int32_t start, len;
  };
  struct Runs {
    std::vector<int32_t> first;  // row y: runs[first[y] .. first[y + 1])
    std::vector<Run> runs;
  };
  const Runs* keyedRuns() const;
  // For each row of a small picture, the columns [left, right) from its
  // first to its last pixel that is not black (left == right: all black),
  // for the blends, to which black adds and takes away nothing. Made and
  // dropped as the runs are; nullptr while there are none.
  struct Ink {
    int32_t left, right;
  };
  const std::vector<Ink>* inkRows() const;

  // Red, green and blue masks of the pixel format.
  static constexpr uint16_t kRedMask = 0xF800, kGreenMask = 0x07E0, kBlueMask = 0x001F;

  Canvas& canvas() {
    ++version_;
    if (journal_) journal_->touch(0, 0, w_, h_);
    return canvas_;
  }
  // The canvas is released before the surface is locked or copied; ours
  // draws straight into the pixels, so this only ends a drawing sequence.
  void releaseCanvas() {}

 private:
  int w_, h_;
  std::vector<uint16_t> pixels_;
  uint16_t key_ = 0;
  Rect clip_;
  Canvas canvas_;
  TileJournal* journal_ = nullptr;
  // Counts the changes; each cache holds the count it was made at, and the
  // count at its first use without it.
  uint64_t version_ = 1;
  mutable uint64_t runsfor_ = 0, runsasked_ = 0;
  mutable Runs runs_;
  mutable uint64_t inkfor_ = 0, inkasked_ = 0;
  mutable std::vector<Ink> ink_;
  uint64_t id_;
};

using SurfacePtr = std::unique_ptr<Surface>;

// Create a surface (throws DisplayError as the constructor does).
SurfacePtr createSurface(int w, int h);

// The whole source with its top-left corner at (x, y), clipped to the
// destination's clip rectangle; keyed skips source pixels equal to its key.
void draw(Surface& dst, int x, int y, bool keyed, const Surface& src);
// The source rectangle with its top-left at (x, y), clipped to the
// destination's clip rectangle; the source rectangle shrinks on clipped sides.
void blitClip(Surface& dst, int x, int y, bool keyed, Rect srcRect, const Surface& src);
// Keyed draws copy their runs sixteen pixels at a time where the processor
// can (on, as at start) or eight (off), with the same pixels either way;
// true when it can. For the tests and benchmarks that hold the two to each
// other.
bool widecopies(bool on);
// The whole source scaled (nearest pixel) into the destination rectangle.
void stretchDraw(Surface& dst, Rect dstRect, const Surface& src, bool keyed);
// The whole surface set to the raw colour.
void fillColor(Surface& dst, uint16_t colour);
// The surface's colour key becomes its pixel at (x, y); ignored outside.
void colorKeyFromPixel(Surface& s, int x, int y);

// 24-bit colour to 5-6-5 by truncation of the low bits, as the picture
// loader converts: (200, 36, 120) becomes 51503.
constexpr uint16_t rgb565(int r, int g, int b) {
  return static_cast<uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}
