// The projectile step closes up its table in one pass: played against
// taking each slot out on its own, a heavy battle and a table filled to the
// last slot by bursting rockets must agree in every record, every random
// number and every pixel, and in the order of the projectiles.
#include <gtest/gtest.h>

#include "match/peliflip.h"
#include "support/heavy_battle.h"

TEST(ProjectileStep, AHeavyBattleClosingUpInOnePassMatchesOneRemovalAtATime) {
  HeavyBattle with("closeup-on", true), without("closeup-off", true);
  without.g.projectilecloseup = false;
  int removals = 0;
  for (int n = 1; n <= 300; ++n) {
    with.frame(n);
    without.frame(n);
    if (with.g.t.projidx <= 900) ++removals;
    if (fingerprint(with.g) != fingerprint(without.g))
      FAIL() << "frame " << n << "\n" << firstdifference(fullstate(with.g), fullstate(without.g));
  }
  ASSERT_EQ(with.g.app.screenmode, ScreenMode::peli);
  EXPECT_GT(removals, 0);
}

namespace {

constexpr int kRocket = 3;

// A field of rockets flying in the open, filled to the last slot; the
// rockets at slots in `bursting` burst this frame into shrapnel that the
// table has room for only once the slots of those before them are freed.
struct FullTable : Battle {
  explicit FullTable(const std::string& tag, bool closeup) : Battle(tag) {
    g.projectilecloseup = closeup;
    open();
    place(0, 100, 100, 0);
    place(1, 100, 850, 0);
    look(350, 200, 350, 200);
    fps(60);
    g.app.oddframe = 1;  // no hit tests: only the bursts end a flight
    for (int i = 1; i <= kMaxProj; ++i) {
      const bool bursts = i % 97 == 5 || i == 6 || i == 7;
      shoot(kRocket, 400 + i % 300, 300 + i / 4, i % 360, i % 2, bursts ? 0.5 : 999);
    }
  }
};

}  // namespace

TEST(ProjectileStep, ShrapnelFillsAFullTableAsOneRemovalAtATimeWould) {
  FullTable with("full-on", true), without("full-off", false);
  ASSERT_EQ(with.g.t.nproj, kMaxProj);
  ASSERT_GT(with.g.weapons[kRocket].damage, 1);  // a burst gives more pieces than the slot it frees
  for (int n = 0; n < 3; ++n) {
    projectilestep(with.g);
    projectilestep(without.g);
    ASSERT_EQ(with.g.t.nproj, without.g.t.nproj) << n;
    if (fingerprint(with.g) != fingerprint(without.g))
      FAIL() << "step " << n << "\n" << firstdifference(fullstate(with.g), fullstate(without.g));
    if (n == 0) {
      // The bursts freed their slots and pieces took them: the table is
      // full but for the slot of a burst that found no room.
      int pieces = 0;
      for (int i = 1; i <= with.g.t.nproj; ++i) pieces += with.g.t.projectiles[i].weapon == -1;
      EXPECT_GE(with.g.t.nproj, kMaxProj - 1);
      EXPECT_GT(pieces, 0);
    }
  }
}
