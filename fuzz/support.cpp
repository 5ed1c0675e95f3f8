/*
 * Builds the disk folder and the running game on first use and hands the same ones back
 * afterwards. startedGame goes through fuzzFolder first, since its relative paths hold only once
 * that has entered the folder.
 */
#include "support.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>

namespace fs = std::filesystem;

namespace {

fs::path folder;

void removeFolder() {
  // With an error code a failed removal is ignored; an exception leaving an exit handler would
  // terminate the process.
  std::error_code ec;
  if (!folder.empty()) fs::remove_all(folder, ec);
}

}  // namespace

const fs::path& fuzzFolder() {
  if (!folder.empty()) return folder;
  const fs::path game = ZARVO_GAME_DIR;
  folder = fs::temp_directory_path() / ("zarvo-fuzz-" + std::to_string(static_cast<long>(::getpid())));
  fs::remove_all(folder);
  fs::create_directories(folder / "kentät");
  // Removing the folder later deletes these links, not the directories they point to.
  for (const char* sub : {"kuvat", "äänet"}) fs::create_directory_symlink(game / sub, folder / sub);
  for (const auto& e : fs::directory_iterator(game / "kentät"))
    fs::copy_file(e.path(), folder / "kentät" / e.path().filename());
  fs::copy_file(game / "data.dat", folder / "data.dat");
  putFile(folder / "zarvo.INI", "[asetukset]\r\näänet=0\r\nmusiikit=0\r\n");
  fs::current_path(folder);
  std::atexit(removeFolder);
  return folder;
}

void putFile(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

HeadlessDriver& startedGame() {
  static HeadlessDriver* d = [] {
    fuzzFolder();
    // The level the inputs are written to is in the level list.
    fs::copy_file("kentät/kortteli.sce", "kentät/fuzz.sce", fs::copy_options::overwrite_existing);
    auto* driver = new HeadlessDriver();
    driver->start();
    return driver;
  }();
  return *d;
}
