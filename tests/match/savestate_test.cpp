// Saved frames: across the heavy battle, a frame put back from the ring
// hashes as it did when saved, part for part, and played again with the
// same input comes out as it did the first time; a tile the journal fails
// to keep shows in the hash.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <vector>

#include "bench_battle.h"
#include "frontends/headless/headless_platform.h"
#include "draw/pixels.h"
#include "match/savestate.h"
#include "match/statehash.h"
#include "support/battle.h"

namespace {

struct Kept {
  HeadlessDriver::Clock clock;
  StateHashes at{}, after{};
};

// The heavy battle of the benchmarks, frame by frame, each frame saved in
// the ring before it runs.
struct HeavyBattle {
  HeavyBattle() : b("savestate", bench::battleOrder().stock) { bench::openBattle(b.d); }
  Kept frame(int f) {
    Game& g = b.g;
    ring.save(g, f);
    Kept k{b.d.clock(), hashstate(g), {}};
    bench::arms(g, b.d.platform(), f);
    bench::crowd(g, bench::kArena);
    bench::volley(g, bench::kArena);
    // Now and then rockets into the houses on both sides of the street, so
    // the walls take damage.
    if (f % 30 == 0)
      for (double angle : {90.0, 270.0}) b.shoot(bench::kRocket, 300 + f % 400, 230, angle);
    b.d.step();
    k.after = hashstate(g);
    return k;
  }
  bool back(int f, const Kept& k) {
    if (!ring.restore(b.g, f)) return false;
    b.d.setClock(k.clock);
    return true;
  }
  Battle b;
  FrameRing ring;
};

TEST(SavedFrames, AFramePutBackHashesAsSavedAndPlaysOnAlike) {
  HeavyBattle h;
  std::map<int, Kept> kept;
  size_t walltiles = 0, groundtiles = 0;
  int kills = 0, backs = 0;
  for (int f = 1; f <= 300; ++f) {
    const int persons = h.b.g.t.nhenki;
    kept[f] = h.frame(f);
    kills += std::max(0, persons - h.b.g.t.nhenki);
    walltiles = std::max(walltiles, h.ring.walls()->tileskept());
    groundtiles = std::max(groundtiles, h.ring.ground()->tileskept());
    if (f % 9 != 0) continue;
    // Back 1 to 10 frames, then on to where the game was.
    const int from = f - 1 - (f / 9) % 10;
    ASSERT_TRUE(h.back(from, kept[from])) << "frame " << from << " at frame " << f;
    ++backs;
    ASSERT_EQ(hashdifference(kept[from].at, hashstate(h.b.g)), "") << "frame " << from << " put back at " << f;
    for (int r = from; r <= f; ++r) {
      const Kept again = h.frame(r);
      ASSERT_EQ(hashdifference(kept[r].after, again.after), "") << "frame " << r << " played again at " << f;
    }
  }
  // The battle wrote into both pictures and killed, so the test saw them
  // taken back.
  EXPECT_GT(walltiles, 0u);
  EXPECT_GT(groundtiles, 0u);
  EXPECT_GT(kills, 20);
  EXPECT_EQ(backs, 33);
}

TEST(SavedFrames, AFrameBeyondTheRingIsRefused) {
  HeavyBattle h;
  std::map<int, Kept> kept;
  for (int f = 1; f <= FrameRing::kFrames + 5; ++f) kept[f] = h.frame(f);
  const StateHashes now = hashstate(h.b.g);
  EXPECT_FALSE(h.back(5, kept[5]));
  EXPECT_EQ(hashdifference(now, hashstate(h.b.g)), "");  // nothing changed
  EXPECT_TRUE(h.back(6, kept[6]));
}

// The planted fault: one tile the frame changed, left out of the journal.
TEST(SavedFrames, ATileLeftOutOfTheJournalShowsInTheHash) {
  HeavyBattle h;
  std::map<int, Kept> kept;
  for (int f = 1; f <= 60; ++f) kept[f] = h.frame(f);
  Game& g = h.b.g;
  const Surface& ground = *g.a.s_ground;
  const std::vector<uint16_t> before(ground.data(), ground.data() + static_cast<size_t>(ground.width()) * ground.height());
  const int f = 61;
  kept[f] = h.frame(f);
  // A tile whose pixels the frame changed.
  int changed = -1;
  const int cols = h.ring.ground()->columns(), side = TileJournal::kTile;
  for (int t : *h.ring.ground()->tiles(f)) {
    const int x0 = (t % cols) * side, y0 = (t / cols) * side;
    for (int y = y0; y < std::min(y0 + side, ground.height()) && changed < 0; ++y)
      for (int x = x0; x < std::min(x0 + side, ground.width()); ++x)
        if (ground.pixel(x, y) != before[static_cast<size_t>(y) * ground.width() + x]) {
          changed = t;
          break;
        }
    if (changed >= 0) break;
  }
  ASSERT_GE(changed, 0) << "the frame changed no tile of the ground";
  ASSERT_TRUE(h.back(f, kept[f]));
  ASSERT_EQ(hashdifference(kept[f].at, hashstate(g)), "");
  h.ring.ground()->skiptile = changed;
  h.frame(f);
  ASSERT_TRUE(h.back(f, kept[f]));
  EXPECT_EQ(hashdifference(kept[f].at, hashstate(g)), "ground");
}

}  // namespace

namespace {

// The next match's map replaces the pictures: the frames of the match
// before cannot be put back, and the ring starts over on the new ones.
TEST(SavedFrames, NewPicturesStartTheRingOver) {
  HeavyBattle h;
  std::map<int, Kept> kept;
  for (int f = 1; f <= 5; ++f) kept[f] = h.frame(f);
  Game& g = h.b.g;
  const int w = g.a.s_walls->width(), hh = g.a.s_walls->height();
  g.a.s_walls.reset();
  g.a.s_walls = createSurface(w, hh);  // likely where the old one lay
  Erase(kTransparent, *g.a.s_walls);
  EXPECT_FALSE(h.ring.keeps(g, 4));
  EXPECT_FALSE(h.back(4, kept[4]));
  for (int f = 6; f <= 8; ++f) kept[f] = h.frame(f);
  ASSERT_TRUE(h.back(6, kept[6]));
  EXPECT_EQ(hashdifference(kept[6].at, hashstate(g)), "");
}

}  // namespace
