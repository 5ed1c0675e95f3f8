// Replacing a game file whole: the new text goes to a temporary file beside
// it, which is then renamed over the old one, so a crash or a full disk
// never leaves a half-written file behind.
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// Writes bytes as the new content of file. sync: flush to the disk before
// the rename (for files written rarely). On failure the old file is left as
// it was, err says what went wrong and errnum (when given) holds the
// system's error number (ENOSPC for a full disk).
bool saveFileWhole(const std::filesystem::path& file, const std::string& bytes, bool sync,
                   std::string& err, int* errnum = nullptr);

// A symbolic link is written through: the file it names is replaced.
// The temporary file is "FILE.<pid>.tmp".

// The largest file readFileWhole takes unless told otherwise.
constexpr std::uintmax_t kMaxReadBytes = 1u << 20;

// Reads a whole plain file of at most limit bytes. Empty when it cannot be
// opened or read, is not a plain file (a folder, a pipe, a device) or is
// larger; err then says why (and missing tells apart a file that is not
// there at all). Never waits on a pipe.
std::optional<std::string> readFileWhole(const std::filesystem::path& file, std::string& err,
                                         bool& missing, std::uintmax_t limit = kMaxReadBytes);

// Removes from dir the temporary files that a save killed half-way left:
// "STEM.<pid>.tmp" for a stem of stems whose process no longer runs, and a
// file named exactly a stem that ends in ".tmp" (names without regard to
// case). A stem "*X"
// stands for every name ending in X. Returns the
// number removed.
int removeStaleTemps(const std::filesystem::path& dir, const std::vector<std::string>& stems);
