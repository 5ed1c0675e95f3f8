// The tuning shop: buying and selling with money and stock limits, the
// drift of the price factors and their clamping, the cursors, readiness and
// leaving the shop for the match (or for the menus when the war cannot go
// on), and the keys of both players with their timers.
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <memory>

#include "audio/audio.h"
#include "audio/mixer.h"
#include "draw/font.h"
#include "files/prices.h"
#include "frontends/headless/headless.h"
#include "match/matchkeys.h"
#include "match/resultpicture.h"
#include "match/weapons/weapon.h"
#include "platform/keys.h"
#include "screens/editor/editor.h"
#include "screens/help/help.h"
#include "screens/menu/menukeys.h"
#include "screens/pause/pause.h"
#include "screens/results/results.h"
#include "screens/shop/shop.h"
#include "screens/shop/shopsetup.h"
#include "screens/war/war.h"
#include "state/game.h"
#include "support/fresh.h"
#include "support/gamedir.h"
#include "support/tempdir.h"

namespace fs = std::filesystem;

namespace {

constexpr int kMinigun = 2, kSoldier = 4, kEngine = 6, kMine = 8;

// The table and two riders, no files.
struct Table : FreshGame {
  Table() {
    fillweapons(g);
    setprices(g);
    g.rng.seed = 12345;
  }
  // The factor drift the next purchase or sale draws: Random(100) x step.
  double nextdrift(double step) const {
    Rng r = g.rng;
    return r.Random(100) * step;
  }
};

// A whole game in a private folder, on the shop of a war whose levels are
// named; frames run through the headless driver.
struct Shop {
  TempGameDir dir;
  InDirectory in;
  HeadlessDriver d;
  Game& g;
  explicit Shop(const std::string& tag, const std::vector<std::string>& levels = {"kortteli"})
      : dir("shop-" + tag), in(dir.dir), d(HeadlessOptions{60, 3, "", {}}), g(d.game()) {
    d.start();
    g.cfg.soundon = false;
    g.app.matchtype = "deathmatch";
    aloita(g);
    War& w = g.war;
    w.warlen = static_cast<int32_t>(levels.size());
    for (size_t i = 0; i < levels.size(); ++i) w.warlevels[i + 1] = level(levels[i]);
    w.battleno = 0;
    buildviritys(g);
    g.app.screenmode = "viritys";
  }
  int32_t level(const std::string& name) const {
    for (int32_t k = 0; k <= g.lvl.lastlevel; ++k)
      if (g.lvl.levelnames[k] == name) return k;
    return 9999;  // not in the list
  }
  void hold(int key, bool down = true) { d.platform().keys[key] = down; }
  void release() { d.platform().keys.fill(false); }
  // Both timers over every threshold of the shop.
  void ripe() {
    g.app.anim1 = 250;
    g.app.anim2 = 250;
  }
};

}  // namespace

TEST(ShopTrade, BuyingNeedsTheMoneyAndRoomBelowTheItemsMaxstock) {
  struct Case {
    const char* what;
    int item;
    int32_t price, money, stock;
    bool bought;
    const char* says;  // what the shop tells the player
  };
  const Case cases[] = {
      {"a minigun with money to spare", kMinigun, 500, 1000, 0, true, ""},
      {"the price is the whole purse", kMinigun, 500, 500, 1, true, ""},
      {"one short", kMinigun, 500, 499, 0, false, ""},
      {"the minigun's maxstock is 2", kMinigun, 500, 1000, 2, false, "enintään 2"},
      {"a mine: maxstock 1", kMine, 150, 1000, 1, false, "enintään 1"},
      {"the tenth engine", kEngine, 100, 1000, 9, true, ""},
      {"no eleventh engine", kEngine, 100, 1000, 10, false, "enintään 10"},
      {"a third fighter", kSoldier, 200, 200, 2, true, ""},
      {"ready with nothing left", kValmis, 0, 0, 0, true, ""},
      {"ready twice", kValmis, 0, 10, 1, false, ""},
      {"in debt even ready costs too much", kValmis, 0, -1, 0, false, ""},
  };
  for (const Case& c : cases) {
    for (int p = 0; p < 2; ++p) {
      Table t;
      Game& g = t.g;
      const size_t pi = static_cast<size_t>(p);
      Weapon& w = g.weapons[c.item];
      w.price = c.price;
      w.stock[pi] = c.stock;
      g.bikes[pi].money = c.money;
      g.bikes[pi].weapon = c.item;
      const double factor = w.pricefactor;
      const double drift = t.nextdrift(0.001);
      const uint32_t seed = g.rng.seed;
      osta(g, p);
      EXPECT_EQ(w.stock[pi], c.stock + (c.bought ? 1 : 0)) << c.what << " " << p;
      EXPECT_EQ(g.bikes[pi].money, c.money - (c.bought ? c.price : 0)) << c.what;
      EXPECT_DOUBLE_EQ(w.pricefactor, factor + (c.bought ? drift : 0)) << c.what;
      if (!c.bought) { EXPECT_EQ(g.rng.seed, seed) << c.what << ": nothing drawn"; }
      // An item at its maximum is not bought silently.
      EXPECT_EQ(g.war.shopsays[pi], c.says) << c.what;
      EXPECT_EQ(g.war.shopsaysfor[pi] > 0, *c.says != 0) << c.what;
      EXPECT_TRUE(fontcan(g.war.shopsays[pi]));
      // The other rider's stock and money are his own.
      EXPECT_EQ(w.stock[1 - pi], 0);
      EXPECT_EQ(g.bikes[1 - pi].money, 0);
    }
  }
}

TEST(ShopTrade, SellingPaysHalfThePriceButNeverTheLastPistol) {
  struct Case {
    const char* what;
    int item;
    int32_t price, stock;
    bool sold;
    int32_t paid;
  };
  const Case cases[] = {
      {"the only pistol", kPistooli, 50, 1, false, 0},
      {"the second pistol", kPistooli, 50, 2, true, 25},
      {"an odd price rounds down", kMinigun, 375, 2, true, 187},
      {"none to sell", kMinigun, 500, 0, false, 0},
      {"an engine", kEngine, 101, 10, true, 50},
      {"readiness taken back for nothing", kValmis, 0, 1, true, 0},
      {"not ready", kValmis, 0, 0, false, 0},
  };
  for (const Case& c : cases) {
    for (int p = 0; p < 2; ++p) {
      Table t;
      Game& g = t.g;
      const size_t pi = static_cast<size_t>(p);
      Weapon& w = g.weapons[c.item];
      w.price = c.price;
      w.stock[pi] = c.stock;
      g.bikes[pi].money = 1000;
      g.bikes[pi].weapon = c.item;
      const double factor = w.pricefactor;
      const double drift = t.nextdrift(0.001);
      myy(g, p);
      EXPECT_EQ(w.stock[pi], c.stock - (c.sold ? 1 : 0)) << c.what << " " << p;
      EXPECT_EQ(g.bikes[pi].money, 1000 + c.paid) << c.what;
      EXPECT_DOUBLE_EQ(w.pricefactor, factor - (c.sold ? drift : 0)) << c.what;
    }
  }
}

TEST(ShopTrade, ACursorOffTheItemsTradesNothing) {
  for (const int32_t cursor : {-1, -5, 13, 100}) {
    Table t;
    Game& g = t.g;
    g.bikes[0].weapon = cursor;
    g.bikes[0].money = 100000;
    for (int i = 0; i <= 12; ++i) g.weapons[i].stock = {1, 0};
    const uint32_t seed = g.rng.seed;
    osta(g, 0);
    myy(g, 0);
    EXPECT_EQ(g.bikes[0].money, 100000) << cursor;
    for (int i = 0; i <= 12; ++i) EXPECT_EQ(g.weapons[i].stock[0], 1) << cursor;
    EXPECT_EQ(g.rng.seed, seed);
  }
}

TEST(ShopTrade, ASaleAtTheTopOfTheMoneyRangeStaysThere) {
  Table t;
  Game& g = t.g;
  g.bikes[0].money = std::numeric_limits<int32_t>::max() - 10;
  g.bikes[0].weapon = kMinigun;
  g.weapons[kMinigun].stock[0] = 1;
  g.weapons[kMinigun].price = 500;
  myy(g, 0);
  EXPECT_EQ(g.bikes[0].money, std::numeric_limits<int32_t>::max());
}

TEST(ShopCursor, StepsWrapAndFivesStopAtTheEnds) {
  struct Case {
    void (*move)(Game&, int);
    int32_t from, to;
  };
  const Case cases[] = {
      {seuraava, 0, 1},     {seuraava, 11, 12},   {seuraava, 12, 0},   {edellinen, 12, 11},
      {edellinen, 1, 0},    {edellinen, 0, 12},   {viisieteen, 0, 5},  {viisieteen, 7, 12},
      {viisieteen, 9, 12},  {viisieteen, 12, 12}, {viisitaakse, 12, 7}, {viisitaakse, 5, 0},
      {viisitaakse, 3, 0},  {viisitaakse, 0, 0},
  };
  for (const Case& c : cases) {
    for (int p = 0; p < 2; ++p) {
      Table t;
      t.g.bikes[p].weapon = c.from;
      t.g.bikes[1 - p].weapon = 4;
      c.move(t.g, p);
      EXPECT_EQ(t.g.bikes[p].weapon, c.to) << c.from << " " << p;
      EXPECT_EQ(t.g.bikes[1 - p].weapon, 4);
    }
  }
}

// A purchase may lift a factor past 1.5 and a sale push one under 0.5 for
// the rest of the frame; the frame's save clamps them and prices follow.
TEST(ShopPrices, DriftIsClampedByTheFramesSave) {
  TempGameDir dir("shop-clamp");
  Table t;
  Game& g = t.g;
  g.bikes[0].money = 100000;
  g.weapons[kMinigun].pricefactor = 1.5;
  g.weapons[kEngine].pricefactor = 0.5;
  g.weapons[kEngine].stock[0] = 5;
  // Draws that move the factors.
  g.rng.seed = 1;
  while (t.nextdrift(0.001) == 0) g.rng.next();
  g.bikes[0].weapon = kMinigun;
  osta(g, 0);
  EXPECT_GT(g.weapons[kMinigun].pricefactor, 1.5);
  while (t.nextdrift(0.001) == 0) g.rng.next();
  g.bikes[0].weapon = kEngine;
  myy(g, 0);
  EXPECT_LT(g.weapons[kEngine].pricefactor, 0.5);
  savehinta(g, dir.dir / "data.dat");
  EXPECT_EQ(g.weapons[kMinigun].pricefactor, 1.5);
  EXPECT_EQ(g.weapons[kMinigun].price, 750);
  EXPECT_EQ(g.weapons[kEngine].pricefactor, 0.5);
  EXPECT_EQ(g.weapons[kEngine].price, 50);
  const std::string text = readBytes(dir.dir / "data.dat");
  EXPECT_NE(text.find(" 1.50000000000000E+0000"), std::string::npos);
  EXPECT_NE(text.find(" 5.00000000000000E-0001"), std::string::npos);
}

TEST(ShopPrices, PricesRoundHalvesToEven) {
  struct Case {
    int32_t base;
    double factor;
    int32_t price;
  };
  for (const Case c : {Case{50, 1.25, 62}, Case{50, 0.75, 38}, Case{2, 1.25, 2}, Case{6, 1.25, 8}, Case{500, 1.001, 500}}) {
    Table t;
    t.g.weapons[5].baseprice = c.base;
    t.g.weapons[5].pricefactor = c.factor;
    setprices(t.g);
    EXPECT_EQ(t.g.weapons[5].price, c.price) << c.base << " " << c.factor;
  }
}

TEST(ShopSetup, CursorsOnReadyAndTheBackdropAtItsOwnSize) {
  Shop s("setup");
  Game& g = s.g;
  g.bikes[0].weapon = 7;
  g.bikes[1].weapon = 12;
  g.a.s_ground = createSurface(320, 240);  // as a small result picture leaves it
  buildviritys(g);
  EXPECT_EQ(g.bikes[0].weapon, 0);
  EXPECT_EQ(g.bikes[1].weapon, 0);
  ASSERT_TRUE(g.a.s_ground);
  EXPECT_EQ(g.a.s_ground->width(), 640);
  EXPECT_EQ(g.a.s_ground->height(), 480);
}

// The shop plays its own track, the module after the random pool, and only
// with the music on.
TEST(ShopSetup, TheShopsOwnTrackPlaysWhenTheMusicIsOn) {
  for (const bool musiikit : {true, false}) {
    Table t;
    Game& g = t.g;
    g.cfg.soundon = true;
    g.cfg.musiikit = musiikit;
    audiostart(g);
    ASSERT_TRUE(g.audio.mixer);
    kappale(g, 99);
    const uint32_t menuPlay = g.audio.musichandle;
    ASSERT_NE(menuPlay, 0u);
    g.audio.musiclist[5] = "äänet\\musiikit\\kauppa-ei-ole.s3m";
    testing::internal::CaptureStderr();
    buildviritys(g);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err.find("kauppa-ei-ole.s3m") != std::string::npos, musiikit) << err;
    EXPECT_EQ(g.audio.mixer->musicPlaying(menuPlay), !musiikit);
    audiostop(g);
  }
}

TEST(ShopSetup, AResultScreensEnterOpensTheShopOfTheNextMatch) {
  Shop s("next", {"kortteli", "kortteli"});
  Game& g = s.g;
  ASSERT_TRUE(matsiin(g));
  g.bikes[0].weapon = 5;
  g.war.winner = 0;
  buildvoitto(g);
  g.app.screenmode = "loppu";
  jatkasota(g);
  EXPECT_EQ(g.app.screenmode, "viritys");
  EXPECT_EQ(g.bikes[0].weapon, 0);
  EXPECT_EQ(g.a.s_ground->width(), 640);
}

TEST(ShopLeave, BothReadyBuildsTheMapAndStartsTheMatch) {
  Shop s("ready");
  Game& g = s.g;
  std::array<double, 13> before{};
  for (int i = 0; i <= 12; ++i) before[i] = g.weapons[i].pricefactor = 1.2;
  // Player 0 is ready first; nothing happens until player 1 is too.
  s.ripe();
  s.hold(vk::Control);
  s.d.step();
  s.release();
  EXPECT_EQ(g.app.screenmode, "viritys");
  EXPECT_EQ(g.weapons[kValmis].stock[0], 1);
  EXPECT_EQ(g.war.battleno, 0);
  s.ripe();
  s.hold(vk::Tab);
  s.d.step();
  s.release();
  EXPECT_EQ(g.app.screenmode, "peli");
  EXPECT_EQ(g.war.battleno, 1);
  // The match set-up takes the readiness back.
  EXPECT_EQ(g.weapons[kValmis].stock[0], 0);
  EXPECT_EQ(g.weapons[kValmis].stock[1], 0);
  // Each factor fell by 0 .. 0.0099, and the "valmis" purchases moved item 0.
  int fell = 0;
  for (int i = 1; i <= 12; ++i) {
    const double f = g.weapons[i].pricefactor, b = before[i];
    EXPECT_LE(f, b) << i;
    EXPECT_GT(f, b - 0.0100) << i;
    fell += f < b;
  }
  EXPECT_GT(fell, 6);
  // The frame's save wrote them.
  EXPECT_EQ(readBytes(s.dir.dir / "data.dat"), hintatext(g.weapons));
}

TEST(ShopLeave, EscapeStartsTheMatchWithNobodyReady) {
  Shop s("esc");
  Game& g = s.g;
  g.app.anim1 = 200;  // not yet over the threshold
  s.hold(vk::Escape);
  shopkeys(g);
  EXPECT_EQ(g.app.screenmode, "viritys");
  g.app.anim1 = 201;
  shopkeys(g);
  EXPECT_EQ(g.app.screenmode, "peli");
  EXPECT_EQ(g.app.anim1, 0);
  EXPECT_EQ(g.war.battleno, 1);
}

TEST(ShopLeave, AWarThatCannotGoOnEndsOnTheMenus) {
  Shop s("broken", {"kortteli"});
  Game& g = s.g;
  g.war.warlevels[1] = 9999;  // no such level
  testing::internal::CaptureStderr();
  g.weapons[kValmis].stock = {1, 0};
  g.bikes[1].weapon = kValmis;
  s.ripe();
  s.hold(vk::Tab);
  s.d.step();
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(g.app.screenmode, "menu");
  EXPECT_EQ(g.app.menupage, "pää");
  EXPECT_FALSE(g.war.menumessage.empty());
}

// Once a purchase has started the match, the rest of the frame's shop keys
// belong to no shop: they neither sell nor move the match's selection.
TEST(ShopLeave, KeysAfterTheStartInTheSameFrameDoNothing) {
  Shop s("after");
  Game& g = s.g;
  g.weapons[kPistooli].stock = {2, 2};
  g.weapons[kValmis].stock = {1, 0};
  g.bikes[1].weapon = kValmis;
  const int32_t money1 = g.bikes[1].money;
  s.ripe();
  for (int k : {vk::Tab, vk::Section, vk::Down, vk::D, vk::F}) s.hold(k);
  shopkeys(g);
  EXPECT_EQ(g.app.screenmode, "peli");
  EXPECT_EQ(g.weapons[kPistooli].stock[1], 2);
  EXPECT_EQ(g.bikes[1].money, money1);
  EXPECT_EQ(g.bikes[0].weapon, 1);  // the pistol, as the match set-up selects
  EXPECT_EQ(g.bikes[1].weapon, 1);
}

TEST(ShopKeys, EachKeyWorksItsPlayerOnItsOwnTimer) {
  struct Case {
    const char* what;
    int key;
    int player;
    bool anim1;  // the timer: anim1 (else anim2)
    int32_t threshold;
    int32_t from, to;     // the cursor
    int32_t stock, left;  // stock of the item under the cursor, before and after
  };
  const Case cases[] = {
      {"Down", vk::Down, 0, true, 100, 3, 4, 0, 0},
      {"Up", vk::Up, 0, true, 100, 3, 2, 0, 0},
      {"Right", vk::Right, 0, true, 100, 3, 8, 0, 0},
      {"Left", vk::Left, 0, true, 100, 8, 3, 0, 0},
      {"Ctrl buys", vk::Control, 0, true, 100, kMinigun, kMinigun, 0, 1},
      {"Enter sells", vk::Return, 0, true, 100, kMinigun, kMinigun, 2, 1},
      {"d", vk::D, 1, false, 100, 3, 4, 0, 0},
      {"e", vk::E, 1, false, 100, 3, 2, 0, 0},
      {"f", vk::F, 1, false, 100, 3, 8, 0, 0},
      {"s", vk::S, 1, false, 100, 8, 3, 0, 0},
      {"Tab buys", vk::Tab, 1, false, 100, kMinigun, kMinigun, 0, 1},
      {"§ sells", vk::Section, 1, false, 100, kMinigun, kMinigun, 2, 1},
  };
  Shop s("keys");
  Game& g = s.g;
  for (const Case& c : cases) {
    for (const bool over : {false, true}) {
      const size_t p = static_cast<size_t>(c.player);
      g.bikes[0].weapon = g.bikes[1].weapon = 0;
      g.bikes[p].weapon = c.from;
      g.bikes[p].money = g.bikes[1 - p].money = 10000;
      g.weapons[kMinigun].stock = {0, 0};
      g.weapons[c.from].stock[p] = c.stock;
      int32_t& mine = c.anim1 ? g.app.anim1 : g.app.anim2;
      int32_t& other = c.anim1 ? g.app.anim2 : g.app.anim1;
      mine = c.threshold + (over ? 1 : 0);
      other = 777;
      s.hold(c.key);
      shopkeys(g);
      s.release();
      EXPECT_EQ(g.bikes[p].weapon, over ? c.to : c.from) << c.what << " " << over;
      EXPECT_EQ(g.weapons[c.from].stock[p], over ? c.left : c.stock) << c.what << " " << over;
      EXPECT_EQ(g.bikes[1 - p].weapon, 0) << c.what;
      EXPECT_EQ(mine, over ? 0 : c.threshold) << c.what << " " << over;
      EXPECT_EQ(other, 777) << c.what;
      EXPECT_EQ(g.app.screenmode, "viritys");
    }
  }
}

// One timer serves all of a player's keys: the first accepted key of the
// frame, in the shop's order, starts it again and the others wait.
TEST(ShopKeys, TheFirstKeyInOrderTakesThePlayersTimer) {
  Shop s("order");
  Game& g = s.g;
  g.bikes[0].money = g.bikes[1].money = 10000;
  g.bikes[0].weapon = g.bikes[1].weapon = kMinigun;
  g.weapons[kMinigun].stock = {1, 1};
  s.ripe();
  // Player 0: Ctrl before Enter, Down before Up. Player 1: Tab before §,
  // e before d.
  for (int k : {vk::Return, vk::Control, vk::Up, vk::Down, vk::Tab, vk::Section, vk::D, vk::E}) s.hold(k);
  shopkeys(g);
  EXPECT_EQ(g.weapons[kMinigun].stock[0], 2);
  EXPECT_EQ(g.weapons[kMinigun].stock[1], 2);
  EXPECT_EQ(g.bikes[0].weapon, kMinigun);
  EXPECT_EQ(g.bikes[1].weapon, kMinigun);
  s.release();
  // With only the cursor keys: Down before Up, e before d.
  s.ripe();
  for (int k : {vk::Up, vk::Down, vk::D, vk::E}) s.hold(k);
  shopkeys(g);
  EXPECT_EQ(g.bikes[0].weapon, kMinigun + 1);
  EXPECT_EQ(g.bikes[1].weapon, kMinigun - 1);
}

TEST(ShopKeys, AHeldKeyRepeatsAtItsTimersPace) {
  Shop s("repeat");
  Game& g = s.g;
  g.app.anim1 = 0;
  s.hold(vk::Down);
  // A second at 60 frames a second: a move whenever anim1 passes 100, about
  // eight times a second, and anim1 starts again at each.
  int moves = 0;
  for (int f = 0; f < 60; ++f) {
    const int32_t before = g.bikes[0].weapon;
    s.d.step();
    const bool moved = g.bikes[0].weapon != before;
    EXPECT_EQ(moved, g.app.anim1 == 0) << f;
    if (moved) { EXPECT_EQ(g.bikes[0].weapon, before + 1); }
    moves += moved;
  }
  EXPECT_GE(moves, 6);
  EXPECT_LE(moves, 8);
  EXPECT_EQ(g.bikes[1].weapon, 0);
}

TEST(ShopKeys, ThePriceFileIsWrittenOnlyWhenItsTextChanges) {
  Shop s("save");
  Game& g = s.g;
  const fs::path file = s.dir.dir / "data.dat";
  s.d.step();
  ASSERT_TRUE(fs::exists(file));
  EXPECT_EQ(readBytes(file), hintatext(g.weapons));
  // Frames without trade leave the file alone: one taken away stays away.
  fs::remove(file);
  for (int f = 0; f < 5; ++f) s.d.step();
  EXPECT_FALSE(fs::exists(file));
  // A purchase changes a factor (a draw of 0 would not: buy until one does).
  g.bikes[0].money = 1000000;
  g.bikes[0].weapon = kEngine;
  for (int n = 0; n < 10 && !fs::exists(file); ++n) {
    s.ripe();
    s.hold(vk::Control);
    s.d.step();
    s.release();
  }
  ASSERT_TRUE(fs::exists(file));
  EXPECT_EQ(readBytes(file), hintatext(g.weapons));
  EXPECT_GT(g.weapons[kEngine].stock[0], 0);
}

// A tap shorter than a frame, pressed and let go between two frames, still
// moves the cursor (once); a tap on the buy key buys once.
TEST(ShopKeys, ATapShorterThanAFrameIsTaken) {
  Shop s("tap");
  Game& g = s.g;
  using K = ScriptEvent::Kind;
  const auto tap = [&](int key) {
    s.ripe();
    const int f = s.d.framesRun() + 1;
    s.d.addEvents({{f, K::KeyDown, key, {}, 0, 0, false}, {f, K::KeyUp, key, {}, 0, 0, false}});
    s.d.step();
  };
  const int32_t before = g.bikes[0].weapon;
  tap(vk::Down);
  EXPECT_EQ(g.bikes[0].weapon, before + 1);
  s.ripe();
  s.d.step();  // the tap is not seen twice
  EXPECT_EQ(g.bikes[0].weapon, before + 1);
  g.bikes[1].money = 10000;
  g.bikes[1].weapon = kMinigun;
  const int32_t stock = g.weapons[kMinigun].stock[1];
  tap(vk::Tab);
  EXPECT_EQ(g.weapons[kMinigun].stock[1], stock + 1);
}
