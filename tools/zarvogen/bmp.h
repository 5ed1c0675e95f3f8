// Picture file encoders of the generator: Windows BMP (24-bit, bottom-up,
// BITMAPINFOHEADER) for the game, and an uncompressed PNG for review sheets.
#pragma once
#include <cstdint>
#include <vector>

#include "raster.h"

namespace gen {

std::vector<uint8_t> encodeBmp24(const Image8& im);
// PNG, 8-bit RGB, zlib stream of stored (uncompressed) deflate blocks.
std::vector<uint8_t> encodePng(const Image8& im);

}  // namespace gen
