/*
 * Turns a bitmap file into a picture of 16-bit pixels, in rows without padding, and copies such
 * pictures onto surfaces. A file is read whole into memory, its header is checked, SDL decodes it,
 * and the result is converted according to the pixel layout SDL chose. Failures along the way end
 * as one kind of exception that carries the picture's name and a reason, so a caller gets either a
 * complete picture or an exception.
 */
#include "files/bmpload.h"

#include <SDL.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <stdexcept>

#include "files/paths.h"
#include "gfx/surface.h"

namespace {

[[noreturn]] void fail(const std::string& name, const std::string& why) {
  throw std::runtime_error("cannot load picture " + name + ": " + why);
}

// Built byte by byte, so neither the host's byte order nor the alignment of p matters.
uint32_t le32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
         static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}
uint16_t le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

// No picture of the game comes near this; a header claiming more is broken.
constexpr int kMaxSide = 32767;
constexpr long long kMaxPixels = 16LL * 1024 * 1024 * 4;

// The checks the header must pass before the pixels are read, so that a
// broken file gets a plain reason instead of a huge allocation.
void checkHeader(const uint8_t* d, size_t n, const std::string& name) {
  // 26 bytes cover the file header and the 12-byte info header, so the reads in the first branch
  // stay inside the data.
  if (n < 26 || d[0] != 'B' || d[1] != 'M') fail(name, "not a Windows bitmap file");
  const uint32_t hsize = le32(d + 14);
  long long w, h;
  uint32_t bits, compression = 0;
  // The short header keeps its sizes in 16 bits; the longer ones use 32 bits and need 54 bytes in
  // all.
  if (hsize == 12) {
    w = static_cast<int16_t>(le16(d + 18));
    h = static_cast<int16_t>(le16(d + 20));
    bits = le16(d + 24);
  } else if (hsize >= 40 && n >= 54) {
    w = static_cast<int32_t>(le32(d + 18));
    h = static_cast<int32_t>(le32(d + 22));
    bits = le16(d + 28);
    compression = le32(d + 30);
  } else {
    fail(name, "unknown bitmap header (" + std::to_string(hsize) + " bytes)");
  }
  // A negative height marks rows stored top down. In 64 bits even the lowest 32-bit value can be
  // negated.
  const long long ah = h < 0 ? -h : h;
  // The sides are tested before their product, which keeps the multiplication small.
  if (w <= 0 || ah == 0 || w > kMaxSide || ah > kMaxSide || w * ah > kMaxPixels)
    fail(name, "bad picture size " + std::to_string(w) + " x " + std::to_string(h));
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
    fail(name, std::to_string(bits) + " bits per pixel is not a bitmap depth");
  // Uncompressed pixels must all be in the file.
  if (compression == 0 || compression == 3 || compression == 6) {
    // Other compression kinds have no size that follows from width and depth, so they are left to
    // SDL.
    const uint32_t offset = le32(d + 10);
    // Rows are padded to whole 4-byte units: 5 pixels of 24 bits are 120 bits, which take 16
    // bytes.
    const long long rowBytes = ((w * bits + 31) / 32) * 4;
    // The offset is compared first, because n - offset is unsigned and would wrap round if the
    // offset were larger.
    if (offset > n || rowBytes * ah > static_cast<long long>(n - offset))
      fail(name, "the file ends before its pixels do");
  }
}

struct SurfaceFree {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SdlSurface = std::unique_ptr<SDL_Surface, SurfaceFree>;

constexpr uint16_t k555Key = (25 << 10) | (4 << 5) | 15;  // (200, 36, 120) in 5-5-5

inline uint16_t from555(uint16_t v) {
  v &= 0x7FFF;
  // The key is matched before widening, which would turn its green of 4 into 8, while 36 in six
  // bits is 9; the result would miss the exact key colour.
  if (v == k555Key) return kTransparent;
  const unsigned r = v >> 10 & 31, gg = v >> 5 & 31, b = v & 31;
  // Green widens to six bits by repeating its top bit, so white stays white.
  return static_cast<uint16_t>(r << 11 | (gg << 1 | gg >> 4) << 5 | b);
}

inline uint16_t from8888(uint32_t v) {
  return rgb565(static_cast<int>(v >> 16 & 0xFF), static_cast<int>(v >> 8 & 0xFF),
                static_cast<int>(v & 0xFF));
}

// Fills p.pixels, which must already hold w * h entries. Source rows are found through the pitch,
// since they may be padded, while the output runs on without gaps.
void convert(SDL_Surface* s, Picture& p) {
  const int w = s->w, h = s->h;
  const auto* base = static_cast<const uint8_t*>(s->pixels);
  const int pitch = s->pitch;
  uint16_t* out = p.pixels.data();
  switch (s->format->format) {
    case SDL_PIXELFORMAT_INDEX8: {
      // Indexes past the end of the palette find 0 here instead of reading beyond its colours.
      uint16_t lut[256] = {};
      const SDL_Palette* pal = s->format->palette;
      const int n = pal ? std::min(pal->ncolors, 256) : 0;
      for (int i = 0; i < n; ++i) lut[i] = rgb565(pal->colors[i].r, pal->colors[i].g, pal->colors[i].b);
      for (int y = 0; y < h; ++y) {
        const uint8_t* r = base + static_cast<size_t>(y) * pitch;
        for (int x = 0; x < w; ++x) *out++ = lut[r[x]];
      }
      return;
    }
    case SDL_PIXELFORMAT_RGB565:
      for (int y = 0; y < h; ++y, out += w)
        std::memcpy(out, base + static_cast<size_t>(y) * pitch, static_cast<size_t>(w) * 2);
      return;
    case SDL_PIXELFORMAT_RGB555:
    case SDL_PIXELFORMAT_ARGB1555:
      for (int y = 0; y < h; ++y) {
        const auto* r = reinterpret_cast<const uint16_t*>(base + static_cast<size_t>(y) * pitch);
        for (int x = 0; x < w; ++x) *out++ = from555(r[x]);
      }
      return;
    case SDL_PIXELFORMAT_BGR24:  // bytes blue, green, red: the usual 24-bit file
      for (int y = 0; y < h; ++y) {
        const uint8_t* r = base + static_cast<size_t>(y) * pitch;
        for (int x = 0; x < w; ++x, r += 3) *out++ = rgb565(r[2], r[1], r[0]);
      }
      return;
    case SDL_PIXELFORMAT_RGB24:
      for (int y = 0; y < h; ++y) {
        const uint8_t* r = base + static_cast<size_t>(y) * pitch;
        for (int x = 0; x < w; ++x, r += 3) *out++ = rgb565(r[0], r[1], r[2]);
      }
      return;
    case SDL_PIXELFORMAT_ARGB8888:
    case SDL_PIXELFORMAT_RGB888:
      for (int y = 0; y < h; ++y) {
        const auto* r = reinterpret_cast<const uint32_t*>(base + static_cast<size_t>(y) * pitch);
        for (int x = 0; x < w; ++x) *out++ = from8888(r[x]);
      }
      return;
    default:
      break;
  }
  // Any other channel layout: let the library widen it to 8 bits a channel.
  SdlSurface wide(SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0));
  if (!wide) throw std::runtime_error(SDL_GetError());
  SDL_LockSurface(wide.get());
  for (int y = 0; y < h; ++y) {
    const auto* r = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(wide->pixels) +
                                                      static_cast<size_t>(y) * wide->pitch);
    for (int x = 0; x < w; ++x) *out++ = from8888(r[x]);
  }
  SDL_UnlockSurface(wide.get());
}

}  // namespace

Picture decodeBmp(const uint8_t* data, size_t size, const std::string& name) {
  checkHeader(data, size, name);
  // SDL reads straight from the caller's bytes, so they must stay alive until the load below is
  // done. The size is capped because SDL takes an int.
  SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(std::min<size_t>(size, INT32_MAX)));
  if (!rw) fail(name, SDL_GetError());
  // The 1 makes SDL close rw itself, also when loading fails.
  SdlSurface s(SDL_LoadBMP_RW(rw, 1));
  if (!s) fail(name, SDL_GetError());
  Picture p;
  p.width = s->w;
  p.height = s->h;
  p.pixels.assign(static_cast<size_t>(p.width) * p.height, 0);
  if (SDL_LockSurface(s.get()) != 0) fail(name, SDL_GetError());
  try {
    convert(s.get(), p);
  } catch (const std::exception& e) {
    // The lock has to be released by hand before fail throws; the surface itself is freed by its
    // owner.
    SDL_UnlockSurface(s.get());
    fail(name, e.what());
  }
  SDL_UnlockSurface(s.get());
  return p;
}

Picture loadPicture(const std::string& name) {
  const auto path = findGameFile(name);
  if (!path) fail(name, "no such file");
  std::error_code ec;
  const auto size = std::filesystem::file_size(*path, ec);
  if (ec) fail(name, ec.message());
  // Tested before the buffer is allocated, so an oversized file costs no memory.
  if (size > 512u * 1024 * 1024) fail(name, "file too large for a picture");
  std::FILE* f = std::fopen(path->c_str(), "rb");
  if (!f) fail(name, std::strerror(errno));
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  // An empty file skips the read and is later refused by the header check.
  const size_t got = bytes.empty() ? 0 : std::fread(bytes.data(), 1, bytes.size(), f);
  // Kept now, because fclose may change errno before the message is made.
  const int err = errno;
  const bool bad = std::ferror(f) != 0;
  std::fclose(f);
  if (bad) fail(name, std::strerror(err));
  // Catches a file that became shorter after its size was taken.
  if (got != bytes.size()) fail(name, "the file could not be read to its end");
  return decodeBmp(bytes.data(), bytes.size(), name);
}

void drawPicture(const Picture& p, Surface& dst) {
  // Only the part common to both is copied, from the top left corner; the rest of dst keeps its
  // pixels. The source still advances by its full width: an 800 wide picture on a 640 wide surface
  // copies 640 pixels a row and skips 160.
  const int w = std::min(p.width, dst.width()), h = std::min(p.height, dst.height());
  if (w <= 0 || h <= 0) return;
  for (int y = 0; y < h; ++y)
    std::memcpy(dst.row(y), p.pixels.data() + static_cast<size_t>(y) * p.width,
                static_cast<size_t>(w) * 2);
}
