/*
 * Builds messages byte by byte and reads them back with a bounds check before each step. Wider
 * numbers are written as two halves, low half first, so 0x1234 becomes 34 12 whatever the
 * machine's own byte order. The reader moves at_ forward from just after the kind byte, and a
 * failed check throws WireError.
 */
#include "net/wire.h"

#include <cstring>

WireWriter& WireWriter::u8(uint8_t v) {
  out_.push_back(static_cast<char>(v));
  return *this;
}
WireWriter& WireWriter::u16(uint16_t v) { return u8(v & 0xFF).u8(static_cast<uint8_t>(v >> 8)); }
WireWriter& WireWriter::u32(uint32_t v) { return u16(v & 0xFFFF).u16(static_cast<uint16_t>(v >> 16)); }
WireWriter& WireWriter::u64(uint64_t v) { return u32(v & 0xFFFFFFFFu).u32(static_cast<uint32_t>(v >> 32)); }
WireWriter& WireWriter::real(double v) {
  uint64_t b;
  std::memcpy(&b, &v, sizeof b);
  return u64(b);
}
WireWriter& WireWriter::str(const std::string& s) {
  u32(static_cast<uint32_t>(s.size()));
  out_ += s;
  return *this;
}

uint64_t WireReader::take(int bytes) {
  // For an empty message at_ is past the end and the subtraction wraps, which the second test
  // catches.
  if (in_.size() - at_ < static_cast<size_t>(bytes) || at_ > in_.size())
    throw WireError(std::string("message '") + kind() + "' cut short");
  uint64_t v = 0;
  // Without the unsigned char step, a byte such as 0xFF could be sign-extended over the higher
  // bits.
  for (int i = 0; i < bytes; ++i) v |= static_cast<uint64_t>(static_cast<unsigned char>(in_[at_ + i])) << (8 * i);
  at_ += static_cast<size_t>(bytes);
  return v;
}
uint8_t WireReader::u8() { return static_cast<uint8_t>(take(1)); }
uint16_t WireReader::u16() { return static_cast<uint16_t>(take(2)); }
uint32_t WireReader::u32() { return static_cast<uint32_t>(take(4)); }
uint64_t WireReader::u64() { return take(8); }
double WireReader::real() {
  const uint64_t b = u64();
  double v;
  std::memcpy(&v, &b, sizeof v);
  return v;
}
std::string WireReader::str(size_t most) {
  const uint32_t n = u32();
  // The length is checked before the text is copied.
  if (n > most || in_.size() - at_ < n)
    throw WireError(std::string("message '") + kind() + "': a text of " + std::to_string(n) + " bytes does not fit");
  std::string s = in_.substr(at_, n);
  at_ += n;
  return s;
}
void WireReader::end() const {
  if (at_ != in_.size()) throw WireError(std::string("message '") + kind() + "' has bytes left over");
}
