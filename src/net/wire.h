// The bytes of the network messages: little-endian numbers and
// length-prefixed strings, written in order and read back the same way. A
// message cut short or too long for its kind is refused, never read past.
#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>

// A message that does not read as its kind: what was wrong.
struct WireError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class WireWriter {
 public:
  explicit WireWriter(char kind) { out_.push_back(kind); }
  WireWriter& u8(uint8_t v);
  WireWriter& u16(uint16_t v);
  WireWriter& u32(uint32_t v);
  WireWriter& u64(uint64_t v);
  WireWriter& i32(int32_t v) { return u32(static_cast<uint32_t>(v)); }
  WireWriter& i64(int64_t v) { return u64(static_cast<uint64_t>(v)); }
  WireWriter& real(double v);
  WireWriter& str(const std::string& s);
  const std::string& bytes() const { return out_; }

 private:
  std::string out_;
};

class WireReader {
 public:
  explicit WireReader(const std::string& msg) : in_(msg) {}
  char kind() const { return in_.empty() ? '\0' : in_[0]; }
  uint8_t u8();
  uint16_t u16();
  uint32_t u32();
  uint64_t u64();
  int32_t i32() { return static_cast<int32_t>(u32()); }
  int64_t i64() { return static_cast<int64_t>(u64()); }
  double real();
  // A string of at most `most` bytes.
  std::string str(size_t most);
  // Throws when bytes are left over.
  void end() const;

 private:
  uint64_t take(int bytes);
  const std::string& in_;
  size_t at_ = 1;
};
