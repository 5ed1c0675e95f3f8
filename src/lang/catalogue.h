// A message catalogue as msgfmt writes it (a GNU .mo file): the Finnish
// text of a message and its translation. Reading checks every offset, so a
// damaged file is refused with the reason instead of read past its end.
#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

class Catalogue {
public:
  Catalogue() = default;
  // Reads the bytes of a .mo file; "" on success, else what is wrong
  // (without the file's name, which the caller knows).
  std::string read(const std::string& bytes);
  // The translation of a Finnish text; null when the catalogue has none (or
  // only an empty one, which msgfmt leaves out anyway).
  const std::string* find(std::string_view msgid) const;
  // The Finnish texts with placeholders ({1} ... {9}) and a letter outside
  // them, longest first: the patterns a composed text is matched against.
  const std::vector<std::string>& patterns() const { return patterns_; }
  // Every Finnish text with its translation.
  const std::map<std::string, std::string, std::less<>>& messages() const { return messages_; }
  bool empty() const { return messages_.empty(); }
  size_t size() const { return messages_.size(); }

private:
  std::map<std::string, std::string, std::less<>> messages_;
  std::vector<std::string> patterns_;
};
