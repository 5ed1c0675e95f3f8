#include "bmp.h"

#include <array>

namespace gen {

namespace {

void put16(std::vector<uint8_t>& o, uint32_t v) {
  o.push_back(v & 255);
  o.push_back((v >> 8) & 255);
}
void put32(std::vector<uint8_t>& o, uint32_t v) {
  put16(o, v & 0xFFFF);
  put16(o, v >> 16);
}
void put32be(std::vector<uint8_t>& o, uint32_t v) {
  o.push_back((v >> 24) & 255);
  o.push_back((v >> 16) & 255);
  o.push_back((v >> 8) & 255);
  o.push_back(v & 255);
}

uint32_t crc32(const uint8_t* p, size_t n, uint32_t crc = 0) {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  crc = ~crc;
  for (size_t i = 0; i < n; ++i) crc = table[(crc ^ p[i]) & 255] ^ (crc >> 8);
  return ~crc;
}

void chunk(std::vector<uint8_t>& o, const char* type, const std::vector<uint8_t>& data) {
  put32be(o, static_cast<uint32_t>(data.size()));
  size_t start = o.size();
  o.insert(o.end(), type, type + 4);
  o.insert(o.end(), data.begin(), data.end());
  put32be(o, crc32(o.data() + start, o.size() - start));
}

}  // namespace

std::vector<uint8_t> encodeBmp24(const Image8& im) {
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

std::vector<uint8_t> encodePng(const Image8& im) {
  std::vector<uint8_t> o = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> ihdr;
  put32be(ihdr, static_cast<uint32_t>(im.w));
  put32be(ihdr, static_cast<uint32_t>(im.h));
  ihdr.insert(ihdr.end(), {8, 2, 0, 0, 0});
  chunk(o, "IHDR", ihdr);

  std::vector<uint8_t> raw;
  raw.reserve(static_cast<size_t>(im.w * 3 + 1) * im.h);
  for (int y = 0; y < im.h; ++y) {
    raw.push_back(0);  // filter: none
    raw.insert(raw.end(), im.rgb.begin() + static_cast<size_t>(y) * im.w * 3,
               im.rgb.begin() + static_cast<size_t>(y + 1) * im.w * 3);
  }
  std::vector<uint8_t> z = {0x78, 0x01};
  size_t pos = 0;
  do {
    size_t n = raw.size() - pos;
    if (n > 65535) n = 65535;
    bool last = pos + n == raw.size();
    z.push_back(last ? 1 : 0);
    put16(z, static_cast<uint32_t>(n));
    put16(z, static_cast<uint32_t>(~n & 0xFFFF));
    z.insert(z.end(), raw.begin() + pos, raw.begin() + pos + n);
    pos += n;
  } while (pos < raw.size());
  uint32_t a = 1, b = 0;
  for (uint8_t c : raw) {
    a = (a + c) % 65521;
    b = (b + a) % 65521;
  }
  put32be(z, (b << 16) | a);
  chunk(o, "IDAT", z);
  chunk(o, "IEND", {});
  return o;
}

}  // namespace gen
