// The picture file encoder of the generator: Windows BMP (24-bit, bottom-up,
// BITMAPINFOHEADER), as the game loads it.
#pragma once
#include <cstdint>
#include <vector>

#include "raster.h"

namespace gen {

std::vector<uint8_t> encodeBmp24(const Image8& im);

}  // namespace gen
