/*
 * Resolves the game's file names to real paths, walking the folders one name part at a time and
 * comparing folded letters where no exact match exists. All lookups share one process-wide pair of
 * folders, which has to be set before the first lookup that should use it. Reading falls back from
 * home to data, while userFile looks only in home.
 */
#include "files/paths.h"

#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {
GameFolders folders;
}

bool GameFolders::same() const {
  if (data == home) return true;
  std::error_code ec;
  // With an error code this gives false instead of throwing, for example when a folder does not
  // exist; the only cost is a second lookup.
  return fs::equivalent(data, home, ec);
}

void setGameFolders(const GameFolders& f) { folders = f; }
const GameFolders& gameFolders() { return folders; }

std::string foldCase(const std::string& s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c >= 'A' && c <= 'Z') {
      out += static_cast<char>(c - 'A' + 'a');
    } else if (c == 0xC3 && i + 1 < s.size()) {
      // Å Ä Ö (C3 85, C3 84, C3 96) to å ä ö (C3 A5, C3 A4, C3 B6).
      unsigned char n = static_cast<unsigned char>(s[i + 1]);
      if (n == 0x85 || n == 0x84 || n == 0x96) n = static_cast<unsigned char>(n + 0x20);
      out += static_cast<char>(c);
      out += static_cast<char>(n);
      ++i;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

std::optional<fs::path> findFileIn(const fs::path& root, const std::string& name) {
  std::vector<std::string> parts;
  std::string cur;
  for (char c : name) {
    // Empty parts and "." are dropped, so "kuvat\\talot//talo5.bmp" gives three parts, and a
    // leading slash still leaves the name under `root`.
    if (c == '/' || c == '\\') {
      if (!cur.empty() && cur != ".") parts.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  if (!cur.empty() && cur != ".") parts.push_back(cur);
  if (parts.empty()) return std::nullopt;
  fs::path at = root.empty() ? fs::path(".") : root;
  std::error_code ec;
  for (const std::string& part : parts) {
    // A name that would climb out of the game folder is not a game file.
    if (part == "..") return std::nullopt;
    fs::path exact = at / fs::path(part);
    if (fs::exists(exact, ec)) {
      // The choice is final for this part: if the rest is not found below it, a sibling folder
      // differing only in case is not tried.
      at = exact;
      continue;
    }
    const std::string want = foldCase(part);
    bool found = false;
    // A folder that cannot be listed, or a file in a folder's place, sets `ec` and ends as not
    // found.
    for (fs::directory_iterator it(at, ec), end; !ec && it != end; it.increment(ec)) {
      if (foldCase(it->path().filename().string()) == want) {
        at = it->path();
        found = true;
        break;
      }
    }
    if (!found) return std::nullopt;
  }
  return at;
}

std::optional<fs::path> findGameFile(const std::string& name) {
  if (auto mine = findFileIn(folders.home, name)) return mine;
  if (folders.same()) return std::nullopt;
  return findFileIn(folders.data, name);
}

fs::path userFile(const std::string& name) {
  if (auto old = findFileIn(folders.home, name)) return *old;
  // In the current folder the name alone, as the game has always written it.
  if (folders.home.empty() || folders.home == ".") return fs::path(name);
  return folders.home / name;
}
