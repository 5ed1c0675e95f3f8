/*
 * Holds a file as a list of raw lines, each tagged as section, key or other, and answers look-ups
 * by scanning the tags. A read finds the section header, then the key before the next header, and
 * cuts the value out of the raw line on demand; the typed reads build on that. Writes go through
 * one routine that replaces or adds whole lines, classifying each anew so that tag and text stay
 * in step. The search helpers compare folded names, so callers fold first.
 */
#include "files/inifile.h"

#include "files/paths.h"
#include "gfx/utf8.h"

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; }

std::string trim(const std::string& s) {
  size_t a = 0, b = s.size();
  while (a < b && isBlank(s[a])) ++a;
  while (b > a && isBlank(s[b - 1])) --b;
  return s.substr(a, b - a);
}

// The first n characters of a UTF-8 text.
std::string firstChars(const std::string& s, int n) {
  int count = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    // Bytes of the form 10xxxxxx continue a character and are not counted, so the cut never splits
    // one. With n = 1, "äb" is three bytes and is cut at index 2, before the "b".
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
      if (count == n) return s.substr(0, i);
      ++count;
    }
  }
  return s;
}

bool isQuote(char c) { return c == '"' || c == '\''; }

// The text to write for a value so that it reads back as it is: a value
// that reading would change (surrounding blanks, or a quote at both ends)
// is put in quotes; line ends cannot be stored and become blanks.
std::string storable(const std::string& v) {
  std::string s = v;
  for (char& c : s)
    if (c == '\r' || c == '\n') c = ' ';
  const bool blanks = !s.empty() && (isBlank(s.front()) || isBlank(s.back()));
  const bool quoted = s.size() >= 2 && isQuote(s.front()) && s.back() == s.front();
  // Reading strips just one pair of quotes, so the pair added here comes off again and quotes
  // belonging to the value survive.
  if (blanks || quoted) return "\"" + s + "\"";
  return s;
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::optional<int32_t> parseIniInteger(const std::string& s) {
  size_t i = 0;
  while (i < s.size() && isBlank(s[i])) ++i;
  bool neg = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
    neg = s[i] == '-';
    ++i;
  }
  if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
    i += 2;
    if (i >= s.size()) return std::nullopt;
    uint64_t v = 0;
    for (; i < s.size(); ++i) {
      const int d = hexDigit(s[i]);
      if (d < 0) return std::nullopt;
      v = v * 16 + static_cast<uint64_t>(d);
      // Checked after each digit, so v cannot wrap however long the text is.
      if (v > 0xFFFFFFFFull) return std::nullopt;
    }
    uint32_t u = static_cast<uint32_t>(v);
    // Hexadecimal text fills all 32 bits, so 0xFFFFFFFF reads as -1. Negating while unsigned
    // cannot overflow; -0x1 also gives -1.
    if (neg) u = 0u - u;
    return static_cast<int32_t>(u);
  }
  if (i >= s.size()) return std::nullopt;
  int64_t v = 0;
  for (; i < s.size(); ++i) {
    if (s[i] < '0' || s[i] > '9') return std::nullopt;
    v = v * 10 + (s[i] - '0');
    // 2147483648 must pass here because it is valid after a minus sign; without one the check
    // after the loop refuses it.
    if (v > 2147483648LL) return std::nullopt;
  }
  if (neg) v = -v;
  if (v > 2147483647LL) return std::nullopt;
  return static_cast<int32_t>(v);
}

IniFile::Line IniFile::classify(std::string raw) {
  Line l;
  l.raw = std::move(raw);
  const std::string t = trim(l.raw);
  if (t.empty() || t[0] == ';') return l;
  if (t[0] == '[') {
    const size_t close = t.rfind(']');
    if (close != std::string::npos) {
      l.kind = Kind::section;
      l.name = foldCase(trim(t.substr(1, close - 1)));
      return l;
    }
    // A "[" line without "]" stays of kind other even if it holds "=", so it neither starts a
    // section nor counts as a key.
    return l;
  }
  const size_t eq = t.find('=');
  if (eq == std::string::npos) return l;
  const std::string key = trim(t.substr(0, eq));
  if (key.empty()) return l;
  l.kind = Kind::key;
  l.name = foldCase(key);
  return l;
}

IniFile IniFile::parse(const std::string& bytes) {
  const size_t start = bytes.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;  // a byte-order mark
  IniFile f;
  // Each line on its own: a file written in UTF-8 and later edited in a
  // Latin-1 editor keeps both kinds of letters.
  const auto add = [&f](const std::string& raw) { f.lines_.push_back(classify(toUtf8FromUnknown(raw))); };
  std::string cur;
  for (size_t i = start; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c == '\r' || c == '\n') {
      add(cur);
      cur.clear();
      // Steps over the LF of a CR LF pair, which would otherwise add an empty line after each real
      // one.
      if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    } else {
      cur += c;
    }
  }
  // Keeps a last line that has no line end. A file that does end with one gets no extra empty
  // line.
  if (!cur.empty()) add(cur);
  return f;
}

int IniFile::findSection(const std::string& folded) const {
  for (size_t i = 0; i < lines_.size(); ++i)
    if (lines_[i].kind == Kind::section && lines_[i].name == folded) return static_cast<int>(i);
  return -1;
}

int IniFile::sectionEnd(int s) const {
  int i = s + 1;
  while (i < static_cast<int>(lines_.size()) && lines_[i].kind != Kind::section) ++i;
  return i;
}

// The index s must be that of a real header; the callers return on -1 before they get here.
int IniFile::findKey(int s, const std::string& folded) const {
  const int end = sectionEnd(s);
  for (int i = s + 1; i < end; ++i) {
    const Line& l = lines_[i];
    if (l.kind == Kind::key && l.name == folded) return i;
  }
  return -1;
}

std::vector<std::string> IniFile::keys(const std::string& section) const {
  std::vector<std::string> out;
  const int s = findSection(foldCase(section));
  if (s < 0) return out;
  const int end = sectionEnd(s);
  for (int i = s + 1; i < end; ++i) {
    const Line& l = lines_[i];
    if (l.kind == Kind::key) out.push_back(l.name);
  }
  return out;
}

std::optional<std::string> IniFile::value(const std::string& section, const std::string& key) const {
  const int s = findSection(foldCase(section));
  if (s < 0) return std::nullopt;
  const int k = findKey(s, foldCase(key));
  if (k < 0) return std::nullopt;
  const std::string& raw = lines_[k].raw;
  // Splits at the first "=", so the value may hold more of them: "a=b=c" gives "b=c".
  std::string v = trim(raw.substr(raw.find('=') + 1));
  if (v.size() >= 2 && isQuote(v.front()) && v.back() == v.front()) v = v.substr(1, v.size() - 2);
  return firstChars(v, maxtext);
}

std::string IniFile::readString(const std::string& section, const std::string& key,
                                const std::string& def) const {
  return value(section, key).value_or(firstChars(def, maxtext));
}

int32_t IniFile::readInteger(const std::string& section, const std::string& key, int32_t def) const {
  const std::optional<std::string> v = value(section, key);
  if (!v) return def;
  return parseIniInteger(*v).value_or(def);
}

bool IniFile::readBool(const std::string& section, const std::string& key, bool def) const {
  // Any number but 0 is true. A word such as "true" is no number and gives def.
  return readInteger(section, key, def ? 1 : 0) != 0;
}

void IniFile::writeString(const std::string& section, const std::string& key, const std::string& v) {
  const std::string value = storable(v);
  int s = findSection(foldCase(section));
  if (s < 0) {
    lines_.push_back(classify("[" + section + "]"));
    lines_.push_back(classify(key + "=" + value));
    return;
  }
  const int k = findKey(s, foldCase(key));
  if (k >= 0) {
    // The key keeps its spelling from the file.
    Line& l = lines_[k];
    const std::string name = trim(trim(l.raw).substr(0, trim(l.raw).find('=')));
    l = classify(name + "=" + value);
    return;
  }
  // Starting at the header puts the key right under it when the section is empty or all blank.
  // With the header at 4, a key at 5 and a blank line at 6, at ends as 5 and the new line becomes
  // 6, so the blank still separates the sections.
  int at = s;
  const int end = sectionEnd(s);
  for (int i = s + 1; i < end; ++i)
    if (!trim(lines_[i].raw).empty()) at = i;
  lines_.insert(lines_.begin() + at + 1, classify(key + "=" + value));
}

void IniFile::writeInteger(const std::string& section, const std::string& key, int32_t v) {
  writeString(section, key, std::to_string(v));
}

void IniFile::writeBool(const std::string& section, const std::string& key, bool v) {
  writeString(section, key, v ? "1" : "0");
}

std::string IniFile::text() const {
  std::string out;
  for (const Line& l : lines_) {
    out += l.raw;
    out += "\r\n";
  }
  return out;
}
