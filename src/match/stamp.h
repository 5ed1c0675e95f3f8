// Small keyed pictures stamped into one view: the particles, persons, items
// and plain smoke drawn by the thousand every frame, clipped in one step.
#pragma once
#include <algorithm>
#include <cstdint>

#include "gfx/surface.h"

namespace stamprows {

// Rows of a fixed width: a particle is 2 to 6 pixels wide, an item's frame
// 10 to 14, and a loop of a known length is unrolled.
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
  if (n <= 16) {
    const uint16_t* s = src.row(r.top + y0 - y) + r.left + (x0 - x);
    uint16_t* d = dst.row(y0) + x0;
    const int sp = src.pitch() / 2, dp = dst.pitch() / 2, rows = y1 - y0;
    using Rows = void (*)(uint16_t*, int, const uint16_t*, int, int, uint16_t);
    static constexpr Rows byWidth[17] = {
        nullptr,
        stamprows::keyed<1>,  stamprows::keyed<2>,  stamprows::keyed<3>,  stamprows::keyed<4>,
        stamprows::keyed<5>,  stamprows::keyed<6>,  stamprows::keyed<7>,  stamprows::keyed<8>,
        stamprows::keyed<9>,  stamprows::keyed<10>, stamprows::keyed<11>, stamprows::keyed<12>,
        stamprows::keyed<13>, stamprows::keyed<14>, stamprows::keyed<15>, stamprows::keyed<16>};
    return byWidth[n](d, dp, s, sp, rows, key);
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
