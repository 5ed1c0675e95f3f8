// The program's icon for the desktop's menus: the game's bike seen from
// above, riding up to the right over a dark disc ringed in amber. Drawn large
// and shrunk to each size the icon theme holds.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "common.h"
#include "files/png_write.h"
#include "pictures_art.h"
#include "raster.h"

namespace gen {

namespace {

constexpr int kDraw = 512;  // the size the icon is drawn at

// Bilinear sample of a premultiplied canvas; outside it nothing.
Px sample(const Canvas& cv, float x, float y) {
  x -= 0.5f;
  y -= 0.5f;
  const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  const float fx = x - x0, fy = y - y0;
  Px out;
  for (int j = 0; j < 2; ++j)
    for (int i = 0; i < 2; ++i) {
      const int sx = x0 + i, sy = y0 + j;
      if (!cv.inside(sx, sy)) continue;
      const float w = (i ? fx : 1 - fx) * (j ? fy : 1 - fy);
      const Px& p = cv.at(sx, sy);
      out.r += p.r * w;
      out.g += p.g * w;
      out.b += p.b * w;
      out.a += p.a * w;
    }
  return out;
}

Canvas drawIcon() {
  Canvas cv(kDraw, kDraw);
  const float c = kDraw / 2.0f, r = kDraw * 0.47f;
  // The disc: night blue, lighter toward the top left.
  paintAll(
      cv, [&](float x, float y) { return sdCircle(x, y, c, c, r); },
      [&](float x, float y) {
        const float t = clamp01(((x - c) + (y - c)) / (2 * r) + 0.5f);
        return mix(hex(0x2E3656), hex(0x10131F), t);
      });
  // Its amber ring.
  paintAll(
      cv, [&](float x, float y) { return std::fabs(sdCircle(x, y, c, c, r - 14)) - 9; },
      [&](float x, float y) { return mix(hex(0xFFC860), hex(0xD07018), clamp01((y - c + r) / (2 * r))); });

  // The bike, turned to ride up to the right, with its shadow.
  const Canvas bike = bikeCanvas(false);
  Canvas layer(kDraw, kDraw);
  const float angle = -0.70f, scale = 3.7f;
  const float ca = std::cos(angle), sa = std::sin(angle);
  for (int y = 0; y < kDraw; ++y)
    for (int x = 0; x < kDraw; ++x) {
      const float dx = (x + 0.5f - c) / scale, dy = (y + 0.5f - c) / scale;
      // Into the bike's picture: turn back by the angle, about its centre.
      const Px p = sample(bike, 58 + dx * ca + dy * sa, 56 - dx * sa + dy * ca);
      if (p.a > 0) layer.at(x, y) = p;
    }
  dropShadow(layer, 10, 14, 12, hex(0x000000), 0.7f);
  blit(cv, layer, 0, 0);
  return cv;
}

// Shrinks by averaging whole blocks of pixels and writes straight RGBA.
void writeSize(const Canvas& big, int size, const std::filesystem::path& file) {
  const int k = big.w() / size;
  std::vector<uint8_t> rgba(static_cast<size_t>(size) * size * 4);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      Px sum;
      for (int j = 0; j < k; ++j)
        for (int i = 0; i < k; ++i) {
          const Px& p = big.at(x * k + i, y * k + j);
          sum.r += p.r;
          sum.g += p.g;
          sum.b += p.b;
          sum.a += p.a;
        }
      const float n = static_cast<float>(k * k);
      const float a = sum.a / n;
      const auto byte = [](float v) { return static_cast<uint8_t>(std::lround(clamp01(v) * 255)); };
      uint8_t* o = &rgba[(static_cast<size_t>(y) * size + x) * 4];
      o[0] = byte(a > 0 ? sum.r / sum.a : 0);
      o[1] = byte(a > 0 ? sum.g / sum.a : 0);
      o[2] = byte(a > 0 ? sum.b / sum.a : 0);
      o[3] = byte(a);
    }
  std::filesystem::create_directories(file.parent_path());
  writePngRgba(file.string(), size, size, rgba);
}

}  // namespace

void genIcons(const std::filesystem::path& root) {
  const Canvas icon = drawIcon();
  for (int size : {32, 64, 128, 256}) {
    const std::string dim = std::to_string(size) + "x" + std::to_string(size);
    writeSize(icon, size, root / "hicolor" / dim / "apps" / "zarvo.png");
  }
}

}  // namespace gen
