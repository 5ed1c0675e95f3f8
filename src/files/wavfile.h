// Reading a wave file into the mixer's form: 16-bit mono at the file's own
// frames, whatever sample format and channel count the file holds.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// The sound of the wave file; false with the reason in `error` when the file
// cannot be read or holds no sound.
bool loadwave(const std::filesystem::path& file, std::vector<int16_t>& out, std::string& error);
