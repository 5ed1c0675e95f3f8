/*
 * Reads a PNG in two libpng steps, header first and then pixels, with one failure path for both.
 */
#include "support/pngread.h"

#include <png.h>
#include <stdexcept>
#include <string>

RgbPicture readPngRgb(const std::filesystem::path& p) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  const auto fail = [&] {
    const std::string why = image.message;
    png_image_free(&image);
    throw std::runtime_error("cannot read " + p.string() + ": " + why);
  };
  if (!png_image_begin_read_from_file(&image, p.c_str())) fail();
  // Set before the buffer is sized, because PNG_IMAGE_SIZE depends on the format: a 2 x 2 picture
  // needs 12 bytes.
  image.format = PNG_FORMAT_RGB;
  RgbPicture pic;
  pic.w = static_cast<int>(image.width);
  pic.h = static_cast<int>(image.height);
  pic.rgb.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, pic.rgb.data(), 0, nullptr)) fail();
  return pic;
}
