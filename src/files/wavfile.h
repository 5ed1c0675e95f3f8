// Reading a wave file into the mixer's form: 16-bit mono at the file's own
// frames, whatever sample format and channel count the file holds.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// The sound of the wave file; false with the reason in `error` when the file
// cannot be read or holds no sound.
// The file must be a plain file of at most kMaxWaveBytes.
bool loadwave(const std::filesystem::path& file, std::vector<int16_t>& out, std::string& error);
// The same for the bytes of a wave file.
bool loadwave(const std::string& bytes, std::vector<int16_t>& out, std::string& error);

// The largest wave file read, in bytes.
constexpr std::uintmax_t kMaxWaveBytes = 64u << 20;

// Why the bytes cannot be a wave file whose chunks fit in it (empty when
// they can): checked before anything is allocated for the sound.
std::string waveProblem(const std::string& bytes);
