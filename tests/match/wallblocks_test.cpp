// The wall blocks: a heavy battle played twice from the same seed, once
// with every wall test reading the pixels and once through the blocks, must
// agree in every record, every random number and every pixel after each
// frame (the rockets' blasts recolour walls as it goes); and a small
// picture swept over a wall's edges and over a wall put up after the
// blocks were made touches exactly where the plain test says.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "match/collision.h"
#include "match/wallblocks.h"
#include "support/heavy_battle.h"

TEST(WallBlocks, AHeavyBattleThroughTheBlocksMatchesReadingEveryWallPixel) {
  HeavyBattle with("blocks-on", true), without("blocks-off", true);
  without.g.wallblocks.enabled = false;
  int blasts = 0;
  for (int n = 1; n <= 300; ++n) {
    const uint64_t walls = with.g.a.s_walls->version();
    with.frame(n);
    without.frame(n);
    if (with.g.a.s_walls->version() != walls) ++blasts;
    if (fingerprint(with.g) != fingerprint(without.g))
      FAIL() << "frame " << n << "\n" << firstdifference(fullstate(with.g), fullstate(without.g));
  }
  ASSERT_EQ(with.g.app.screenmode, ScreenMode::peli);
  EXPECT_GT(blasts, 0);  // walls were damaged
  // The blocks were kept in step through the damage, not made again, and
  // are what the pixels give now.
  WallBlocks& kept = with.g.wallblocks;
  ASSERT_EQ(kept.version, with.g.a.s_walls->version());
  const std::vector<uint8_t> any = kept.any;
  kept.surface = 0;
  walltest(with.g, 0, 0, *with.g.a.s_ttset[0][0]);
  EXPECT_EQ(kept.any, any);
  EXPECT_GT(std::count(any.begin(), any.end(), 1), 0);
  EXPECT_GT(std::count(any.begin(), any.end(), 0), 0);
}

namespace {

// Picture pic swept one pixel at a time over the rectangle round (x, y):
// the test through the blocks gives what the plain test gives, hit, corner
// and first pixel alike; the number of hits.
int sweep(Battle& b, const Surface& pic, int x, int y, int reach) {
  int hits = 0;
  for (int dy = -reach; dy <= reach; ++dy)
    for (int dx = -reach; dx <= reach; ++dx) {
      const Overlap want = CollisionTest(x + dx, y + dy, pic, 0, 0, *b.g.a.s_walls, true);
      const Overlap got = walltest(b.g, x + dx, y + dy, pic);
      EXPECT_EQ(got.hit, want.hit) << x + dx << ", " << y + dy;
      EXPECT_EQ(got.overlapx, want.overlapx);
      EXPECT_EQ(got.overlapy, want.overlapy);
      EXPECT_EQ(got.hitcol, want.hitcol);
      EXPECT_EQ(got.hitrow, want.hitrow);
      hits += got.hit;
    }
  return hits;
}

}  // namespace

// A wall of one pixel at a block's corner, a wall at the map's edges, and a
// wall laid after the blocks were made (by a plain draw, not the walls'
// damage): each is touched as the plain test touches it.
TEST(WallBlocks, SmallPicturesTouchWallsAtBlockCornersMapEdgesAndWallsLaidLater) {
  Battle b("blocks-edges");
  b.open();
  const Surface& pic = *b.g.a.s_ttset[0][0];
  const int side = WallBlocks::kBlock;
  b.wall(4 * side - 1, 4 * side - 1, 1, 1);  // the last pixel of a block
  EXPECT_GT(sweep(b, pic, 4 * side - 1, 4 * side - 1, 30), 0);
  b.wall(0, 0, 2, 2);
  EXPECT_GT(sweep(b, pic, 0, 0, 30), 0);
  const Surface& walls = *b.g.a.s_walls;
  b.wall(walls.width() - 1, walls.height() - 1, 1, 1);
  EXPECT_GT(sweep(b, pic, walls.width() - 1, walls.height() - 1, 30), 0);
  // Laid after the blocks were made: the next test sees it.
  b.wall(10 * side + 3, 7 * side + 5, 3, 2);
  EXPECT_GT(sweep(b, pic, 10 * side + 3, 7 * side + 5, 30), 0);
}
