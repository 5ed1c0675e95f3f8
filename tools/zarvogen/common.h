// Shared plumbing of the data generator: output folders and file writing.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace gen {

// Writes bytes to root/rel (folders created), through a temporary name and a
// rename, so an interrupted run never leaves a half-written file behind.
void writeFile(const std::filesystem::path& root, const std::string& rel,
               const std::vector<uint8_t>& bytes);
void writeText(const std::filesystem::path& root, const std::string& rel,
               const std::string& text);

// Each part of the generator writes its own files under root.
void genPictures(const std::filesystem::path& root);
void genSounds(const std::filesystem::path& root);
void genMusic(const std::filesystem::path& root);
void genLevels(const std::filesystem::path& root);
// The program icon at 32, 64, 128 and 256 pixels, as the icon theme lays it
// out: root/hicolor/NxN/apps/zarvo.png.
void genIcons(const std::filesystem::path& root);

}  // namespace gen
