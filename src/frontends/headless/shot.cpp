/*
 * Saves a picture of a 16-bit surface as PNG or BMP, chosen by the file name's ending. Both ways
 * widen each pixel to 8 bits a channel with the same helper, so they show the same colours. PNG
 * rows go to the shared writer, while the BMP is built whole in memory and then written through a
 * temporary file.
 */
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <vector>

#include "files/png_write.h"
#include "frontends/headless/headless.h"

namespace {

// Lowest byte first, as BMP wants whatever the machine's own order: 54 gives 36 00 00 00 in hex.
void put32le(std::vector<uint8_t>& v, uint32_t x) {
  for (int s = 0; s <= 24; s += 8) v.push_back(static_cast<uint8_t>(x >> s));
}
void put16le(std::vector<uint8_t>& v, uint32_t x) {
  v.push_back(static_cast<uint8_t>(x));
  v.push_back(static_cast<uint8_t>(x >> 8));
}

// Splits 5-6-5 bits and repeats each channel's top bits in the low ones, so that full stays full:
// 31 becomes 248 | 7 = 255, where a bare shift would stop at 248.
void rgb888(uint16_t p, uint8_t& r, uint8_t& g, uint8_t& b) {
  const int r5 = p >> 11, g6 = (p >> 5) & 63, b5 = p & 31;
  r = static_cast<uint8_t>((r5 << 3) | (r5 >> 2));
  g = static_cast<uint8_t>((g6 << 2) | (g6 >> 4));
  b = static_cast<uint8_t>((b5 << 3) | (b5 >> 2));
}

// 8-bit RGB rows, top-down, as the PNG writer takes them.
std::vector<uint8_t> rgbRows(const Surface& s) {
  std::vector<uint8_t> rgb;
  rgb.reserve(static_cast<size_t>(s.width()) * s.height() * 3);
  for (int y = 0; y < s.height(); ++y) {
    const uint16_t* row = s.row(y);
    for (int x = 0; x < s.width(); ++x) {
      uint8_t r, g, b;
      rgb888(row[x], r, g, b);
      rgb.insert(rgb.end(), {r, g, b});
    }
  }
  return rgb;
}

std::vector<uint8_t> encodeBmp(const Surface& s) {
  const int w = s.width(), h = s.height();
  // BMP rows are padded to a multiple of 4 bytes: 5 pixels take 15 bytes and become 16.
  const int rowBytes = (3 * w + 3) & ~3;
  std::vector<uint8_t> out = {'B', 'M'};
  // 54 is the 14-byte file header plus the 40-byte info header; the pixels start right after.
  put32le(out, static_cast<uint32_t>(54 + rowBytes * h));
  put32le(out, 0);
  put32le(out, 54);
  put32le(out, 40);
  put32le(out, static_cast<uint32_t>(w));
  // A positive height means the bottom row comes first, which is why the loop below runs upwards.
  put32le(out, static_cast<uint32_t>(h));
  put16le(out, 1);
  put16le(out, 24);
  put32le(out, 0);
  put32le(out, static_cast<uint32_t>(rowBytes * h));
  put32le(out, 2835);
  put32le(out, 2835);
  put32le(out, 0);
  put32le(out, 0);
  for (int y = h - 1; y >= 0; --y) {
    const uint16_t* row = s.row(y);
    for (int x = 0; x < w; ++x) {
      uint8_t r, g, b;
      rgb888(row[x], r, g, b);
      // BMP stores blue, green, red.
      out.push_back(b);
      out.push_back(g);
      out.push_back(r);
    }
    for (int p = 3 * w; p < rowBytes; ++p) out.push_back(0);
  }
  return out;
}

}  // namespace

void writeScreenshot(const Surface& s, const std::string& file) {
  // Only these two spellings count; any other ending, ".Png" included, gives a BMP.
  const bool png = file.size() >= 4 && (file.compare(file.size() - 4, 4, ".png") == 0 ||
                                        file.compare(file.size() - 4, 4, ".PNG") == 0);
  if (png) {
    writePngRgb(file, s.width(), s.height(), rgbRows(s));
    return;
  }
  const std::vector<uint8_t> bytes = encodeBmp(s);
  const std::string tmp = file + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error("cannot write " + tmp);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + tmp);
  }
  if (std::rename(tmp.c_str(), file.c_str()) != 0) throw std::runtime_error("cannot write " + file);
}
