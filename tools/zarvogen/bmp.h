// The picture file encoders of the generator: Windows BMP (24-bit or 8-bit
// with a palette, bottom-up, BITMAPINFOHEADER), as the game loads it.
#pragma once
#include <cstdint>
#include <vector>

#include "raster.h"

namespace gen {

std::vector<uint8_t> encodeBmp24(const Image8& im);
// An 8-bit picture with a palette of up to 256 colours (3 bytes each, RGB),
// `index` holding w x h palette numbers in top-down rows.
std::vector<uint8_t> encodeBmp8(int w, int h, const std::vector<uint8_t>& index,
                                const std::vector<uint8_t>& palette);

}  // namespace gen
