// Refuses a compiled catalogue the game cannot show: a translation that needs
// a glyph the game's font lacks (and its Finnish text does not use either),
// or whose placeholders or indentation differ from its Finnish text's.
// Usage: zarvo-pocheck FILE.mo NAME (NAME: how messages name the catalogue)
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "draw/font.h"
#include "gfx/utf8.h"
#include "lang/catalogue.h"

namespace {

std::vector<std::string> placeholders(const std::string& s) {
  std::vector<std::string> out;
  for (size_t i = 0; i + 2 < s.size(); ++i)
    if (s[i] == '{' && s[i + 1] >= '1' && s[i + 1] <= '9' && s[i + 2] == '}') out.push_back(s.substr(i, 3));
  std::sort(out.begin(), out.end());
  return out;
}

std::string withoutplaceholders(std::string s) {
  for (size_t i = 0; i + 2 < s.size();)
    if (s[i] == '{' && s[i + 1] >= '1' && s[i + 1] <= '9' && s[i + 2] == '}') s.erase(i, 3);
    else ++i;
  return s;
}

size_t indent(const std::string& s) { return s.find_first_not_of(' ') == std::string::npos ? s.size() : s.find_first_not_of(' '); }

// What is wrong with one translation, or "".
std::string problem(const std::string& id, const std::string& str) {
  const std::vector<uint32_t> own = utf8Decode(withoutplaceholders(id));
  for (uint32_t c : utf8Decode(withoutplaceholders(str))) {
    const std::string ch = utf8Encode(c);
    if (fontcan(ch) || std::find(own.begin(), own.end(), c) != own.end()) continue;
    char hex[16];
    std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(c));
    return "needs \"" + ch + "\" (" + hex + "), which the game's font has no glyph for";
  }
  if (placeholders(id) != placeholders(str)) return "has other placeholders than its Finnish text";
  if (indent(id) != indent(str)) return "is indented otherwise than its Finnish text";
  return "";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: zarvo-pocheck FILE.mo NAME\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  Catalogue cat;
  if (!in) {
    std::fprintf(stderr, "%s: cannot be read\n", argv[2]);
    return 1;
  }
  if (const std::string why = cat.read(bytes.str()); !why.empty()) {
    std::fprintf(stderr, "%s: %s\n", argv[2], why.c_str());
    return 1;
  }
  int bad = 0;
  for (const auto& [id, str] : cat.messages())
    if (const std::string why = problem(id, str); !why.empty()) {
      std::fprintf(stderr, "%s: the translation \"%s\" of \"%s\" %s\n", argv[2], str.c_str(), id.c_str(), why.c_str());
      ++bad;
    }
  if (bad) std::fprintf(stderr, "%s: %d translations refused\n", argv[2], bad);
  return bad ? 1 : 0;
}
