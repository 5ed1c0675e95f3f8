// A Windows-style INI document that keeps every line of its file, so that
// writing it back changes only the values set and nothing else: comments,
// lines without "=", unknown sections and the order of lines all stay.
// Look-ups work as the Windows profile functions do: sections and keys
// without regard to case, the first of two equal names wins, a value loses
// its surrounding blanks and one pair of surrounding quotes.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class IniFile {
 public:
  // Longest text a read returns, in characters.
  static constexpr int maxtext = 1023;

  IniFile() = default;
  // Parses a file's text: UTF-8, or Latin-1 as older programs wrote it (line by line); CR LF,
  // LF and CR line ends.
  static IniFile parse(const std::string& bytes);

  // The value of section/key, or nothing when either is missing.
  std::optional<std::string> value(const std::string& section, const std::string& key) const;
  std::string readString(const std::string& section, const std::string& key,
                         const std::string& def) const;
  // Decimal, or hexadecimal after "0x"; anything else that is not a whole
  // 32-bit integer gives def, as a missing key does.
  int32_t readInteger(const std::string& section, const std::string& key, int32_t def) const;
  bool readBool(const std::string& section, const std::string& key, bool def) const;
  // The keys of a section in the order of the file, folded to lower case.
  std::vector<std::string> keys(const std::string& section) const;

  // Sets section/key: the first such key gets the new value in place; a new
  // key goes after the section's last line that is not blank; a new section
  // goes at the end of the file.
  void writeString(const std::string& section, const std::string& key, const std::string& v);
  void writeInteger(const std::string& section, const std::string& key, int32_t v);
  void writeBool(const std::string& section, const std::string& key, bool v);

  // The document as file text in UTF-8, every line ended by CR LF.
  std::string text() const;

 private:
  enum class Kind { other, section, key };
  struct Line {
    std::string raw;
    Kind kind = Kind::other;
    std::string name;  // folded section or key name
  };
  static Line classify(std::string raw);
  int findSection(const std::string& folded) const;
  // End of the section whose header is at index s (index of the next header
  // or the line count).
  int sectionEnd(int s) const;
  int findKey(int s, const std::string& folded) const;

  std::vector<Line> lines_;
};

// Integer text as the settings are read: optional blanks and sign, then
// decimal digits; or "0x" and hexadecimal digits (up to 32 bits). Nothing
// when it is not such a whole number or does not fit 32 bits.
std::optional<int32_t> parseIniInteger(const std::string& s);
