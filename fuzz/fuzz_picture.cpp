// Picture decoding: any bytes as a bitmap file, decoded and drawn.
#include <stdexcept>

#include "files/bmpload.h"
#include "gfx/surface.h"
#include "support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    const Picture p = decodeBmp(data, size, "fuzz.bmp");
    if (p.pixels.size() != static_cast<size_t>(p.width) * static_cast<size_t>(p.height)) __builtin_trap();
    SurfacePtr s = createSurface(64, 64);
    drawPicture(p, *s);
  } catch (const std::runtime_error&) {
  }
  return 0;
}
