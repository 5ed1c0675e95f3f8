// A private game folder for a test that runs the whole game: the generated
// data folders linked in, data.dat copied, so that the settings and price
// files the game writes never land in the build's own game folder.
#pragma once
#include <filesystem>
#include <string>

struct TempGameDir {
  explicit TempGameDir(const std::string& tag);
  ~TempGameDir();
  TempGameDir(const TempGameDir&) = delete;
  TempGameDir& operator=(const TempGameDir&) = delete;
  std::filesystem::path dir;
};

// The working folder for a block of a test; put back afterwards.
struct InDirectory {
  explicit InDirectory(const std::filesystem::path& p);
  ~InDirectory();
  std::filesystem::path old;
};
