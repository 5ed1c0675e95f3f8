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

void copyRows(Surface& dst, int dx, int dy, const Surface& src, int sx, int sy, int w, int h,
              bool keyed) {
  if (w <= 0 || h <= 0) return;
  const uint16_t key = src.colorKey();
  for (int y = 0; y < h; ++y) {
    const uint16_t* s = src.row(sy + y) + sx;
    uint16_t* d = dst.row(dy + y) + dx;
    if (!keyed) {
      std::memcpy(d, s, static_cast<size_t>(w) * 2);
    } else {
      for (int x = 0; x < w; ++x) {
        const uint16_t p = s[x];
        if (p != key) d[x] = p;
      }
    }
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
  // Source position by 16.16 fixed point from the unclipped rectangle.
  const int64_t stepx = (static_cast<int64_t>(src.width()) << 16) / dw;
  const int64_t stepy = (static_cast<int64_t>(src.height()) << 16) / dh;
  for (int y = c.top; y < c.bottom; ++y) {
    const int sy = static_cast<int>(((y - dr.top) * stepy) >> 16);
    const uint16_t* s = src.row(std::min(sy, src.height() - 1));
    uint16_t* d = dst.row(y);
    int64_t fx = (c.left - dr.left) * stepx;
    if (dw == src.width() && !keyed) {
      std::memcpy(d + c.left, s + (c.left - dr.left), static_cast<size_t>(c.width()) * 2);
      continue;
    }
    for (int x = c.left; x < c.right; ++x, fx += stepx) {
      const uint16_t p = s[std::min(static_cast<int>(fx >> 16), src.width() - 1)];
      if (!keyed || p != key) d[x] = p;
    }
  }
}

void fillColor(Surface& dst, uint16_t colour) {
  std::fill(dst.data(), dst.data() + static_cast<size_t>(dst.width()) * dst.height(), colour);
}

void colorKeyFromPixel(Surface& s, int x, int y) {
  if (x < 0 || y < 0 || x >= s.width() || y >= s.height()) return;
  s.setColorKey(s.pixel(x, y));
}
