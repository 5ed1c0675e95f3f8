/*
 * Compares pictures pixel by pixel over the size of a, so b must be at least as large.
 */
#include "support/shots.h"

namespace fs = std::filesystem;

int differing(const Surface& a, const Surface& b) {
  int n = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) n += a.pixel(x, y) != b.pixel(x, y);
  return n;
}

fs::path shotdir(const std::string& name) {
  const fs::path d = fs::temp_directory_path() / name;
  fs::create_directories(d);
  return d;
}
