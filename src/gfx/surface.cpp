#include "gfx/surface.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

Rect intersect(const Rect& a, const Rect& b) {
  Rect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
         std::min(a.bottom, b.bottom)};
  if (r.empty()) return {0, 0, 0, 0};
  return r;
}

namespace {
// The largest surface we make: enough for the biggest level and its walls.
constexpr long long kMaxPixels = 16LL * 1024 * 1024 * 4;
}  // namespace

Surface::Surface(int w, int h) : w_(w), h_(h), canvas_(*this) {
  if (w <= 0 || h <= 0 || static_cast<long long>(w) * h > kMaxPixels) {
    char msg[96];
    std::snprintf(msg, sizeof msg, "Could not create memory surface (%d, %d)", w, h);
    throw DisplayError(msg);
  }
  pixels_.assign(static_cast<size_t>(w) * h, 0);
  clip_ = {0, 0, w, h};
}

uint16_t* Surface::lock(const Rect& r) {
  if (r.left < 0 || r.top < 0 || r.right > w_ || r.bottom > h_ || r.right < r.left ||
      r.bottom < r.top)
    return nullptr;
  return pixels_.data() + static_cast<size_t>(r.top) * w_ + r.left;
}

SurfacePtr createSurface(int w, int h) { return std::make_unique<Surface>(w, h); }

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

void copyRows(Surface& dst, int dx, int dy, const Surface& src, int sx, int sy, int w, int h,
              bool keyed) {
  if (w <= 0 || h <= 0) return;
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
      uint16_t* d = dst.row(dy + y) + dx;
      if (keyed)
        keyedRow(d, s, w, key);
      else
        std::memcpy(d, s, static_cast<size_t>(w) * 2);
    }
    return;
  }
  const uint16_t* s = src.row(sy) + sx;
  uint16_t* d = dst.row(dy) + dx;
  const size_t sp = static_cast<size_t>(src.width()), dp = static_cast<size_t>(dst.width());
  if (!keyed) {
    if (w == src.width() && w == dst.width()) {  // whole rows: one block
      std::memcpy(d, s, static_cast<size_t>(w) * h * 2);
      return;
    }
    for (int y = 0; y < h; ++y, s += sp, d += dp) std::memcpy(d, s, static_cast<size_t>(w) * 2);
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

void draw(Surface& dst, int x, int y, bool keyed, const Surface& src) {
  blitClip(dst, x, y, keyed, src.fullRect(), src);
}

void stretchDraw(Surface& dst, Rect dr, const Surface& src, bool keyed) {
  const int dw = dr.width(), dh = dr.height();
  if (dw <= 0 || dh <= 0) return;
  const Rect c = intersect(dr, dst.clipRect());
  if (c.empty()) return;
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
    uint16_t* d = dst.row(y) + c.left;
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
