// Writing a picture as a PNG file through libpng: the headless driver's
// screenshots and the data generator's review sheet. Knows nothing of the
// game, so the generator links it as well.
#pragma once
#include <cstdint>
#include <span>
#include <string>

// Writes width x height pixels of 8-bit RGB (top-down rows, 3 bytes a
// pixel, no row padding) to `file` as a compressed PNG. The file is written
// under a temporary name, flushed and renamed, so a failed or interrupted
// write never leaves a partial picture behind. Throws std::runtime_error
// naming the file and the reason; a buffer of the wrong size is refused
// before anything is written.
void writePngRgb(const std::string& file, int width, int height, std::span<const uint8_t> rgb);
// The same with 8-bit RGBA, 4 bytes a pixel (straight, not premultiplied,
// alpha): the program icons.
void writePngRgba(const std::string& file, int width, int height, std::span<const uint8_t> rgba);
