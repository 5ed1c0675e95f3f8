#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <vector>

#include "frontends/headless/headless.h"

namespace {

void put32be(std::vector<uint8_t>& v, uint32_t x) {
  for (int s = 24; s >= 0; s -= 8) v.push_back(static_cast<uint8_t>(x >> s));
}
void put32le(std::vector<uint8_t>& v, uint32_t x) {
  for (int s = 0; s <= 24; s += 8) v.push_back(static_cast<uint8_t>(x >> s));
}
void put16le(std::vector<uint8_t>& v, uint32_t x) {
  v.push_back(static_cast<uint8_t>(x));
  v.push_back(static_cast<uint8_t>(x >> 8));
}

uint32_t crc32(const uint8_t* p, size_t n, uint32_t crc = 0) {
  static uint32_t table[256];
  static bool made = false;
  if (!made) {
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      table[i] = c;
    }
    made = true;
  }
  crc = ~crc;
  for (size_t i = 0; i < n; ++i) crc = table[(crc ^ p[i]) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

void chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
  put32be(out, static_cast<uint32_t>(data.size()));
  std::vector<uint8_t> body(type, type + 4);
  body.insert(body.end(), data.begin(), data.end());
  out.insert(out.end(), body.begin(), body.end());
  put32be(out, crc32(body.data(), body.size()));
}

void rgb888(uint16_t p, uint8_t& r, uint8_t& g, uint8_t& b) {
  const int r5 = p >> 11, g6 = (p >> 5) & 63, b5 = p & 31;
  r = static_cast<uint8_t>((r5 << 3) | (r5 >> 2));
  g = static_cast<uint8_t>((g6 << 2) | (g6 >> 4));
  b = static_cast<uint8_t>((b5 << 3) | (b5 >> 2));
}

// PNG, 24-bit, with stored (uncompressed) deflate blocks: no library needed.
std::vector<uint8_t> encodePng(const Surface& s) {
  const int w = s.width(), h = s.height();
  std::vector<uint8_t> raw;
  raw.reserve(static_cast<size_t>(h) * (1 + 3 * w));
  for (int y = 0; y < h; ++y) {
    raw.push_back(0);
    const uint16_t* row = s.row(y);
    for (int x = 0; x < w; ++x) {
      uint8_t r, g, b;
      rgb888(row[x], r, g, b);
      raw.push_back(r);
      raw.push_back(g);
      raw.push_back(b);
    }
  }
  std::vector<uint8_t> z = {0x78, 0x01};
  size_t pos = 0;
  do {
    const size_t n = std::min<size_t>(65535, raw.size() - pos);
    z.push_back(pos + n == raw.size() ? 1 : 0);
    put16le(z, static_cast<uint32_t>(n));
    put16le(z, static_cast<uint32_t>(~n & 0xFFFF));
    z.insert(z.end(), raw.begin() + static_cast<long>(pos), raw.begin() + static_cast<long>(pos + n));
    pos += n;
  } while (pos < raw.size());
  uint32_t a = 1, b = 0;
  for (uint8_t c : raw) {
    a = (a + c) % 65521;
    b = (b + a) % 65521;
  }
  put32be(z, (b << 16) | a);

  std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> ihdr;
  put32be(ihdr, static_cast<uint32_t>(w));
  put32be(ihdr, static_cast<uint32_t>(h));
  ihdr.insert(ihdr.end(), {8, 2, 0, 0, 0});
  chunk(out, "IHDR", ihdr);
  chunk(out, "IDAT", z);
  chunk(out, "IEND", {});
  return out;
}

std::vector<uint8_t> encodeBmp(const Surface& s) {
  const int w = s.width(), h = s.height();
  const int rowBytes = (3 * w + 3) & ~3;
  std::vector<uint8_t> out = {'B', 'M'};
  put32le(out, static_cast<uint32_t>(54 + rowBytes * h));
  put32le(out, 0);
  put32le(out, 54);
  put32le(out, 40);
  put32le(out, static_cast<uint32_t>(w));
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
  const bool png = file.size() >= 4 && (file.compare(file.size() - 4, 4, ".png") == 0 ||
                                        file.compare(file.size() - 4, 4, ".PNG") == 0);
  const std::vector<uint8_t> bytes = png ? encodePng(s) : encodeBmp(s);
  const std::string tmp = file + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error("cannot write " + tmp);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + tmp);
  }
  if (std::rename(tmp.c_str(), file.c_str()) != 0) throw std::runtime_error("cannot write " + file);
}
