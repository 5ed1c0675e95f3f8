// The PNG writer shared by the headless driver and the data generator:
// every byte read back as written, compressed, written in one piece, and a
// clear refusal that leaves nothing behind.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <vector>

#include "files/png_write.h"
#include "support/pngread.h"
#include "support/tempdir.h"

namespace fs = std::filesystem;

namespace {

struct PictureCase {
  const char* name;
  int w, h;
  std::function<uint8_t(int x, int y, int c)> byte;
  size_t atMost;  // the file's size limit; 0 for none
};

const PictureCase kPictures[] = {
    // Noise does not compress: only the round trip is checked. The odd
    // width catches rows read at the wrong stride.
    {"noise", 257, 131,
     [](int x, int y, int c) { return static_cast<uint8_t>((x * 7919 + y * 104729 + c * 31) * 2654435761u >> 24); },
     0},
    // A screen of flat colour: the stored format made 922 kB of it.
    {"flat", 640, 480, [](int x, int y, int c) { return static_cast<uint8_t>(c == 1 ? 200 : 36); }, 20000},
    // Every red and green value across, every blue down.
    {"ramps", 256, 256, [](int x, int y, int c) { return static_cast<uint8_t>(c == 2 ? y : x); }, 100000},
    {"one_pixel", 1, 1, [](int x, int y, int c) { return static_cast<uint8_t>(c * 100 + 1); }, 0},
};

std::vector<uint8_t> makePicture(const PictureCase& c) {
  std::vector<uint8_t> rgb;
  for (int y = 0; y < c.h; ++y)
    for (int x = 0; x < c.w; ++x)
      for (int k = 0; k < 3; ++k) rgb.push_back(c.byte(x, y, k));
  return rgb;
}

}  // namespace

TEST(PngWrite, ReadsBackByteForByteAndCompresses) {
  TempDir dir("png");
  for (const PictureCase& c : kPictures) {
    const fs::path file = dir / (std::string(c.name) + ".png");
    const std::vector<uint8_t> rgb = makePicture(c);
    ASSERT_NO_THROW(writePngRgb(file.string(), c.w, c.h, rgb)) << c.name;
    const RgbPicture back = readPngRgb(file);
    EXPECT_EQ(back.w, c.w) << c.name;
    EXPECT_EQ(back.h, c.h) << c.name;
    EXPECT_TRUE(back.rgb == rgb) << c.name << ": the pixels changed";
    if (c.atMost) { EXPECT_LE(fs::file_size(file), c.atMost) << c.name << " is not compressed"; }
    EXPECT_FALSE(fs::exists(file.string() + ".tmp")) << c.name;
  }
}

TEST(PngWrite, ReplacesAnOldFileWhole) {
  TempDir dir("png");
  const fs::path file = dir / "shot.png";
  writeBytes(file, std::string(5000000, 'x'));
  const std::vector<uint8_t> rgb(4 * 3 * 3, 90);
  writePngRgb(file.string(), 4, 3, rgb);
  EXPECT_LT(fs::file_size(file), 1000u);
  EXPECT_TRUE(readPngRgb(file).rgb == rgb);
}

// Each refusal names the file and the reason, and neither the file nor its
// temporary is left behind; an old file of that name is left as it was.
TEST(PngWrite, RefusesWithTheReasonAndLeavesNothingBehind) {
  TempDir dir("png");
  struct Bad {
    const char* what;
    std::string file;
    int w, h;
    size_t bytes;
    const char* reason;
  };
  const Bad cases[] = {
      {"a buffer one byte short", (dir / "short.png").string(), 4, 4, 47, "48 bytes, not 47"},
      {"a buffer one byte long", (dir / "long.png").string(), 4, 4, 49, "48 bytes, not 49"},
      {"no width", (dir / "empty.png").string(), 0, 4, 0, "has none"},
      {"a negative height", (dir / "negative.png").string(), 4, -1, 0, "has none"},
      {"a folder that is not there", (dir / "nowhere" / "x.png").string(), 2, 2, 12, "No such file"},
  };
  for (const Bad& c : cases) {
    const std::vector<uint8_t> rgb(c.bytes, 7);
    try {
      writePngRgb(c.file, c.w, c.h, rgb);
      ADD_FAILURE() << "accepted " << c.what;
    } catch (const std::runtime_error& e) {
      const std::string msg = e.what();
      EXPECT_NE(msg.find(c.file), std::string::npos) << c.what << ": " << msg;
      EXPECT_NE(msg.find(c.reason), std::string::npos) << c.what << ": " << msg;
    }
    EXPECT_FALSE(fs::exists(c.file)) << c.what;
    EXPECT_FALSE(fs::exists(c.file + ".tmp")) << c.what;
  }
  // Over an existing file: a refused write leaves the old one alone.
  const fs::path old = dir / "keep.png";
  writeBytes(old, "old");
  EXPECT_THROW(writePngRgb(old.string(), 2, 2, std::vector<uint8_t>(11)), std::runtime_error);
  EXPECT_EQ(readBytes(old), "old");
}
