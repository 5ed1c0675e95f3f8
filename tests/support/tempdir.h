// An empty folder of its own for one test, removed afterwards, and the
// whole-file reads and writes the file tests make in it.
#pragma once
#include <filesystem>
#include <string>

struct TempDir {
  // A fresh folder "zarvo-TAG-XXXXXX" in the temporary folder.
  explicit TempDir(const std::string& tag);
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  std::filesystem::path operator/(const std::string& name) const { return dir / name; }
  std::filesystem::path dir;
};

// The bytes of s as the whole file p.
void writeBytes(const std::filesystem::path& p, const std::string& s);
// The whole file p as it lies on the disk; empty when it cannot be read.
std::string readBytes(const std::filesystem::path& p);
