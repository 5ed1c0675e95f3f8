/*
 * Makes a per-process game folder out of links and one copied file, and switches the working
 * folder for the life of an object.
 */
#include "support/gamedir.h"

#include <unistd.h>

namespace fs = std::filesystem;

TempGameDir::TempGameDir(const std::string& tag) {
  dir = fs::temp_directory_path() /
        ("zarvo-game-" + tag + "-" + std::to_string(static_cast<long>(::getpid())));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path game = ZARVO_GAME_DIR;
  for (const char* sub : {"kuvat", "äänet", "kentät", "locale"})
    if (fs::exists(game / sub)) fs::create_directory_symlink(game / sub, dir / sub);
  if (fs::exists(game / "data.dat")) fs::copy_file(game / "data.dat", dir / "data.dat");
}

TempGameDir::~TempGameDir() {
  std::error_code ec;
  // Removing the tree deletes the links themselves, not the generated folders they point to.
  fs::remove_all(dir, ec);
}

InDirectory::InDirectory(const fs::path& p) : old(fs::current_path()) { fs::current_path(p); }
InDirectory::~InDirectory() { fs::current_path(old); }
