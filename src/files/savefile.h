// Replacing a game file whole: the new text goes to a temporary file beside
// it, which is then renamed over the old one, so a crash or a full disk
// never leaves a half-written file behind.
#pragma once
#include <filesystem>
#include <optional>
#include <string>

// Writes bytes as the new content of file. sync: flush to the disk before
// the rename (for files written rarely). On failure the old file is left as
// it was and err says what went wrong.
bool saveFileWhole(const std::filesystem::path& file, const std::string& bytes, bool sync,
                   std::string& err);

// Reads a whole file. Empty when it cannot be opened or read; err then says
// why (and missing tells apart a file that is not there at all).
std::optional<std::string> readFileWhole(const std::filesystem::path& file, std::string& err,
                                         bool& missing);
