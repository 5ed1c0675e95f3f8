// The tuning shop on the screen: the backdrop made for it (logo, emblems,
// both item grids) and the frame's overlay (money, cursors, counts, names,
// prices, the score and the battle to come) in both display modes, checked
// against layouts written out by hand; pictures of both for a look are left
// in zarvo-shop-shots in the temporary folder.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>

#include "app/frame.h"
#include "app/startup.h"
#include "draw/font.h"
#include "files/picload.h"
#include "frontends/headless/headless.h"
#include "platform/keys.h"
#include "screens/editor/editor.h"
#include "screens/help/help.h"
#include "screens/menu/menudraw.h"
#include "screens/shop/shop.h"
#include "screens/shop/shopsetup.h"
#include "screens/war/war.h"
#include "state/game.h"
#include "support/loaded.h"
#include "support/shots.h"

namespace fs = std::filesystem;

namespace {

// A loaded game in one display mode on the shop before the second battle
// of a war of three.
struct ShopScreen : GameInFolder {
  ShopScreen(const std::string& mode, const std::string& tag) : GameInFolder("shopdraw-" + tag, mode) {
    g.app.matchtype = "deathmatch";
    g.gangs[0].nimi = "Kaahaajat";
    g.gangs[0].kuva = 3;
    g.gangs[1].nimi = "Öljyt";
    g.gangs[1].kuva = 7;
    g.bikes[0].gang = 0;
    g.bikes[1].gang = 1;
    aloita(g);
    g.bikes[1].money = 12345;
    g.bikes[0].money = 678;
    g.bikes[1].wins = 1;
    g.bikes[0].wins = 0;
    War& w = g.war;
    w.warlen = 3;
    w.battleno = 1;
    w.warlevels = {};
    w.warlevels[1] = level("kortteli");
    w.warlevels[2] = level("satama");
    w.warlevels[3] = level("kortteli");
    g.weapons[2].stock = {2, 0};
    g.weapons[6].stock = {10, 3};
    g.weapons[0].stock = {0, 1};
    buildviritys(g);
    g.app.screenmode = "viritys";
    g.bikes[1].weapon = 6;
    g.bikes[0].weapon = 12;
  }
  int32_t level(const std::string& name) const {
    for (int32_t k = 0; k <= g.lvl.lastlevel; ++k)
      if (g.lvl.levelnames[k] == name) return k;
    ADD_FAILURE() << "no level " << name;
    return 0;
  }
  // One frame of the shop as the game runs it.
  void frame() { DGCScreen1Flip(g); }
};

// Player p's columns and item i's row, by hand.
const int kColumns[2][3] = {{414, 486, 558}, {10, 82, 154}};
int cellx(int p, int i) { return kColumns[p][i / 5]; }
int celly(int i) { return 160 + 50 * (i % 5); }

}  // namespace

TEST(ShopBackdrop, HoldsTheLogoBothEmblemsAndBothGrids) {
  ShopScreen s("dm640x480x8", "ground");
  Game& g = s.g;
  SurfacePtr want = createSurface(640, 480);
  loadinto(g, "kuvat\\virtlogo.bmp", *want);
  SurfacePtr jengit = loadplain(g, "kuvat\\jengit.bmp");
  blitClip(*want, 10, 10, false, Rect{750, 0, 850, 100}, *jengit);   // player 1: emblem 7
  blitClip(*want, 530, 10, false, Rect{350, 0, 450, 100}, *jengit);  // player 0: emblem 3
  for (int p = 0; p < 2; ++p)
    for (int i = 0; i <= 12; ++i) {
      draw(*want, cellx(p, i), celly(i), true, *g.a.s_asetau);
      draw(*want, cellx(p, i) + 1, celly(i) + 15, true, *g.a.s_ttt[g.weapons[i].icon]);
    }
  EXPECT_EQ(differing(*g.a.s_ground, *want), 0);
}

TEST(ShopScreen, ShowsMoneyCursorsCountsNamesPricesAndTheWarAt640x480) {
  ShopScreen s("dm640x480x8", "640");
  Game& g = s.g;
  s.frame();
  const Surface& got = *g.display.back;
  SurfacePtr want = createSurface(640, 480);
  draw(*want, 0, 0, false, *g.a.s_ground);
  // Money: 5 characters about x = 80, 3 about x = 560, at y = 140.
  kirjota(g, 80 - 25 - 10, 140, "12345", *want, 0);
  kirjota(g, 560 - 15 - 10, 140, "678", *want, 0);
  for (int p : {1, 0}) {
    for (int i = 0; i <= 12; ++i) {
      const int x = cellx(p, i), y = celly(i);
      const Weapon& w = g.weapons[i];
      if (g.bikes[p].weapon == i) draw(*want, x, y, true, *g.a.s_valitut[p]);
      const int32_t n = w.stock[p];
      if (n > 0) kirjota(g, x, y + 40, std::to_string(n), *want, 1);
      kirjota(g, x, y + 2, w.name, *want, 1);
      if (i != 0) kirjota(g, x, y + 11, std::to_string(w.price), *want, 1);
    }
  }
  const std::string score = "1 - Öljyt vs Kaahaajat - 0";  // 26 characters
  kirjota(g, 320 - 130 - 10, 5, score, *want, 0);
  const std::string battle = "taistelu 2/3 - satama";  // 21 characters
  kirjota(g, 320 - 105 - 10, 25, battle, *want, 0);
  // The help in the small font: the subtitle, each player's keys by his
  // bindings, player 0's right-aligned, and Esc.
  kirjota(g, 320 - 6 - 93, 102, "molemmat ostavat valmis - ajoon", *want, 1);
  kirjota(g, -2, 420, "osta - tab", *want, 1);
  kirjota(g, -2, 432, "myy - ykkösen vasen", *want, 1);
  kirjota(g, -2, 444, "valitse - e d s f", *want, 1);
  kirjota(g, 636 - 6 * 12, 420, "osta - ctrl", *want, 1);
  kirjota(g, 636 - 6 * 12, 432, "myy - enter", *want, 1);
  kirjota(g, 636 - 6 * 17, 444, "valitse - nuolet", *want, 1);
  kirjota(g, 320 - 6 - 57, 456, "esc - suoraan ajoon", *want, 1);
  EXPECT_EQ(differing(got, *want), 0);
  writeScreenshot(got, (shotdir("zarvo-shop-shots") / "shop-640.png").string());
  std::printf("shop pictures in %s\n", shotdir("zarvo-shop-shots").string().c_str());
}

// The backdrop is shown at half size, cursors with it; counts and prices in
// the small font (size 0 in this mode) on the cells, and, as no name fits
// a cell, the name of each player's cursor item between money and panel.
TEST(ShopScreen, At320x240TheGridIsHalvedWithSmallCountsPricesAndTheCursorsName) {
  ShopScreen s("dm320x240x8", "320");
  Game& g = s.g;
  s.frame();
  const Surface& got = *g.display.back;
  SurfacePtr want = createSurface(320, 240);
  stretchDraw(*want, Rect{0, 0, 320, 240}, *g.a.s_ground, false);
  kirjota(g, 40 - 12 - 5, 57, "12345", *want, 0);
  kirjota(g, 280 - 7 - 5, 57, "678", *want, 0);
  for (int p : {1, 0}) {
    const Surface& cur = *g.a.s_valitut[p];
    const int i = g.bikes[p].weapon;
    const int x = cellx(p, i) / 2, y = celly(i) / 2;
    stretchDraw(*want, Rect{x, y, x + cur.width() / 2, y + cur.height() / 2}, cur, true);
  }
  for (int p : {1, 0}) {
    for (int i = 0; i <= 12; ++i) {
      const int x = cellx(p, i) / 2, y = celly(i) / 2;
      const Weapon& w = g.weapons[i];
      const int32_t n = w.stock[p];
      if (n > 0) kirjota(g, x, y + 20, std::to_string(n), *want, 0);
      if (i != 0) kirjota(g, x, y + 1, std::to_string(w.price), *want, 0);
    }
    const int sel = g.bikes[p].weapon;
    kirjota(g, cellx(p, 0) / 2, 70, g.weapons[sel].name, *want, 0);
  }
  kirjota(g, 160 - 65 - 5, 0, "1 - Öljyt vs Kaahaajat - 0", *want, 0);
  kirjota(g, 160 - 52 - 5, 20, "taistelu 2/3 - satama", *want, 0);
  kirjota(g, 160 - 6 - 93, 48, "molemmat ostavat valmis - ajoon", *want, 0);
  kirjota(g, -2, 207, "osta - tab", *want, 0);
  kirjota(g, -2, 215, "myy - ykkösen vasen", *want, 0);
  kirjota(g, -2, 223, "valitse - e d s f", *want, 0);
  kirjota(g, 316 - 6 * 12, 207, "osta - ctrl", *want, 0);
  kirjota(g, 316 - 6 * 12, 215, "myy - enter", *want, 0);
  kirjota(g, 316 - 6 * 17, 223, "valitse - nuolet", *want, 0);
  kirjota(g, 160 - 6 - 57, 231, "esc - suoraan ajoon", *want, 0);
  EXPECT_EQ(differing(got, *want), 0);
  writeScreenshot(got, (shotdir("zarvo-shop-shots") / "shop-320.png").string());
}

// The help names the keys bound, not the ones of the start: fire rebound
// to M buys; a computer rider's panel says so; a pad riding names its
// buttons.
TEST(ShopScreen, TheHelpNamesTheKeysAsBoundAndThePadWhenOneRides) {
  ShopScreen s("dm640x480x8", "bound");
  Game& g = s.g;
  g.ctl.keys[0][static_cast<int>(Control::Fire)] = 16;  // M
  g.ai.riders[1].on = true;
  fillColor(*g.display.back, 0);
  drawshop(g);
  const auto shows = [&](int x, int y, const std::string& text) {
    SurfacePtr want = createSurface(640, 480);
    fillColor(*want, 0);
    kirjota(g, x, y, text, *want, 1);
    int n = 0;
    for (int yy = y; yy < y + 12; ++yy)
      for (int xx = 0; xx < 640; ++xx) n += g.display.back->pixel(xx, yy) != want->pixel(xx, yy) && (xx < 320) == (x < 320);
    return n == 0;
  };
  EXPECT_TRUE(shows(636 - 6 * 9, 420, "osta - m"));
  EXPECT_TRUE(shows(-2, 420, "tietokone"));
  // A pad rides player 0's bike.
  g.ai.riders[1].on = false;
  g.ctl.pad[0] = 2;
  g.ctl.present[2] = true;
  fillColor(*g.display.back, 0);
  drawshop(g);
  EXPECT_TRUE(shows(636 - 6 * 9, 420, "osta - a"));
  EXPECT_TRUE(shows(636 - 6 * 22, 444, "valitse - ristiohjain"));
  EXPECT_TRUE(shows(-2, 420, "osta - tab"));
  // A network war's joiner rides player 1 with his own player-0 keys: his
  // panel names them, the host's bike says "verkko".
  g.ctl.pad[0] = -1;
  g.ctl.keys[0][static_cast<int>(Control::Fire)] = vk::Control;
  g.net.active = true;
  g.net.host = false;
  fillColor(*g.display.back, 0);
  drawshop(g);
  EXPECT_TRUE(shows(-2, 420, "osta - ctrl"));
  EXPECT_TRUE(shows(-2, 444, "valitse - nuolet"));
  EXPECT_TRUE(shows(636 - 6 * 7, 420, "verkko"));
  g.net.active = false;
}

// The battle line of a war whose list has run out shows no level name.
TEST(ShopScreen, TheBattleLineNeverReadsPastTheWarsList) {
  ShopScreen s("dm640x480x8", "list");
  Game& g = s.g;
  g.war.battleno = 100;
  g.war.warlen = 100;
  // The overlay alone, on black; rows 20 .. 39 hold only the battle line.
  fillColor(*g.display.back, 0);
  drawshop(g);
  SurfacePtr want = createSurface(640, 480);
  fillColor(*want, 0);
  kirjota(g, 320 - 95 - 10, 25, "taistelu 101/100 - ", *want, 0);
  int n = 0;
  for (int y = 20; y < 40; ++y)
    for (int x = 0; x < 640; ++x) n += g.display.back->pixel(x, y) != want->pixel(x, y);
  EXPECT_EQ(n, 0);
}
