// The picture reader: a repainted picture loads in every usual bitmap layout
// with its colours converted exactly (the transparent colour included), file
// names match without regard to case, and a missing or broken file stops
// with a message naming it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "files/bmpload.h"
#include "gfx/surface.h"

namespace fs = std::filesystem;

namespace {

// Channels are plain ints from 0 to 255, so shifts and scaling need no casts; they are narrowed to
// bytes only where a file is written.
struct Rgb {
  int r, g, b;
};

// 13 pixels take 13 bytes at 8 bits, 26 at 16 and 39 at 24, which the writers below pad to 16, 28
// and 40.
constexpr int kW = 13, kH = 7;  // odd width: every layout pads its rows

// The pixel at (x, y) uses colour (7 (x + 13 y)) mod n: every colour appears
// and no two rows are alike, so a picture read upside down shows.
int colourIndex(int x, int y, int n) { return (7 * (x + kW * y)) % n; }

// The key goes in first, so index 0 is the transparent colour in each list built from this;
// checkVariant depends on that. Black and white follow, then generated colours up to n. An n below
// 3 still gives three colours.
std::vector<Rgb> colours(int n, Rgb key) {
  std::vector<Rgb> c = {key, {0, 0, 0}, {255, 255, 255}};
  uint32_t s = 12345;
  while (static_cast<int>(c.size()) < n) {
    // Unsigned arithmetic wraps at 32 bits by definition, and the start value is fixed, so each
    // run tests the same colours. The lowest byte is left out because the low bits of such a
    // generator repeat soonest.
    s = s * 1103515245u + 12345u;
    c.push_back({static_cast<int>(s >> 24 & 255), static_cast<int>(s >> 16 & 255),
                 static_cast<int>(s >> 8 & 255)});
  }
  return c;
}

// 8-bit values that survive being stored with fewer bits whether the image
// program drops the low bits, scales down and truncates, or rounds: the
// smallest 8-bit value of each 5- or 6-bit level.
int up5(int v5) { return (v5 * 255 + 30) / 31; }
// Adding 62 before dividing by 63 rounds up. Level 9 gives 2357 / 63 = 37; 37 >> 2 is 9 again, and
// 37 * 63 / 255 = 9.14 also comes to 9, truncated or rounded.
int up6(int v6) { return (v6 * 255 + 62) / 63; }
std::vector<Rgb> colours565Safe(int n) {
  std::vector<Rgb> c;
  // The key (200, 36, 120) has levels 25, 9 and 15, so it is stored here as (206, 37, 124), which
  // still falls on the same 5-6-5 value.
  for (const Rgb& x : colours(n, {200, 36, 120})) c.push_back({up5(x.r >> 3), up6(x.g >> 2), up5(x.b >> 3)});
  return c;
}
std::vector<Rgb> colours555Safe(int n) {
  std::vector<Rgb> c;
  // Green has only five bits here: 36 >> 3 is level 4, stored as 33, so the key becomes (206, 33,
  // 124).
  for (const Rgb& x : colours(n, {200, 36, 120})) c.push_back({up5(x.r >> 3), up5(x.g >> 3), up5(x.b >> 3)});
  return c;
}

// Must stay above the lists that follow: objects in one source file are initialised from top to
// bottom, and those lists copy it.
const Rgb kKey{200, 36, 120};
const std::vector<Rgb> kTwo = {kKey, {10, 200, 30}};
// The list sizes 2, 12 and 30 share no factor with 7, so colourIndex reaches each index within the
// picture's 91 pixels. A size divisible by 7 would leave colours out.
const std::vector<Rgb> kSixteen = colours(12, kKey);
const std::vector<Rgb> kFull = colours(30, kKey);
const std::vector<Rgb> kSafe565 = colours565Safe(30);
const std::vector<Rgb> kSafe555 = colours555Safe(30);

// What the game must see for a colour stored at 24 bits (or in a palette),
// and for one stored as 5-5-5: there green is widened to six bits by
// repeating its top bit, and the stored form of (200, 36, 120) is the key.
uint16_t exact(const Rgb& c) { return rgb565(c.r, c.g, c.b); }
uint16_t via555(const Rgb& c) {
  const int r = c.r >> 3, g = c.g >> 3, b = c.b >> 3;
  // The key needs its own case: its green level 4 widens to 8, while 36 stored directly in six
  // bits is 9, so the plain conversion would miss the transparent colour by one step.
  if (r == 25 && g == 4 && b == 15) return kTransparent;
  return static_cast<uint16_t>(r << 11 | (g << 1 | g >> 4) << 5 | b);
}

// ---- Files written byte by byte, for the layouts no image program here makes.

void put16(std::vector<uint8_t>& v, uint32_t x) {
  // Bitmap fields are little-endian, so the low byte goes first. Bits above the sixteenth are
  // dropped.
  v.push_back(static_cast<uint8_t>(x));
  v.push_back(static_cast<uint8_t>(x >> 8));
}
void put32(std::vector<uint8_t>& v, uint32_t x) {
  put16(v, x & 0xFFFF);
  put16(v, x >> 16);
}

// Joins the 14-byte file header, the 40-byte picture header, `extra` (a palette or colour masks)
// and the pixels. The caller pads the rows and puts them in file order; a negative h declares them
// top-down. For indexed depths a paletteSize of 0 means a full palette, so a shorter one must pass
// its count.
std::vector<uint8_t> bmpFile(int w, int h, int bits, int compression, const std::vector<uint8_t>& extra,
                             const std::vector<uint8_t>& pixels, int paletteSize = 0) {
  std::vector<uint8_t> f = {'B', 'M'};
  // The pixels start after `extra`: 30 palette entries of 4 bytes give 54 + 120 = 174, three masks
  // give 54 + 12 = 66.
  const uint32_t offset = 14 + 40 + static_cast<uint32_t>(extra.size());
  put32(f, offset + static_cast<uint32_t>(pixels.size()));
  put32(f, 0);
  put32(f, offset);
  put32(f, 40);
  put32(f, static_cast<uint32_t>(w));
  // A negative height wraps to its two's complement form: -7 is stored as 0xFFFFFFF9, whose top
  // bit is what fileTopDown looks at.
  put32(f, static_cast<uint32_t>(h));
  put16(f, 1);
  put16(f, static_cast<uint32_t>(bits));
  put32(f, static_cast<uint32_t>(compression));
  put32(f, static_cast<uint32_t>(pixels.size()));
  put32(f, 2835);
  put32(f, 2835);
  put32(f, static_cast<uint32_t>(paletteSize));
  put32(f, 0);
  f.insert(f.end(), extra.begin(), extra.end());
  f.insert(f.end(), pixels.begin(), pixels.end());
  return f;
}

std::vector<uint8_t> palette(const std::vector<Rgb>& c) {
  std::vector<uint8_t> p;
  // A palette entry is four bytes: blue, green, red and a zero.
  for (const Rgb& x : c) p.insert(p.end(), {static_cast<uint8_t>(x.b), static_cast<uint8_t>(x.g), static_cast<uint8_t>(x.r), 0});
  return p;
}

// Rows must fill whole groups of 4 bytes. The length is counted from rowStart, the size of v
// before the row was added.
void pad(std::vector<uint8_t>& v, size_t rowStart) {
  while ((v.size() - rowStart) % 4) v.push_back(0);
}

// Rows in file order: bottom row first, or top row first for top-down.
std::vector<int> rowOrder(bool topDown) {
  std::vector<int> r;
  for (int i = 0; i < kH; ++i) r.push_back(topDown ? i : kH - 1 - i);
  return r;
}

// The pixels are palette indices, and the palette holds just the colours in c, so its true count
// goes into the header.
std::vector<uint8_t> hand8(const std::vector<Rgb>& c, bool topDown) {
  std::vector<uint8_t> px;
  for (int y : rowOrder(topDown)) {
    const size_t start = px.size();
    for (int x = 0; x < kW; ++x) px.push_back(static_cast<uint8_t>(colourIndex(x, y, static_cast<int>(c.size()))));
    pad(px, start);
  }
  return bmpFile(kW, topDown ? -kH : kH, 8, 0, palette(c), px, static_cast<int>(c.size()));
}

std::vector<uint8_t> hand24(const std::vector<Rgb>& c, bool topDown) {
  std::vector<uint8_t> px;
  for (int y : rowOrder(topDown)) {
    const size_t start = px.size();
    for (int x = 0; x < kW; ++x) {
      const Rgb& k = c[colourIndex(x, y, static_cast<int>(c.size()))];
      // 24-bit pixels are stored blue first, the reverse of Rgb's order.
      px.insert(px.end(), {static_cast<uint8_t>(k.b), static_cast<uint8_t>(k.g), static_cast<uint8_t>(k.r)});
    }
    pad(px, start);
  }
  return bmpFile(kW, topDown ? -kH : kH, 24, 0, {}, px);
}

// 16 bits: 5-5-5 without masks (the default), or 5-6-5 with its masks after
// the header.
std::vector<uint8_t> hand16(const std::vector<Rgb>& c, bool is565, bool topDown) {
  std::vector<uint8_t> px;
  for (int y : rowOrder(topDown)) {
    const size_t start = px.size();
    for (int x = 0; x < kW; ++x) {
      const Rgb& k = c[colourIndex(x, y, static_cast<int>(c.size()))];
      // In 5-5-5 red starts at bit 10 and the top bit stays 0: the key (200, 36, 120) gives 25 <<
      // 10 | 4 << 5 | 15 = 0x648F.
      put16(px, is565 ? rgb565(k.r, k.g, k.b)
                      : static_cast<uint32_t>((k.r >> 3) << 10 | (k.g >> 3) << 5 | (k.b >> 3)));
    }
    pad(px, start);
  }
  std::vector<uint8_t> masks;
  if (is565) {
    put32(masks, 0xF800);
    put32(masks, 0x07E0);
    put32(masks, 0x001F);
  }
  // Compression 3 tells the reader that masks for red, green and blue, in that order, follow the
  // header; with 0, 16 bits means 5-5-5.
  return bmpFile(kW, topDown ? -kH : kH, 16, is565 ? 3 : 0, masks, px);
}

// RLE4: each row as repeated pairs where two pixels agree, literal runs
// elsewhere, then end of line; end of picture after the top row.
std::vector<uint8_t> handRle4(const std::vector<Rgb>& c) {
  std::vector<uint8_t> px;
  const int n = static_cast<int>(c.size());
  // Compressed bitmaps are stored bottom row first; the format has no top-down form of them.
  for (int y = kH - 1; y >= 0; --y) {
    int x = 0;
    while (x < kW) {
      const int a = colourIndex(x, y, n);
      if (x + 1 < kW && colourIndex(x + 1, y, n) == a) {
        px.insert(px.end(), {2, static_cast<uint8_t>(a << 4 | a)});
        x += 2;
      } else if (kW - x >= 3) {
        // A literal run needs at least 3 pixels, because after a zero byte the values 0, 1 and 2
        // are the codes for end of line, end of picture and a jump.
        const int len = std::min(4, kW - x);
        px.insert(px.end(), {0, static_cast<uint8_t>(len)});
        std::vector<uint8_t> lit;
        for (int i = 0; i < len; i += 2) {
          // Two pixels share a byte, the left one in the high half. With 12 colours the bottom row
          // starts 6, 1, 8, 3, written as 00 04 61 83. An odd run leaves its last low half 0.
          const int hi = colourIndex(x + i, y, n), lo = i + 1 < len ? colourIndex(x + i + 1, y, n) : 0;
          lit.push_back(static_cast<uint8_t>(hi << 4 | lo));
        }
        if (lit.size() % 2) lit.push_back(0);
        px.insert(px.end(), lit.begin(), lit.end());
        x += len;
      } else {
        // Too few pixels remain for a literal run, so this one goes out as a run of length 1. In a
        // 13-pixel row, three literal runs of four leave column 12 to be written so.
        px.insert(px.end(), {1, static_cast<uint8_t>(a << 4)});
        x += 1;
      }
    }
    // 0 0 ends a row and 0 1 ends the picture; y is 0 in the last row written, the top one.
    px.insert(px.end(), {0, static_cast<uint8_t>(y == 0 ? 1 : 0)});
  }
  return bmpFile(kW, kH, 4, 2, palette(c), px, n);
}

// ---- Files made by an ordinary image program.

bool haveConvert() { return std::system("convert -version > /dev/null 2>&1") == 0; }

void writePpm(const fs::path& p, const std::vector<Rgb>& c) {
  // Binary mode keeps the pixel bytes, and the single newline that ends the header, from being
  // translated on platforms that do so.
  std::ofstream o(p, std::ios::binary);
  o << "P6 " << kW << " " << kH << " 255\n";
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const Rgb& k = c[colourIndex(x, y, static_cast<int>(c.size()))];
      o.put(static_cast<char>(k.r)).put(static_cast<char>(k.g)).put(static_cast<char>(k.b));
    }
}

std::vector<uint8_t> slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  // The braces pick the range constructor, since iterators do not convert to bytes. A file that
  // cannot be opened gives an empty vector, which fileBits then reports as -1.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces a file already there, but makes no folders: the caller must create them first.
void spit(const fs::path& p, const std::vector<uint8_t>& bytes) {
  std::ofstream o(p, std::ios::binary);
  o.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A fresh folder that becomes the working folder for one test.
class PictureFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    // Remembered before the change of folder, so that TearDown can go back.
    old_ = fs::current_path();
    dir_ = fs::temp_directory_path() /
           ("zarvo-bmpload-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an interrupted run with the same seed and test name may have left behind.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    fs::current_path(dir_);
  }
  void TearDown() override {
    // Leave the folder before deleting it: otherwise the process would stand in a removed folder,
    // and some platforms refuse to remove the current one.
    fs::current_path(old_);
    fs::remove_all(dir_);
  }
  fs::path old_, dir_;
};

// One layout to check: `make` produces the file, while bits, compression and topDown are what its
// header must say. `colours` must be the same list that `make` draws from, with the key at index
// 0, and `expect` gives the 16-bit value for each of its colours.
struct Variant {
  const char* name;
  const std::vector<Rgb>* colours;
  std::function<std::vector<uint8_t>(const fs::path& dir)> make;  // the file's bytes
  int bits, compression;
  bool topDown;
  uint16_t (*expect)(const Rgb&);
};

// The returned function runs later, so it holds its own copy of args but only the pointer c: the
// list must outlive it, as the constants above do.
std::function<std::vector<uint8_t>(const fs::path&)> byConvert(const std::vector<Rgb>* c, std::string args) {
  return [c, args](const fs::path& dir) {
    writePpm(dir / "in.ppm", *c);
    // The args name out.bmp without a folder, so the working folder must be `dir` for slurp to
    // find the result there.
    const std::string cmd = "convert " + (dir / "in.ppm").string() + " " + args + " 2>&1";
    // EXPECT and not ASSERT, since ASSERT returns without a value and this function must return
    // the bytes.
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    return slurp(dir / "out.bmp");
  };
}

int fileBits(const std::vector<uint8_t>& f) { return f.size() > 29 ? f[28] | f[29] << 8 : -1; }
// Only the lowest byte of the field is read, which is enough for the values 0 to 3 used here.
int fileCompression(const std::vector<uint8_t>& f) { return f.size() > 30 ? f[30] : -1; }
// Byte 25 is the highest byte of the height, so its top bit is the sign.
bool fileTopDown(const std::vector<uint8_t>& f) { return f.size() > 25 && (f[25] & 0x80); }

// Builds the file, confirms its header, then loads it and compares each pixel. A failed ASSERT
// leaves only this function, so the caller's loop goes on to the next layout.
void checkVariant(const fs::path& dir, const Variant& v) {
  SCOPED_TRACE(v.name);
  const std::vector<uint8_t> bytes = v.make(dir);
  // The file really is the layout this case is about.
  ASSERT_EQ(fileBits(bytes), v.bits);
  ASSERT_EQ(fileCompression(bytes), v.compression);
  ASSERT_EQ(fileTopDown(bytes), v.topDown);
  spit(dir / "picture.bmp", bytes);
  const Picture p = loadPicture("picture.bmp");
  ASSERT_EQ(p.width, kW);
  ASSERT_EQ(p.height, kH);
  const int n = static_cast<int>(v.colours->size());
  int keys = 0;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const int i = colourIndex(x, y, n);
      EXPECT_EQ(p.at(x, y), v.expect((*v.colours)[i])) << "at " << x << ", " << y;
      if (i == 0) {
        EXPECT_EQ(p.at(x, y), kTransparent) << "key colour at " << x << ", " << y;
        ++keys;
      }
    }
  // Guards the key check above against passing without having met a key pixel; (0, 0) has index 0,
  // so there is at least one.
  EXPECT_GT(keys, 0);
}

}  // namespace

TEST_F(PictureFolder, EveryHandWrittenLayoutLoadsExactly) {
  const Variant variants[] = {
      {"8 bits, top-down", &kFull, [](const fs::path&) { return hand8(kFull, true); }, 8, 0, true, exact},
      {"RLE4", &kSixteen, [](const fs::path&) { return handRle4(kSixteen); }, 4, 2, false, exact},
      {"16 bits 5-5-5 without masks", &kFull, [](const fs::path&) { return hand16(kFull, false, false); }, 16, 0, false, via555},
      {"16 bits 5-6-5, masks after a short header", &kFull, [](const fs::path&) { return hand16(kFull, true, false); }, 16, 3, false, exact},
      {"16 bits 5-6-5, top-down", &kFull, [](const fs::path&) { return hand16(kFull, true, true); }, 16, 3, true, exact},
      {"24 bits, top-down", &kFull, [](const fs::path&) { return hand24(kFull, true); }, 24, 0, true, exact},
      {"24 bits", &kFull, [](const fs::path&) { return hand24(kFull, false); }, 24, 0, false, exact},
  };
  for (const Variant& v : variants) checkVariant(dir_, v);
}

TEST_F(PictureFolder, EveryLayoutAnImageProgramWritesLoadsExactly) {
  // Skipped rather than failed where the program is absent; the hand-written layouts do not need
  // it.
  if (!haveConvert()) GTEST_SKIP() << "ImageMagick's convert is not installed";
  const Variant variants[] = {
      {"1 bit", &kTwo, byConvert(&kTwo, "-type palette BMP3:out.bmp"), 1, 0, false, exact},
      {"4 bits", &kSixteen, byConvert(&kSixteen, "-type palette -compress none BMP3:out.bmp"), 4, 0, false, exact},
      {"8 bits", &kFull, byConvert(&kFull, "-type palette -compress none BMP3:out.bmp"), 8, 0, false, exact},
      {"RLE8", &kFull, byConvert(&kFull, "-type palette -compress RLE BMP3:out.bmp"), 8, 1, false, exact},
      {"16 bits 5-6-5", &kSafe565,
       byConvert(&kSafe565, "-type truecolor -define bmp:subtype=RGB565 BMP:out.bmp"), 16, 3, false, exact},
      {"16 bits 5-5-5", &kSafe555,
       byConvert(&kSafe555, "-type truecolor -define bmp:subtype=RGB555 BMP:out.bmp"), 16, 3, false, via555},
      {"24 bits", &kFull, byConvert(&kFull, "-type truecolor BMP3:out.bmp"), 24, 0, false, exact},
      {"32 bits with masks", &kFull, byConvert(&kFull, "-type truecolormatte BMP:out.bmp"), 32, 3, false, exact},
      {"32 bits", &kFull, byConvert(&kFull, "-alpha on -define bmp3:alpha=true BMP3:out.bmp"), 32, 0, false, exact},
  };
  for (const Variant& v : variants) {
    fs::current_path(dir_);
    checkVariant(dir_, v);
  }
}

TEST_F(PictureFolder, NamesMatchWithoutRegardToCaseOrSlashes) {
  fs::create_directories("Kuvat/Talot");
  // On a file system that heeds case, none of the names below would open this file as they are
  // written.
  spit("Kuvat/Talot/TALO5.BMP", hand24(kFull, false));
  for (const char* name : {"kuvat\\talot\\talo5.bmp", "kuvat/talot/talo5.bmp", "KUVAT\\Talot\\Talo5.Bmp"}) {
    const Picture p = loadPicture(name);
    EXPECT_EQ(p.width, kW) << name;
    EXPECT_EQ(p.at(0, 0), exact(kFull[0])) << name;
  }
}

TEST_F(PictureFolder, DrawingCopiesThePictureAtTheTopLeftClipped) {
  spit("p.bmp", hand24(kFull, false));
  const Picture p = loadPicture("p.bmp");
  // One surface smaller than the 13 by 7 picture and one larger: the first tests clipping, the
  // second that pixels outside the picture keep their fill.
  Surface small(5, 3), big(20, 10);
  fillColor(small, 1);
  fillColor(big, 1);
  drawPicture(p, small);
  drawPicture(p, big);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 20; ++x) {
      if (x < 5 && y < 3) {
        EXPECT_EQ(small.pixel(x, y), p.at(x, y));
      }
      EXPECT_EQ(big.pixel(x, y), x < kW && y < kH ? p.at(x, y) : 1) << x << ", " << y;
    }
}

TEST_F(PictureFolder, AMissingOrBrokenFileStopsWithAMessageNamingIt) {
  const std::vector<uint8_t> good = hand24(kFull, false), empty;
  // The file is 54 + 7 * 40 = 334 bytes, so the half kept has its whole header but only 113 of the
  // 280 pixel bytes.
  std::vector<uint8_t> cut(good.begin(), good.begin() + static_cast<long>(good.size() / 2));
  std::vector<uint8_t> huge = good;
  // Bytes 18 to 21 hold the width, low byte first.
  huge[18] = huge[19] = huge[20] = 0xFF;
  huge[21] = 0x7F;  // 2147483647 pixels wide
  std::vector<uint8_t> depth = good;
  depth[28] = 7;
  std::vector<uint8_t> notBmp = good;
  notBmp[0] = 'P';
  std::vector<uint8_t> outOfPalette = hand8(kTwo, false);
  // The top row comes last in the file, 13 indices and 3 bytes of padding, so the fourth byte from
  // the end is its last pixel and not padding.
  outOfPalette[outOfPalette.size() - 4] = 200;  // an index past the two colours
  const std::vector<uint8_t> rleCut = [] {
    std::vector<uint8_t> f = handRle4(kSixteen);
    // A row takes 16 bytes here: three literal runs of 4, a run of one and an end of line. Cutting
    // 20 removes the top row and the last 4 bytes of the row below it.
    f.resize(f.size() - 20);
    return f;
  }();
  struct Case {
    const char* what;
    const std::vector<uint8_t>* bytes;  // nullptr: no file at all
  } cases[] = {{"missing", nullptr},   {"empty", &empty},
               {"cut short", &cut},    {"absurd size", &huge},
               {"7 bits", &depth},     {"not a bitmap", &notBmp},
               {"colour past the palette", &outOfPalette}, {"RLE cut short", &rleCut}};
  fs::create_directories("kuvat");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Removes the previous case's file; where there is none, this does nothing.
    fs::remove("kuvat/rikki.bmp");
    if (c.bytes) spit("kuvat/rikki.bmp", *c.bytes);
    try {
      loadPicture("kuvat\\rikki.bmp");
      ADD_FAILURE() << "loaded";
    } catch (const std::runtime_error& e) {
      const std::string m = e.what();
      // rfind from position 0 tests for a prefix. The message must repeat the name as the caller
      // wrote it, backslash included.
      EXPECT_EQ(m.rfind("cannot load picture kuvat\\rikki.bmp: ", 0), 0u) << m;
      // Something must follow the prefix: the reason for the failure.
      EXPECT_GT(m.size(), std::string("cannot load picture kuvat\\rikki.bmp: ").size()) << m;
    }
  }
  // A folder where the file should be is no picture either.
  fs::remove("kuvat/rikki.bmp");
  // The last case's file has to go first, since a folder cannot be made under a name a file holds.
  fs::create_directories("kuvat/rikki.bmp");
  EXPECT_THROW(loadPicture("kuvat\\rikki.bmp"), std::runtime_error);
}
