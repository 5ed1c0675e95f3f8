// Message catalogues made in a test: the bytes of a .mo file as msgfmt
// writes them, and the language put back to Finnish after a test.
#pragma once
#include <map>
#include <string>

#include "lang/tr.h"

// A .mo file of these messages (Finnish text to translation), with a header
// entry first as msgfmt writes; bigEndian writes its words the other way.
std::string mofile(const std::map<std::string, std::string>& messages, bool bigEndian = false);

// Shows texts in English from the given messages for the life of the
// object, then in Finnish again.
struct EnglishFor {
  explicit EnglishFor(const std::map<std::string, std::string>& messages);
  ~EnglishFor();
};
// Finnish again when the test ends, whatever it switched to.
struct FinnishAfter {
  ~FinnishAfter();
};
