// What the fuzz targets share: a private game folder made from the built
// one (pictures and sounds linked, levels, prices and settings copied), and
// a game started in it once.
#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "frontends/headless/headless.h"

// Makes the private folder and enters it (once); its path.
const std::filesystem::path& fuzzFolder();
// The bytes of an input as a string.
inline std::string bytesOf(const uint8_t* data, size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}
// Writes a whole file.
void putFile(const std::filesystem::path& p, const std::string& bytes);
// A game started headless in the private folder, without sound, kept for
// the whole run (the complete load is too slow to make for each input).
HeadlessDriver& startedGame();
