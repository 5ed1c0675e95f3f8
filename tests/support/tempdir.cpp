/*
 * Makes a uniquely named temporary folder that lives as long as its object, and reads and writes
 * whole files as bytes.
 */
#include "support/tempdir.h"

#include <unistd.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

TempDir::TempDir(const std::string& tag) {
  std::string tmpl = (fs::temp_directory_path() / ("zarvo-" + tag + "-XXXXXX")).string();
  // mkdtemp replaces the XXXXXX inside tmpl itself, so dir is taken from tmpl only afterwards.
  if (!mkdtemp(tmpl.data())) throw std::runtime_error("could not make the temporary folder " + tmpl);
  dir = tmpl;
}

TempDir::~TempDir() {
  // With an error code a failed removal does not throw out of the destructor.
  std::error_code ec;
  fs::remove_all(dir, ec);
}

void writeBytes(const fs::path& p, const std::string& s) { std::ofstream(p, std::ios::binary) << s; }

std::string readBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}
