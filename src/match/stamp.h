// Small keyed pictures stamped into one view: the particles, persons, items
// and plain smoke drawn by the thousand every frame, clipped in one step.
#pragma once
#include <algorithm>
#include <cstdint>

#include "gfx/surface.h"

// The rectangle r of src, its top-left at (x, y) of dst, cut to `clip` (which
// must lie within dst); pixels equal to `key` are left out.
inline void stamp(Surface& dst, const Rect& clip, int x, int y, const Surface& src, const Rect& r,
                  uint16_t key) {
  const int x0 = std::max(x, clip.left), y0 = std::max(y, clip.top);
  const int x1 = std::min(x + r.width(), clip.right), y1 = std::min(y + r.height(), clip.bottom);
  if (x0 >= x1 || y0 >= y1) return;
  const int n = x1 - x0;
  for (int yy = y0; yy < y1; ++yy) {
    const uint16_t* s = src.row(r.top + yy - y) + r.left + (x0 - x);
    uint16_t* d = dst.row(yy) + x0;
    for (int i = 0; i < n; ++i) {
      const uint16_t p = s[i];
      d[i] = p != key ? p : d[i];
    }
  }
}

// The whole of src, keyed with its own colour key.
inline void stamp(Surface& dst, const Rect& clip, int x, int y, const Surface& src) {
  stamp(dst, clip, x, y, src, src.fullRect(), src.colorKey());
}

// The view's screen rectangle, kept within the back buffer.
inline Rect viewarea(const Rect& viewclip, const Surface& back) {
  return intersect(viewclip, back.fullRect());
}
