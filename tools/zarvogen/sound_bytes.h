// Little-endian byte building for the music file writers.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace gen::music {

class Bytes {
 public:
  std::vector<uint8_t> data;
  size_t size() const { return data.size(); }
  void u8(unsigned v) { data.push_back(static_cast<uint8_t>(v & 0xFF)); }
  void u16(unsigned v) {
    u8(v);
    u8(v >> 8);
  }
  void u32(uint32_t v) {
    u16(v & 0xFFFF);
    u16(v >> 16);
  }
  // Text padded with zeros (or cut) to exactly n bytes.
  void text(const std::string& s, size_t n) {
    for (size_t i = 0; i < n; ++i) u8(i < s.size() ? static_cast<uint8_t>(s[i]) : 0);
  }
  void zeros(size_t n) { data.insert(data.end(), n, 0); }
  void align(size_t to) {
    while (data.size() % to) u8(0);
  }
  void put16At(size_t at, unsigned v) {
    data[at] = static_cast<uint8_t>(v & 0xFF);
    data[at + 1] = static_cast<uint8_t>((v >> 8) & 0xFF);
  }
  void put32At(size_t at, uint32_t v) {
    put16At(at, v & 0xFFFF);
    put16At(at + 2, v >> 16);
  }
};

}  // namespace gen::music
