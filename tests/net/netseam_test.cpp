// A network war behind the game's seams: while it plays, the clock, the
// keys and both riders' controls are the war's, the machine's own come back
// when it ends, and the war starts in its shop or passes it by alike on
// both machines.
#include <gtest/gtest.h>

#include "app/netwar.h"
#include "controls/controls.h"
#include "frontends/headless/headless.h"
#include "frontends/headless/headless_platform.h"
#include "platform/keys.h"
#include "state/game.h"
#include "support/gamedir.h"

namespace {

struct PairWar {
  TempGameDir dir{"netseam"};
  InDirectory in{dir.dir};
  HeadlessDriver d{HeadlessOptions{}};
  Game& g;
  PairWar() : g((d.start(), d.game())) {}
  std::unique_ptr<NetWar> begin(bool shop) {
    WarOrder order;
    order.matchtype = "deathmatch";
    order.levels = {"satama"};
    order.stock = {StockOrder{0, 5, 3}};
    d.prepareWar(order);
    std::unique_ptr<NetWar> w = NetWar::pair();
    w->begin(g, shop);
    return w;
  }
};

TEST(NetSeam, WhileTheWarPlaysItsClockAndControlsAnswerAndTheMachinesComeBackAfter) {
  PairWar f;
  Game& g = f.g;
  f.d.platform().press(vk::D);
  f.d.platform().press(vk::Escape);
  ASSERT_TRUE(keydown(g, vk::D));
  std::unique_ptr<NetWar> w = f.begin(true);
  ASSERT_EQ(w->phase(), NetWar::Phase::Playing);
  // The war's virtual clock and keys: this machine's held keys count for nothing.
  EXPECT_EQ(tickcount(g), 1000u);
  EXPECT_FALSE(keydown(g, vk::D));
  EXPECT_FALSE(keydown(g, vk::Escape));
  EXPECT_FALSE(sharedheld(g, Shared::Escape));
  // The overlay's key stays this machine's: the overlay is drawn here only.
  f.d.platform().press(vk::Oe);
  EXPECT_TRUE(keydown(g, vk::Oe));
  // Each rider's controls from the frame's bits, the shared ones from either.
  g.net.bits = {NetBits(1u << static_cast<int>(Control::Fire)), NetBits(1u << (netshared + 1))};
  EXPECT_TRUE(controlheld(g, 0, Control::Fire));
  EXPECT_FALSE(controlheld(g, 1, Control::Fire));
  EXPECT_TRUE(sharedheld(g, Shared::Continue));
  EXPECT_TRUE(keydown(g, vk::Return));
  EXPECT_FALSE(keydown(g, vk::Escape));
  w->cancel(g, "");
  EXPECT_EQ(g.ctl.source, nullptr);
  EXPECT_TRUE(keydown(g, vk::D));
  EXPECT_TRUE(keydown(g, vk::Escape));
  EXPECT_EQ(tickcount(g), f.d.platform().now);
}

// The war is the one the host's --war means: its shop only when asked,
// the stock it was given kept.
TEST(NetSeam, TheWarOpensItsShopOnlyWhenAskedAndKeepsTheStockItWasGiven) {
  for (bool shop : {true, false}) {
    PairWar f;
    std::unique_ptr<NetWar> w = f.begin(shop);
    ASSERT_EQ(w->phase(), NetWar::Phase::Playing) << shop;
    EXPECT_EQ(f.g.app.screenmode, shop ? "viritys" : "peli") << shop;
    EXPECT_EQ(f.g.weapons[5].stock[0], 3) << shop;
    EXPECT_EQ(f.g.weapons[1].stock[1], 1) << shop;  // the pistol
    w->cancel(f.g, "");
  }
}

}  // namespace
