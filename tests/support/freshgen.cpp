/*
 * Supplies one generator run per process, made at the first call and kept in a static. The
 * prepared folder is taken when its done file is no older than the generator; otherwise the script
 * runs into a temporary folder that is deleted at exit.
 */
#include "support/freshgen.h"

#include <unistd.h>

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// ctest's run, when it was made by the generator as it is now.
bool usable(const fs::path& folder) {
  // With an error code a missing file makes the folder unusable instead of throwing.
  std::error_code ec;
  const auto made = fs::last_write_time(folder / "done", ec);
  if (ec) return false;
  const auto built = fs::last_write_time(ZARVO_GEN_EXE, ec);
  return !ec && made >= built;
}

struct OwnRun {
  fs::path folder;
  ~OwnRun() {
    std::error_code ec;
    if (!folder.empty()) fs::remove_all(folder, ec);
  }
};

}  // namespace

const FreshGeneration& freshGeneration() {
  static OwnRun own;
  static const FreshGeneration fresh = [] {
    fs::path folder = ZARVO_FRESH_GEN_DIR;
    if (!usable(folder)) {
      // Recorded before the script runs, so a failed run's folder is removed too, while the
      // prepared folder is never recorded and so never deleted.
      own.folder = fs::temp_directory_path() / ("zarvo-freshgen-" + std::to_string(::getpid()));
      folder = own.folder;
      const std::string cmd = std::string("bash '") + ZARVO_SOURCE_DIR + "/tests/gen/freshgen.sh' '" + ZARVO_GEN_EXE +
                              "' '" + folder.string() + "'";
      if (std::system(cmd.c_str()) != 0) throw std::runtime_error("the generator failed: " + cmd);
    }
    return FreshGeneration{folder / "data", folder / "sheet.png"};
  }();
  return fresh;
}
