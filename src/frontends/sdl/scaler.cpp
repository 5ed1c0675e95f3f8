/*
 * Builds a table with one window pixel for each possible 16-bit colour, then enlarges pictures by
 * looking every pixel up in it. The table depends on the pixel format alone, so callers can keep
 * it from frame to frame until the format changes.
 */
#include "frontends/sdl/scaler.h"

#include <cstring>

PixelWidening pixelWidening(const SDL_PixelFormat& format) {
  std::vector<uint16_t> all(65536);
  for (uint32_t i = 0; i < all.size(); ++i) all[i] = static_cast<uint16_t>(i);
  std::vector<uint32_t> argb(65536);
  // The 65536 colours pass as a 256 x 256 picture, hence rows of 512 bytes in and 1024 out.
  SDL_ConvertPixels(256, 256, SDL_PIXELFORMAT_RGB565, all.data(), 512, SDL_PIXELFORMAT_ARGB8888, argb.data(),
                    1024);
  PixelWidening p;
  p.of.resize(65536);
  for (size_t i = 0; i < argb.size(); ++i)
    p.of[i] = SDL_MapRGB(&format, static_cast<Uint8>(argb[i] >> 16), static_cast<Uint8>(argb[i] >> 8),
                         static_cast<Uint8>(argb[i]));
  return p;
}

void scaleWhole(const uint16_t* src, int srcPitch, int w, int h, uint32_t* dst, int dstPitch, int k,
                const PixelWidening& px) {
  const uint32_t* of = px.of.data();
  for (int y = 0; y < h; ++y) {
    const uint16_t* s = src + static_cast<long>(y) * srcPitch;
    // Source row y starts k rows per row down: with k = 3, row 2 fills rows 6 to 8.
    uint32_t* d = dst + static_cast<long>(y) * k * dstPitch;
    if (k == 1) {
      for (int x = 0; x < w; ++x) d[x] = of[s[x]];
    } else if (k == 2) {
      for (int x = 0; x < w; ++x) d[2 * x] = d[2 * x + 1] = of[s[x]];
    } else {
      for (int x = 0; x < w; ++x) {
        const uint32_t c = of[s[x]];
        for (int i = 0; i < k; ++i) d[k * x + i] = c;
      }
    }
    // The other rows of the band are copies of the first.
    for (int i = 1; i < k; ++i) std::memcpy(d + static_cast<long>(i) * dstPitch, d, sizeof(uint32_t) * w * k);
  }
}
