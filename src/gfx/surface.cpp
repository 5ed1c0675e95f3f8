#include "gfx/surface.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#if defined(__SSE2__) && defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define ZARVO_WIDE_COPY 1
#else
#define ZARVO_WIDE_COPY 0
#endif

Rect intersect(const Rect& a, const Rect& b) {
  Rect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
         std::min(a.bottom, b.bottom)};
  if (r.empty()) return {0, 0, 0, 0};
  return r;
}

namespace {
std::atomic<uint64_t> surfaces{0};
}  // namespace

Surface::Surface(int w, int h) : w_(w), h_(h), canvas_(*this), id_(++surfaces) {
  if (w <= 0 || h <= 0 || static_cast<long long>(w) * h > kMaxSurfacePixels) {
    char msg[96];
    std::snprintf(msg, sizeof msg, "Could not create memory surface (%d, %d)", w, h);
    throw DisplayError(msg);
  }
  pixels_.assign(static_cast<size_t>(w) * h, 0);
  clip_ = {0, 0, w, h};
}

uint16_t* Surface::lock(const Rect& r) {
  ++version_;
  if (r.left < 0 || r.top < 0 || r.right > w_ || r.bottom > h_ || r.right < r.left ||
      r.bottom < r.top)
    return nullptr;
  if (journal_) journal_->touch(r.left, r.top, r.right, r.bottom);
  return pixels_.data() + static_cast<size_t>(r.top) * w_ + r.left;
}

SurfacePtr createSurface(int w, int h) { return std::make_unique<Surface>(w, h); }

namespace {
// Runs are kept for sprite-sized pictures only: a big noisy one could need
// more room for its runs than for its pixels.
constexpr long long kMaxRunPixels = 256 * 256;
}  // namespace

const Surface::Runs* Surface::keyedRuns() const {
  if (runsfor_ == version_) return &runs_;
  if (static_cast<long long>(w_) * h_ > kMaxRunPixels) return nullptr;
  if (runsasked_ != version_) {
    runsasked_ = version_;
    return nullptr;
  }
  runs_.first.assign(static_cast<size_t>(h_) + 1, 0);
  runs_.runs.clear();
  for (int y = 0; y < h_; ++y) {
    const uint16_t* p = row(y);
    int x = 0;
    while (x < w_) {
      while (x < w_ && p[x] == key_) ++x;
      const int start = x;
      while (x < w_ && p[x] != key_) ++x;
      if (x > start) runs_.runs.push_back(Run{start, x - start});
    }
    runs_.first[static_cast<size_t>(y) + 1] = static_cast<int32_t>(runs_.runs.size());
  }
  runsfor_ = version_;
  return &runs_;
}

const std::vector<Surface::Ink>* Surface::inkRows() const {
  if (inkfor_ == version_) return &ink_;
  if (static_cast<long long>(w_) * h_ > kMaxRunPixels) return nullptr;
  if (inkasked_ != version_) {
    inkasked_ = version_;
    return nullptr;
  }
  ink_.assign(static_cast<size_t>(h_), Ink{0, 0});
  for (int y = 0; y < h_; ++y) {
    const uint16_t* p = row(y);
    int l = 0, r = w_;
    while (l < r && p[l] == 0) ++l;
    while (r > l && p[r - 1] == 0) --r;
    ink_[y] = Ink{l, r};
  }
  inkfor_ = version_;
  return &ink_;
}

namespace {

// A keyed row: every destination pixel is rewritten, with itself where the
// source pixel is the key, so the loop has no branch and runs in vector
// registers; the result is the same as skipping the keyed pixels.
inline void keyedRow(uint16_t* d, const uint16_t* s, int w, uint16_t key) {
  for (int x = 0; x < w; ++x) {
    const uint16_t p = s[x];
    const uint16_t q = d[x];
    d[x] = p != key ? p : q;
  }
}

// n pixels from s to d (apart), eight at a time where it can, the last
// block laid over the one before it rather than a pixel at a time.
inline void copyRun(uint16_t* d, const uint16_t* s, int n) {
  if (n >= 8) {
    int i = 0;
    for (; i + 8 <= n; i += 8) std::memcpy(d + i, s + i, 16);
    if (i < n) std::memcpy(d + n - 8, s + n - 8, 16);
  } else if (n >= 4) {
    std::memcpy(d, s, 8);
    std::memcpy(d + n - 4, s + n - 4, 8);
  } else if (n >= 2) {
    std::memcpy(d, s, 4);
    std::memcpy(d + n - 2, s + n - 2, 4);
  } else if (n == 1) {
    d[0] = s[0];
  }
}

#if ZARVO_WIDE_COPY
// Where the processor has them, runs of 16 pixels or more go 16 at a time,
// the last 16 laid over the block before them; shorter ones as above.
__attribute__((target("avx2"))) void wholeRunsWide(uint16_t* d, const uint16_t* s, size_t dp, size_t sp,
                                                   const Surface::Run* run, const int32_t* first, int h) {
  for (int y = 0; y < h; ++y, s += sp, d += dp)
    for (int32_t k = first[y]; k < first[y + 1]; ++k) {
      uint16_t* to = d + run[k].start;
      const uint16_t* from = s + run[k].start;
      const int n = run[k].len;
      if (n < 16) {
        copyRun(to, from, n);
        continue;
      }
      for (int i = 0; i < n - 16; i += 16)
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + i),
                            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + i)));
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + n - 16),
                          _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + n - 16)));
    }
}
bool cpuwide() {
  static const bool yes = __builtin_cpu_supports("avx2");
  return yes;
}
#else
void wholeRunsWide(uint16_t*, const uint16_t*, size_t, size_t, const Surface::Run*, const int32_t*, int) {}
bool cpuwide() { return false; }
#endif

bool widewanted = true;

// A keyed copy by the source's runs: the part of each run within columns
// sx .. sx + w - 1 is copied, the keyed pixels are never read.
void copyRuns(Surface& dst, int dx, int dy, const Surface& src, const Surface::Runs& runs, int sx,
              int sy, int w, int h) {
  const Surface::Run* run = runs.runs.data();
  const int32_t* first = runs.first.data() + sy;
  const size_t sp = static_cast<size_t>(src.width()), dp = static_cast<size_t>(dst.width());
  if (sx == 0 && w == src.width()) {  // whole rows: every run as it is
    const uint16_t* s = src.row(sy);
    uint16_t* d = dst.touchedRow(dy) + dx;
    if (widewanted && cpuwide()) return wholeRunsWide(d, s, dp, sp, run, first, h);
    for (int y = 0; y < h; ++y, s += sp, d += dp)
      for (int32_t k = first[y]; k < first[y + 1]; ++k) copyRun(d + run[k].start, s + run[k].start, run[k].len);
    return;
  }
  // A part of a wide picture (a glyph of a font sheet): the runs of each
  // row are in order, so the first that reaches the part is looked up and
  // the walk stops at the first that starts past it.
  const int right = sx + w;
  for (int y = 0; y < h; ++y) {
    const uint16_t* s = src.row(sy + y);
    uint16_t* d = dst.touchedRow(dy + y) + dx;
    const Surface::Run* a = run + first[y];
    const Surface::Run* b = run + first[y + 1];
    if (b - a > 8)
      a = std::partition_point(a, b, [sx](const Surface::Run& r) { return r.start + r.len <= sx; });
    else
      while (a < b && a->start + a->len <= sx) ++a;
    for (; a < b && a->start < right; ++a) {
      const int l = std::max(a->start, sx);
      const int r = std::min(a->start + a->len, right);
      copyRun(d + (l - sx), s + l, r - l);
    }
  }
}

void copyRows(Surface& dst, int dx, int dy, const Surface& src, int sx, int sy, int w, int h,
              bool keyed) {
  if (w <= 0 || h <= 0) return;
  dst.touch(Rect{dx, dy, dx + w, dy + h});
  const uint16_t key = src.colorKey();
  if (&dst == &src) {
    // A copy within one surface reads the whole source before writing, so
    // overlapping rectangles come out as a copy from the picture as it was.
    std::vector<uint16_t> tmp(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
      std::memcpy(tmp.data() + static_cast<size_t>(y) * w, src.row(sy + y) + sx,
                  static_cast<size_t>(w) * 2);
    for (int y = 0; y < h; ++y) {
      const uint16_t* s = tmp.data() + static_cast<size_t>(y) * w;
      uint16_t* d = dst.touchedRow(dy + y) + dx;
      if (keyed)
        keyedRow(d, s, w, key);
      else
        std::memcpy(d, s, static_cast<size_t>(w) * 2);
    }
    return;
  }
  const uint16_t* s = src.row(sy) + sx;
  uint16_t* d = dst.touchedRow(dy) + dx;
  const size_t sp = static_cast<size_t>(src.width()), dp = static_cast<size_t>(dst.width());
  if (!keyed) {
    if (w == src.width() && w == dst.width()) {  // whole rows: one block
      std::memcpy(d, s, static_cast<size_t>(w) * h * 2);
      return;
    }
    for (int y = 0; y < h; ++y, s += sp, d += dp) std::memcpy(d, s, static_cast<size_t>(w) * 2);
  } else if (const Surface::Runs* runs = src.keyedRuns()) {
    copyRuns(dst, dx, dy, src, *runs, sx, sy, w, h);
  } else {
    for (int y = 0; y < h; ++y, s += sp, d += dp) keyedRow(d, s, w, key);
  }
}

}  // namespace

void blitClip(Surface& dst, int x, int y, bool keyed, Rect sr, const Surface& src) {
  // A source rectangle reaching outside the source is cut to it (a repainted
  // picture of the wrong size then shows what it has instead of failing).
  if (sr.left < 0) { x -= sr.left; sr.left = 0; }
  if (sr.top < 0) { y -= sr.top; sr.top = 0; }
  sr.right = std::min(sr.right, src.width());
  sr.bottom = std::min(sr.bottom, src.height());
  if (sr.empty()) return;
  const Rect clip = dst.clipRect();
  if (x < clip.left) { sr.left += clip.left - x; x = clip.left; }
  if (y < clip.top) { sr.top += clip.top - y; y = clip.top; }
  if (x + sr.width() > clip.right) sr.right = sr.left + (clip.right - x);
  if (y + sr.height() > clip.bottom) sr.bottom = sr.top + (clip.bottom - y);
  if (sr.empty()) return;
  copyRows(dst, x, y, src, sr.left, sr.top, sr.width(), sr.height(), keyed);
}

bool widecopies(bool on) {
  widewanted = on;
  return cpuwide();
}

void draw(Surface& dst, int x, int y, bool keyed, const Surface& src) {
  blitClip(dst, x, y, keyed, src.fullRect(), src);
}

void stretchDraw(Surface& dst, Rect dr, const Surface& src, bool keyed) {
  const int dw = dr.width(), dh = dr.height();
  if (dw <= 0 || dh <= 0) return;
  const Rect c = intersect(dr, dst.clipRect());
  if (c.empty()) return;
  dst.touch(c);
  const uint16_t key = src.colorKey();
  const int sw = src.width(), sh = src.height();
  // Nearest pixel: destination column i of the rectangle shows source column
  // i * sw / dw (exact, by a running remainder), and likewise for rows.
  const int i0 = c.left - dr.left;
  const int64_t sx0 = static_cast<int64_t>(i0) * sw / dw;
  const int64_t rx0 = static_cast<int64_t>(i0) * sw % dw;
  const int qx = sw / dw, remx = sw % dw;
  for (int y = c.top; y < c.bottom; ++y) {
    const int sy = static_cast<int>(static_cast<int64_t>(y - dr.top) * sh / dh);
    const uint16_t* s = src.row(sy);
    uint16_t* d = dst.touchedRow(y) + c.left;
    const int n = c.width();
    if (dw == sw) {
      if (keyed)
        keyedRow(d, s + i0, n, key);
      else
        std::memmove(d, s + i0, static_cast<size_t>(n) * 2);
      continue;
    }
    int64_t sx = sx0, r = rx0;
    for (int i = 0; i < n; ++i) {
      const uint16_t p = s[sx];
      if (!keyed || p != key) d[i] = p;
      sx += qx;
      r += remx;
      if (r >= dw) {
        r -= dw;
        ++sx;
      }
    }
  }
}

void fillColor(Surface& dst, uint16_t colour) {
  uint16_t* p = dst.data();
  const size_t n = static_cast<size_t>(dst.width()) * dst.height();
  for (size_t i = 0; i < n; ++i) p[i] = colour;
}

void colorKeyFromPixel(Surface& s, int x, int y) {
  if (x < 0 || y < 0 || x >= s.width() || y >= s.height()) return;
  s.setColorKey(s.pixel(x, y));
}
