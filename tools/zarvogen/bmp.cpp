/*
 * Builds complete BMP files in memory as byte vectors. Both encoders append the header fields in
 * file order through the little-endian helpers, so the sequence of calls is the layout itself.
 * Nothing is patched afterwards, which is why row and data sizes are worked out first. Pixel rows
 * follow from the bottom up, each padded to four bytes.
 */
#include "bmp.h"

#include <cstddef>

namespace gen {

namespace {

void put16(std::vector<uint8_t>& o, uint32_t v) {
  o.push_back(v & 255);
  o.push_back((v >> 8) & 255);
}
// Low half first: 1078 (0x436) comes out as 36 04 00 00.
void put32(std::vector<uint8_t>& o, uint32_t v) {
  put16(o, v & 0xFFFF);
  put16(o, v >> 16);
}
}  // namespace

std::vector<uint8_t> encodeBmp24(const Image8& im) {
  // Rounds the row up to a multiple of four: 5 pixels take 15 bytes, stored as 16.
  uint32_t stride = (static_cast<uint32_t>(im.w) * 3 + 3) & ~3u;
  uint32_t dataSize = stride * static_cast<uint32_t>(im.h);
  std::vector<uint8_t> o;
  o.reserve(54 + dataSize);
  o.push_back('B');
  o.push_back('M');
  put32(o, 54 + dataSize);
  put32(o, 0);
  put32(o, 54);
  put32(o, 40);  // BITMAPINFOHEADER
  put32(o, static_cast<uint32_t>(im.w));
  put32(o, static_cast<uint32_t>(im.h));  // positive: bottom-up rows
  put16(o, 1);
  put16(o, 24);
  put32(o, 0);  // BI_RGB
  put32(o, dataSize);
  put32(o, 2835);
  put32(o, 2835);
  put32(o, 0);
  put32(o, 0);
  for (int y = im.h - 1; y >= 0; --y) {
    // Padding is counted from the row's own start, because the header's 54 bytes are not a
    // multiple of four.
    size_t row = o.size();
    for (int x = 0; x < im.w; ++x) {
      uint8_t r, g, b;
      im.get(x, y, r, g, b);
      o.push_back(b);
      o.push_back(g);
      o.push_back(r);
    }
    while (o.size() - row < stride) o.push_back(0);
  }
  return o;
}

std::vector<uint8_t> encodeBmp8(int w, int h, const std::vector<uint8_t>& index,
                                const std::vector<uint8_t>& palette) {
  const uint32_t stride = (static_cast<uint32_t>(w) + 3) & ~3u;
  const uint32_t dataSize = stride * static_cast<uint32_t>(h);
  // The pixels start after 256 palette entries of four bytes each.
  const uint32_t offset = 54 + 1024;
  std::vector<uint8_t> o;
  o.reserve(offset + dataSize);
  o.push_back('B');
  o.push_back('M');
  put32(o, offset + dataSize);
  put32(o, 0);
  put32(o, offset);
  put32(o, 40);
  put32(o, static_cast<uint32_t>(w));
  put32(o, static_cast<uint32_t>(h));
  put16(o, 1);
  put16(o, 8);
  put32(o, 0);
  put32(o, dataSize);
  put32(o, 2835);
  put32(o, 2835);
  put32(o, 256);
  put32(o, 0);
  for (size_t k = 0; k < 256; ++k) {
    // A short palette is filled up with black, since the header promises 256 entries; 6 bytes give
    // colours 0 and 1.
    const bool has = k * 3 + 2 < palette.size();
    o.push_back(has ? palette[k * 3 + 2] : 0);
    o.push_back(has ? palette[k * 3 + 1] : 0);
    o.push_back(has ? palette[k * 3] : 0);
    o.push_back(0);
  }
  for (int y = h - 1; y >= 0; --y) {
    // Needs at least w * h entries in index.
    o.insert(o.end(), index.begin() + static_cast<ptrdiff_t>(y) * w, index.begin() + static_cast<ptrdiff_t>(y + 1) * w);
    for (uint32_t k = static_cast<uint32_t>(w); k < stride; ++k) o.push_back(0);
  }
  return o;
}

}  // namespace gen
