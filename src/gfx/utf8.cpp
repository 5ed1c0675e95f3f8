/*
 * Converts text between code points, UTF-8, Latin-1 and UTF-16 bytes. One strict sequence checker
 * serves decoding, validation and removal of the last character, so they agree on what is well
 * formed. Decoding never fails: a byte that starts no valid sequence stands for itself.
 */
#include "gfx/utf8.h"

// The lead byte carries the top bits and each later byte six more: 0x20AC becomes E2 82 AC.
std::string utf8Encode(uint32_t cp) {
  std::string out;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
  return out;
}

std::string latin1ToUtf8(int code) { return utf8Encode(static_cast<uint32_t>(code & 0xFF)); }

namespace {
// Length of the valid UTF-8 sequence at s[i], or 0.
size_t seqLen(const std::string& s, size_t i, uint32_t* cp) {
  const auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char c = b(i);
  if (c < 0x80) {
    *cp = c;
    return 1;
  }
  size_t n;
  uint32_t v;
  if ((c & 0xE0) == 0xC0) { n = 2; v = c & 0x1F; }
  else if ((c & 0xF0) == 0xE0) { n = 3; v = c & 0x0F; }
  else if ((c & 0xF8) == 0xF0) { n = 4; v = c & 0x07; }
  else return 0;
  // A sequence cut off by the end of the string is invalid, and this test keeps the loop below
  // within bounds.
  if (i + n > s.size()) return 0;
  for (size_t k = 1; k < n; ++k) {
    if ((b(i + k) & 0xC0) != 0x80) return 0;
    v = (v << 6) | (b(i + k) & 0x3F);
  }
  // The smallest value each length may hold, which rejects overlong forms: C0 80 decodes to 0,
  // below 0x80. On failure *cp is left unset.
  static const uint32_t minFor[5] = {0, 0, 0x80, 0x800, 0x10000};
  if (v < minFor[n] || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF)) return 0;
  *cp = v;
  return n;
}
}  // namespace

std::vector<uint32_t> utf8Decode(const std::string& s) {
  std::vector<uint32_t> out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    uint32_t cp;
    size_t n = seqLen(s, i, &cp);
    if (n == 0) {
      // Advancing a single byte lets decoding pick up again at the next valid sequence; a lone E9
      // yields code point 0xE9.
      out.push_back(static_cast<unsigned char>(s[i]));
      ++i;
    } else {
      out.push_back(cp);
      i += n;
    }
  }
  return out;
}

int utf8Length(const std::string& s) { return static_cast<int>(utf8Decode(s).size()); }

void utf8PopBack(std::string& s) {
  if (s.empty()) return;
  // Step back over continuation bytes of a valid sequence only.
  for (size_t back = 1; back <= 4 && back <= s.size(); ++back) {
    size_t i = s.size() - back;
    uint32_t cp;
    // The sequence must end exactly at the string's end. For C3 A9, one byte back fails and two
    // back matches, so both go.
    if (seqLen(s, i, &cp) == back) {
      s.erase(i);
      return;
    }
  }
  // No valid sequence ends here, so just the last byte is dropped.
  s.pop_back();
}

bool isValidUtf8(const std::string& s) {
  for (size_t i = 0; i < s.size();) {
    uint32_t cp;
    size_t n = seqLen(s, i, &cp);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

// One invalid byte makes the whole string count as Latin-1, including parts that were valid UTF-8.
std::string toUtf8FromUnknown(const std::string& s) {
  if (isValidUtf8(s)) return s;
  std::string out;
  for (unsigned char c : s) out += latin1ToUtf8(c);
  return out;
}

// Returns 1 for a little-endian byte order mark, 2 for a big-endian one and 0 for none.
int utf16Kind(const std::string& bytes) {
  if (bytes.size() >= 2 && bytes[0] == '\xFF' && bytes[1] == '\xFE') return 1;
  if (bytes.size() >= 2 && bytes[0] == '\xFE' && bytes[1] == '\xFF') return 2;
  return 0;
}

std::string utf16ToUtf8(const std::string& bytes, bool bigEndian) {
  // A mark is skipped whichever order it shows; bigEndian alone decides how units are read.
  const size_t start = utf16Kind(bytes) != 0 ? 2 : 0;
  const auto unit = [&](size_t i) {
    const auto a = static_cast<unsigned char>(bytes[i]), b = static_cast<unsigned char>(bytes[i + 1]);
    return static_cast<uint32_t>(bigEndian ? (a << 8) | b : (b << 8) | a);
  };
  std::string out;
  out.reserve(bytes.size() / 2);
  // An odd byte at the end is ignored.
  for (size_t i = start; i + 1 < bytes.size(); i += 2) {
    uint32_t u = unit(i);
    if (u >= 0xD800 && u <= 0xDBFF && i + 3 < bytes.size()) {
      const uint32_t lo = unit(i + 2);
      if (lo >= 0xDC00 && lo <= 0xDFFF) {
        // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
        out += utf8Encode(0x10000 + ((u - 0xD800) << 10) + (lo - 0xDC00));
        i += 2;
        continue;
      }
    }
    // An unpaired surrogate has no valid UTF-8 form, so the replacement character takes its place.
    if (u >= 0xD800 && u <= 0xDFFF) u = 0xFFFD;
    out += utf8Encode(u);
  }
  return out;
}

std::string utf8ToUtf16(const std::string& text, bool bigEndian) {
  // The mark is written even for empty text.
  std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  const auto put = [&](uint32_t u) {
    const char hi = static_cast<char>(u >> 8), lo = static_cast<char>(u & 0xFF);
    out += bigEndian ? hi : lo;
    out += bigEndian ? lo : hi;
  };
  for (uint32_t cp : utf8Decode(text)) {
    if (cp >= 0x10000) {
      // What remains fits in 20 bits, ten for each surrogate: 0x1F600 leaves 0xF600, giving D83D
      // and DE00.
      cp -= 0x10000;
      put(0xD800 + (cp >> 10));
      put(0xDC00 + (cp & 0x3FF));
    } else {
      put(cp);
    }
  }
  return out;
}
