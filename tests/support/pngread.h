// Reading a PNG back through libpng, for the tests of the pictures the
// headless driver and the data generator write.
#pragma once
#include <cstdint>
#include <filesystem>
#include <vector>

struct RgbPicture {
  int w = 0, h = 0;
  std::vector<uint8_t> rgb;  // top-down rows, 3 bytes a pixel
};

// The picture in file p as 8-bit RGB; throws std::runtime_error with
// libpng's reason when it is not a PNG libpng can read.
RgbPicture readPngRgb(const std::filesystem::path& p);
