/*
 * Reads a gettext .mo file held in memory into a map from message id to translation, and looks
 * texts up in it. read checks the header and the bounds of both string tables before following
 * their offsets, and returns an empty string on success or the reason for failure. Ids usable as
 * templates are also listed apart. The old contents are cleared first, so a failed read leaves the
 * catalogue empty.
 */
#include "lang/catalogue.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr uint32_t kMagic = 0x950412de;
constexpr uint32_t kMostMessages = 100000;

// Built from single bytes, so the machine's own byte order does not matter: without swap, DE 12 04
// 95 gives 0x950412de. The caller must ensure that at + 3 lies inside b.
uint32_t word(const std::string& b, size_t at, bool swap) {
  const auto u = [&](size_t k) { return static_cast<uint32_t>(static_cast<unsigned char>(b[at + k])); };
  return swap ? (u(0) << 24 | u(1) << 16 | u(2) << 8 | u(3)) : (u(3) << 24 | u(2) << 16 | u(1) << 8 | u(0));
}

// A template a composed text can be matched against: placeholders, and a
// letter outside them (so "{1} {2}" or "{1} - {2}" match no arbitrary text).
bool ispattern(const std::string& s) {
  bool placeholder = false, letter = false;
  for (size_t i = 0; i < s.size(); ++i) {
    if (i + 2 < s.size() && s[i] == '{' && s[i + 1] >= '1' && s[i + 1] <= '9' && s[i + 2] == '}') {
      placeholder = true;
      i += 2;
    } else if ((s[i] | 0x20) >= 'a' && (s[i] | 0x20) <= 'z') {
      letter = true;
    }
  }
  return placeholder && letter;
}

}  // namespace

std::string Catalogue::read(const std::string& b) {
  messages_.clear();
  patterns_.clear();
  if (b.size() < 28) return "too short for a message catalogue (" + std::to_string(b.size()) + " bytes)";
  bool swap = false;
  if (word(b, 0, false) != kMagic) {
    if (word(b, 0, true) != kMagic) return "not a message catalogue (no .mo magic number)";
    swap = true;
  }
  if (const uint32_t rev = word(b, 4, swap); rev >> 16 > 1)
    return "message catalogue revision " + std::to_string(rev >> 16) + " is not known";
  const uint32_t n = word(b, 8, swap), ids = word(b, 12, swap), strs = word(b, 16, swap);
  if (n > kMostMessages) return std::to_string(n) + " messages, more than " + std::to_string(kMostMessages);
  const uint64_t tableBytes = 8ull * n;
  // Each offset is compared with the size first, so the subtractions cannot wrap round.
  if (ids > b.size() || strs > b.size() || tableBytes > b.size() - ids || tableBytes > b.size() - strs)
    return "its message tables lie past the end of the file";
  // One string of a table: its length and offset, its bytes and the NUL
  // after them inside the file.
  const auto entry = [&](uint32_t table, uint32_t i, std::string& out) {
    const uint32_t len = word(b, table + 8ull * i, swap), off = word(b, table + 8ull * i + 4, swap);
    // The >= leaves room for the NUL: in a 100-byte file with off 90, len 9 can pass with its NUL
    // at byte 99, while len 10 fails.
    if (off > b.size() || len >= b.size() - off || b[off + len] != '\0') return false;
    out.assign(b, off, len);
    return true;
  };
  std::map<std::string, std::string, std::less<>> got;
  for (uint32_t i = 0; i < n; ++i) {
    std::string id, str;
    if (!entry(ids, i, id) || !entry(strs, i, str)) return "message " + std::to_string(i + 1) + " lies past the end of the file";
    if (id.empty() || str.empty()) continue;  // the header; an untranslated message
    // A plural entry keeps its first form for its first text.
    if (const size_t z = id.find('\0'); z != std::string::npos) id.resize(z);
    if (const size_t z = str.find('\0'); z != std::string::npos) str.resize(z);
    got[id] = str;
  }
  messages_ = std::move(got);
  for (const auto& [id, str] : messages_)
    if (ispattern(id)) patterns_.push_back(id);
  // Longest template first; equal lengths keep the map's order.
  std::stable_sort(patterns_.begin(), patterns_.end(),
                   [](const std::string& a, const std::string& c) { return a.size() > c.size(); });
  return "";
}

const std::string* Catalogue::find(std::string_view msgid) const {
  const auto it = messages_.find(msgid);
  // The pointer is into the map, so it must not be kept across another read.
  return it == messages_.end() ? nullptr : &it->second;
}
