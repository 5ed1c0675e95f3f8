// Small keyed pictures stamped into one view: the particles, persons, items
// and plain smoke drawn by the thousand every frame, clipped in one step.
#pragma once
#include <algorithm>
#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "gfx/surface.h"

namespace stamprows {

// A keyed copy may be done twice over the same pixels with the same result
// (a pixel is the source's where that is not the key, else left as it is),
// so a row is worked in whole blocks that overlap where its width is not a
// multiple of theirs: no pixel is left for one at a time, and no row reads
// or writes past its own ends. The last block is worked out from the
// pixels as they were, before the others are stored (a load of pixels just
// stored in part waits for the store).
#if defined(__SSE2__)
inline __m128i select(__m128i s, __m128i d, __m128i key) {
  const __m128i clear = _mm_cmpeq_epi16(s, key);
  return _mm_or_si128(_mm_and_si128(clear, d), _mm_andnot_si128(clear, s));
}
inline __m128i load8(const uint16_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
inline __m128i load4(const uint16_t* p) { return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)); }
inline __m128i load2(const uint16_t* p) {
  int32_t v;
  std::memcpy(&v, p, 4);
  return _mm_cvtsi32_si128(v);
}
inline void store8(uint16_t* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }
inline void store4(uint16_t* p, __m128i v) { _mm_storel_epi64(reinterpret_cast<__m128i*>(p), v); }
inline void store2(uint16_t* p, __m128i v) {
  const int32_t w = _mm_cvtsi128_si32(v);
  std::memcpy(p, &w, 4);
}
// Blocks of 8 pixels, the last one ending at the row's end (n >= 8).
inline void row8(uint16_t* d, const uint16_t* s, int n, __m128i key) {
  const __m128i tail = select(load8(s + n - 8), load8(d + n - 8), key);
  for (int i = 0; i + 8 <= n; i += 8) store8(d + i, select(load8(s + i), load8(d + i), key));
  store8(d + n - 8, tail);
}
// Two blocks of 4 pixels, from each end (4 <= n <= 8).
inline void row4(uint16_t* d, const uint16_t* s, int n, __m128i key) {
  const __m128i head = select(load4(s), load4(d), key);
  const __m128i tail = select(load4(s + n - 4), load4(d + n - 4), key);
  store4(d, head);
  store4(d + n - 4, tail);
}
// A row of 2 pixels in one block.
inline void row2(uint16_t* d, const uint16_t* s, __m128i key) { store2(d, select(load2(s), load2(d), key)); }
#endif

// One pixel at a time: a row of a known width is unrolled.
template <int N>
inline void fixed(uint16_t* d, int dpitch, const uint16_t* s, int spitch, int rows, uint16_t key) {
  for (int r = 0; r < rows; ++r, d += dpitch, s += spitch)
    for (int i = 0; i < N; ++i) d[i] = s[i] != key ? s[i] : d[i];
}

inline void keyed(uint16_t* d, int dpitch, const uint16_t* s, int spitch, int n, int rows, uint16_t key) {
#if defined(__SSE2__)
  const __m128i k = _mm_set1_epi16(static_cast<short>(key));
  if (n >= 8) {
    for (int r = 0; r < rows; ++r, d += dpitch, s += spitch) row8(d, s, n, k);
    return;
  }
  if (n >= 4) {
    for (int r = 0; r < rows; ++r, d += dpitch, s += spitch) row4(d, s, n, k);
    return;
  }
  if (n == 2) {
    for (int r = 0; r < rows; ++r, d += dpitch, s += spitch) row2(d, s, k);
    return;
  }
#else
  if (n > 3) {
    for (int r = 0; r < rows; ++r, d += dpitch, s += spitch)
      for (int i = 0; i < n; ++i) d[i] = s[i] != key ? s[i] : d[i];
    return;
  }
#endif
  // Narrower rows (1 to 3 pixels) are unrolled.
  switch (n) {
    case 1: return fixed<1>(d, dpitch, s, spitch, rows, key);
    case 2: return fixed<2>(d, dpitch, s, spitch, rows, key);
    default: return fixed<3>(d, dpitch, s, spitch, rows, key);
  }
}

}  // namespace stamprows

// The rectangle r of src, its top-left at (x, y) of dst, cut to `clip` (which
// must lie within dst); pixels equal to `key` are left out.
inline void stamp(Surface& dst, const Rect& clip, int x, int y, const Surface& src, const Rect& r,
                  uint16_t key) {
  const int x0 = std::max(x, clip.left), y0 = std::max(y, clip.top);
  const int x1 = std::min(x + r.width(), clip.right), y1 = std::min(y + r.height(), clip.bottom);
  if (x0 >= x1 || y0 >= y1) return;
  const uint16_t* s = src.row(r.top + y0 - y) + r.left + (x0 - x);
  stamprows::keyed(dst.row(y0) + x0, dst.pitch() / 2, s, src.pitch() / 2, x1 - x0, y1 - y0, key);
}

// The whole of src, keyed with its own colour key.
inline void stamp(Surface& dst, const Rect& clip, int x, int y, const Surface& src) {
  stamp(dst, clip, x, y, src, src.fullRect(), src.colorKey());
}

// The view's screen rectangle, kept within the back buffer.
inline Rect viewarea(const Rect& viewclip, const Surface& back) {
  return intersect(viewclip, back.fullRect());
}
