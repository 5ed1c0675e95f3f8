/*
 * Builds a gettext catalogue in memory and switches the shown language for a test. The bytes go
 * through the ordinary catalogue reader, and the guard objects set the process-wide language back
 * to Finnish in their destructors.
 */
#include "support/catalogue.h"

#include <cstdint>
#include <vector>

std::string mofile(const std::map<std::string, std::string>& messages, bool bigEndian) {
  std::map<std::string, std::string> all = messages;
  // The empty id sorts first in the map, so the header becomes entry 0; it replaces an empty id
  // given by the caller.
  all[""] = "Content-Type: text/plain; charset=UTF-8\n";
  const uint32_t n = static_cast<uint32_t>(all.size());
  std::string out;
  const auto word = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>(bigEndian ? (v >> (24 - 8 * i)) & 0xFF : (v >> (8 * i)) & 0xFF);
  };
  // The header is seven words of 4 bytes, and each table takes 8 bytes per entry. One message plus
  // the header entry gives n = 2, so strs is 44 and the text pool starts at 60.
  const uint32_t ids = 28, strs = ids + 8 * n;
  uint32_t at = strs + 8 * n;
  word(0x950412de), word(0), word(n), word(ids), word(strs), word(0), word(at);
  std::string pool;
  std::vector<std::pair<uint32_t, uint32_t>> idt, strt;
  for (const auto& [id, str] : all) {
    idt.push_back({static_cast<uint32_t>(id.size()), at + static_cast<uint32_t>(pool.size())});
    pool += id + '\0';
  }
  for (const auto& [id, str] : all) {
    strt.push_back({static_cast<uint32_t>(str.size()), at + static_cast<uint32_t>(pool.size())});
    pool += str + '\0';
  }
  for (const auto& [len, off] : idt) word(len), word(off);
  for (const auto& [len, off] : strt) word(len), word(off);
  return out + pool;
}

EnglishFor::EnglishFor(const std::map<std::string, std::string>& messages) {
  Catalogue c;
  c.read(mofile(messages));
  uselanguage(Language::english, std::move(c));
}
EnglishFor::~EnglishFor() { uselanguage(Language::suomi); }

FinnishAfter::~FinnishAfter() {
  uselanguage(Language::suomi);
  setlanguagerequest(std::nullopt, Language::suomi);
}
