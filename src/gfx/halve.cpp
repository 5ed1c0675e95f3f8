/*
 * Averages red, green and blue separately over each block of a 5-6-5 picture and writes the
 * rounded means into a new surface, which the caller owns.
 */
#include "gfx/halve.h"

#include <algorithm>

SurfacePtr halved(const Surface& src) {
  const int w = std::max(1, src.width() / 2), h = std::max(1, src.height() / 2);
  SurfacePtr out = createSurface(w, h);
  const uint16_t key = src.colorKey();
  out->setColorKey(key);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      int r = 0, gr = 0, b = 0, n = 0;
      for (int dy = 0; dy < 2; ++dy) {
        for (int dx = 0; dx < 2; ++dx) {
          // The clamp matters only for a source one pixel wide or high, whose pixels are then
          // counted twice.
          const int sx = std::min(2 * x + dx, src.width() - 1), sy = std::min(2 * y + dy, src.height() - 1);
          const uint16_t p = src.pixel(sx, sy);
          if (p == key) continue;
          r += p >> 11;
          gr += (p >> 5) & 63;
          b += p & 31;
          ++n;
        }
      }
      uint16_t v = key;
      if (n >= 3) {
        // Adding n / 2 rounds to nearest: a red sum of 50 over 3 pixels gives 51 / 3 = 17.
        v = static_cast<uint16_t>(((r + n / 2) / n) << 11 | ((gr + n / 2) / n) << 5 | ((b + n / 2) / n));
        // A mean that happens to equal the key would turn transparent.
        if (v == key) v ^= 1;
      }
      out->setPixel(x, y, v);
    }
  }
  return out;
}
