// Small keyed pictures stamped into one view: the particles, persons, items
// and plain smoke drawn by the thousand every frame, clipped in one step.
#pragma once
#include <algorithm>
#include <cstdint>

#include "gfx/surface.h"

namespace stamprows {

// Rows of a fixed width: a particle is 2 to 6 pixels wide, and a loop of a
// known length is unrolled.
template <int N>
inline void keyed(uint16_t* d, int dpitch, const uint16_t* s, int spitch, int rows, uint16_t key) {
  for (int r = 0; r < rows; ++r, d += dpitch, s += spitch)
    for (int i = 0; i < N; ++i) d[i] = s[i] != key ? s[i] : d[i];
}

}  // namespace stamprows

// The rectangle r of src, its top-left at (x, y) of dst, cut to `clip` (which
// must lie within dst); pixels equal to `key` are left out.
inline void stamp(Surface& dst, const Rect& clip, int x, int y, const Surface& src, const Rect& r,
                  uint16_t key) {
  const int x0 = std::max(x, clip.left), y0 = std::max(y, clip.top);
  const int x1 = std::min(x + r.width(), clip.right), y1 = std::min(y + r.height(), clip.bottom);
  if (x0 >= x1 || y0 >= y1) return;
  const int n = x1 - x0;
  if (n <= 8) {
    const uint16_t* s = src.row(r.top + y0 - y) + r.left + (x0 - x);
    uint16_t* d = dst.row(y0) + x0;
    const int sp = src.pitch() / 2, dp = dst.pitch() / 2, rows = y1 - y0;
    switch (n) {
      case 1: return stamprows::keyed<1>(d, dp, s, sp, rows, key);
      case 2: return stamprows::keyed<2>(d, dp, s, sp, rows, key);
      case 3: return stamprows::keyed<3>(d, dp, s, sp, rows, key);
      case 4: return stamprows::keyed<4>(d, dp, s, sp, rows, key);
      case 5: return stamprows::keyed<5>(d, dp, s, sp, rows, key);
      case 6: return stamprows::keyed<6>(d, dp, s, sp, rows, key);
      case 7: return stamprows::keyed<7>(d, dp, s, sp, rows, key);
      default: return stamprows::keyed<8>(d, dp, s, sp, rows, key);
    }
  }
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
