/*
 * Checks the pixel buffer, encodes it into a temporary file beside the target and renames that
 * over the target as the last step. Both public functions differ only in the bytes per pixel they
 * pass on. Any failure ends in an exception carrying the file's name.
 */
#include "files/png_write.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <png.h>
#include <stdexcept>

namespace {

[[noreturn]] void fail(const std::string& file, const std::string& why) {
  throw std::runtime_error("cannot write " + file + ": " + why);
}

void writePng(const std::string& file, int width, int height, std::span<const uint8_t> rgb, int channels) {
  const std::string size = std::to_string(width) + " x " + std::to_string(height);
  if (width <= 0 || height <= 0) fail(file, "a picture of " + size + " pixels has none");
  // Widened before multiplying, so large pictures do not overflow int. A 4 x 2 RGB picture must be
  // exactly 24 bytes.
  const size_t want = static_cast<size_t>(width) * static_cast<size_t>(height) * static_cast<size_t>(channels);
  if (rgb.size() != want)
    fail(file, "a picture of " + size + " pixels is " + std::to_string(want) + " bytes, not " +
                   std::to_string(rgb.size()));
  const std::string tmp = file + ".tmp";
  std::FILE* out = std::fopen(tmp.c_str(), "wb");
  if (!out) fail(file, std::strerror(errno));

  // The simplified API keeps libpng's longjmp error handling inside libpng.
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = channels == 4 ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
  std::string why;
  // The zeros mean no conversion to 8 bits, as the data is 8-bit already, and rows packed without
  // padding.
  if (!png_image_write_to_stdio(&image, out, 0, rgb.data(), 0, nullptr))
    why = image.message[0] ? image.message : "libpng could not encode it";
  png_image_free(&image);
  // Buffered data may fail to reach the disk only now, so flush and close are both checked. The
  // file is closed in any case, and the first reason found is the one kept.
  if (why.empty() && std::fflush(out) != 0) why = std::strerror(errno);
  if (std::fclose(out) != 0 && why.empty()) why = std::strerror(errno);
  if (why.empty() && std::rename(tmp.c_str(), file.c_str()) != 0) why = std::strerror(errno);
  if (!why.empty()) {
    // The reason was copied into `why` before this, so the removal cannot disturb it by changing
    // errno.
    std::remove(tmp.c_str());
    fail(file, why);
  }
}

}  // namespace

void writePngRgb(const std::string& file, int width, int height, std::span<const uint8_t> rgb) {
  writePng(file, width, height, rgb, 3);
}

void writePngRgba(const std::string& file, int width, int height, std::span<const uint8_t> rgba) {
  writePng(file, width, height, rgba, 4);
}
