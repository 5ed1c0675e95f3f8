// Reading the game's pictures: Windows bitmap files in any of the usual
// layouts, converted to 16-bit RGB 5-6-5 pixels, and drawing them onto a
// surface.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class Surface;

// A decoded picture: width x height 5-6-5 pixels, top row first.
struct Picture {
  int width = 0, height = 0;
  std::vector<uint16_t> pixels;
  uint16_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// Decodes the bytes of a bitmap file: 1, 4 and 8 bits with a palette (RLE4
// and RLE8 included), 16 bits (5-5-5 or 5-6-5), 24 and 32 bits, bottom-up or
// top-down. Colours become 5-6-5 by dropping their low bits, so (200, 36, 120)
// is the transparent 51503; in a 5-5-5 picture, which cannot hold that
// colour, its nearest value (25, 4, 15) is read as 51503 as well. Throws
// std::runtime_error "cannot load picture <name>: <reason>".
Picture decodeBmp(const uint8_t* data, size_t size, const std::string& name);

// Reads and decodes a picture file named relative to the game folder
// ("kuvat\talot\talo5.bmp"); letter case and "/" or "\" do not matter. Throws
// std::runtime_error "cannot load picture <name>: <reason>" when the file is
// missing, unreadable or not a picture.
Picture loadPicture(const std::string& name);

// Copies the picture's pixels into the surface with the picture's top-left
// corner at (0, 0), clipped to the surface.
void drawPicture(const Picture& p, Surface& dst);
