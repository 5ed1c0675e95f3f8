// The tile journal: every way to write a picture is taken back by an undo,
// frame by frame, on a picture whose sides are not whole tiles; a tile the
// journal skips is seen in what comes back.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "gfx/surface.h"
#include "gfx/tilejournal.h"

namespace {

std::vector<uint16_t> pixels(const Surface& s) {
  return std::vector<uint16_t>(s.data(), s.data() + static_cast<size_t>(s.width()) * s.height());
}

SurfacePtr numbered(int w, int h, uint16_t base) {
  SurfacePtr s = createSurface(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) s->setPixel(x, y, static_cast<uint16_t>(base + y * w + x));
  return s;
}

struct Writer {
  const char* name;
  std::function<void(Surface&, const Surface&)> write;
};

// Each writer reaches the last, partial tiles at the right and bottom too.
const Writer kWriters[] = {
    {"an unkeyed draw over the corner", [](Surface& d, const Surface& s) { draw(d, 90, 60, false, s); }},
    {"a keyed draw (the key skipped)", [](Surface& d, const Surface& s) { draw(d, 20, 20, true, s); }},
    {"a clipped blit", [](Surface& d, const Surface& s) { blitClip(d, -5, 33, false, Rect{3, 3, 40, 30}, s); }},
    {"a stretched draw", [](Surface& d, const Surface& s) { stretchDraw(d, Rect{40, 10, 130, 75}, s, false); }},
    {"a pixel", [](Surface& d, const Surface&) { d.setPixel(99, 69, 7); }},
    {"a lock", [](Surface& d, const Surface&) { d.lock(Rect{64, 32, 66, 34})[0] = 9; }},
    {"a row", [](Surface& d, const Surface&) { d.row(65)[98] = 11; }},
    {"a fill", [](Surface& d, const Surface&) { fillColor(d, 5); }},
    {"the canvas", [](Surface& d, const Surface&) { d.canvas().fillRect(33, 1, 99, 69); }},
};

TEST(TileJournal, EveryWriterIsTakenBackFrameByFrame) {
  for (const Writer& w : kWriters) {
    SCOPED_TRACE(w.name);
    SurfacePtr pic = numbered(100, 70, 100);
    SurfacePtr src = numbered(40, 30, 20000);
    src->setColorKey(src->pixel(5, 5));
    TileJournal j(*pic);
    const std::vector<uint16_t> before = pixels(*pic);
    j.begin(1);
    draw(*pic, 10, 10, false, *src);  // frame 1 writes something of its own
    const std::vector<uint16_t> afterone = pixels(*pic);
    j.begin(2);
    w.write(*pic, *src);
    w.write(*pic, *src);  // a second write in one frame keeps nothing more
    ASSERT_NE(pixels(*pic), afterone);
    ASSERT_TRUE(j.undo(2));
    EXPECT_EQ(pixels(*pic), afterone);
    ASSERT_TRUE(j.undo(1));
    EXPECT_EQ(pixels(*pic), before);
    EXPECT_FALSE(j.undo(1));  // undone records are gone
  }
}

TEST(TileJournal, AFrameCostsWhatItWrote) {
  SurfacePtr pic = createSurface(8192, 8192);
  SurfacePtr dot = createSurface(10, 10);
  TileJournal j(*pic);
  j.begin(1);
  draw(*pic, 4000, 4000, false, *dot);  // within one tile
  draw(*pic, 4030, 4030, false, *dot);  // across four
  EXPECT_EQ(j.tileskept(), 4u);
  j.begin(2);
  EXPECT_EQ(j.tiles(2)->size(), 0u);
  EXPECT_EQ(j.tileskept(), 4u);
}

TEST(TileJournal, ForgottenAndRewrittenFramesAreNotUndone) {
  SurfacePtr pic = numbered(64, 64, 1);
  TileJournal j(*pic);
  for (int f = 1; f <= 5; ++f) {
    j.begin(f);
    pic->setPixel(f, f, 0);
  }
  j.forget(3);
  EXPECT_FALSE(j.keeps(2));
  EXPECT_TRUE(j.keeps(3));
  EXPECT_EQ(j.oldest(), 3);
  // Frame 4 begun again (after going back to it) drops the old 4 and 5.
  ASSERT_TRUE(j.undo(4));
  j.begin(4);
  EXPECT_FALSE(j.keeps(5));
  pic->setPixel(40, 40, 0);
  ASSERT_TRUE(j.undo(3));
  EXPECT_EQ(pic->pixel(40, 40), 40 * 64 + 40 + 1);
  EXPECT_EQ(pic->pixel(3, 3), 3 * 64 + 3 + 1);
  EXPECT_EQ(pic->pixel(2, 2), 0);  // frame 2 stays as it was written
}

TEST(TileJournal, ASkippedTileIsSeenInWhatComesBack) {
  SurfacePtr pic = numbered(100, 70, 100);
  TileJournal j(*pic);
  j.skiptile = 1 * j.columns() + 2;  // the tile at (64, 32)
  const std::vector<uint16_t> before = pixels(*pic);
  j.begin(1);
  pic->setPixel(70, 40, 0);
  pic->setPixel(10, 10, 0);
  j.undo(1);
  EXPECT_EQ(pic->pixel(10, 10), before[10 * 100 + 10]);
  EXPECT_NE(pixels(*pic), before);
}

TEST(TileJournal, AJournalAndItsPictureLetGoOfEachOther) {
  SurfacePtr pic = createSurface(40, 40);
  {
    TileJournal j(*pic);
    EXPECT_EQ(pic->journal(), &j);
  }
  EXPECT_EQ(pic->journal(), nullptr);
  pic->setPixel(1, 1, 1);  // no journal to tell
  // The picture goes first (the next match's map replaces it): the journal
  // keeps and lays back nothing, and goes without touching it.
  TileJournal j(*pic);
  j.begin(1);
  pic->setPixel(2, 2, 2);
  pic.reset();
  EXPECT_FALSE(j.alive());
  EXPECT_FALSE(j.keeps(1));
  EXPECT_FALSE(j.undo(1));
  j.begin(2);
}

}  // namespace
