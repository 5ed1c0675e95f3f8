// The menu pages over their backdrop: the hint, the main page and its
// highlight, the gang page with its sliding emblem, the war set-up page with
// its level buttons, the settings page, the information page, the help lines,
// the reason a war ended early, the jittering bar and the mouse pointer, at
// their places in both display modes. Pictures of every page in both modes
// are written to zarvo-menu-shots in the temporary folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/frame.h"
#include "app/startup.h"
#include "draw/font.h"
#include "draw/pixels.h"
#include "frontends/headless/headless.h"
#include "frontends/headless/headless_platform.h"
#include "gfx/utf8.h"
#include "screens/editor/editor.h"
#include "screens/help/help.h"
#include "screens/menu/menudraw.h"
#include "screens/menu/menupages.h"
#include "screens/menu/menusta.h"
#include "screens/menu/riderswitch.h"
#include "screens/shop/shop.h"
#include "support/shots.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* k640 = "dm640x480x8";
constexpr const char* k320 = "dm320x240x8";

// A loaded game on the menus; the bar and the pointer are set aside unless
// a test puts them back, so that a page shows only its own drawing.
struct MenuGame {
  HeadlessPlatform plat;
  std::unique_ptr<Game> game;
  Game& g;
  SurfacePtr vimbo, hiiri;
  explicit MenuGame(const std::string& mode) : game(std::make_unique<Game>(plat)), g(*game) {
    g.cfg.soundon = false;
    g.cfg.musiikit = false;
    g.display.displayMode = mode;
    startDisplay(g);
    DGCScreen1Initialize(g);
    g.app.fps = 100;
    vimbo = std::move(g.a.s_vimbo);
    hiiri = std::move(g.a.s_hiiri);
  }
  bool low() const { return g.app.vieww == 160; }
};

SurfacePtr copyof(const Surface& s) {
  SurfacePtr c = createSurface(s.width(), s.height());
  draw(*c, 0, 0, false, s);
  return c;
}

// The page drawn onto a black screen.
SurfacePtr shown(Game& g, MenuPage page) {
  g.app.screenmode = ScreenMode::menu;
  g.app.menupage = page;
  fillColor(*g.display.back, 0);
  drawmenupage(g);
  return copyof(*g.display.back);
}

// What is expected, laid out by hand.
struct Expected {
  Game& g;
  SurfacePtr s;
  explicit Expected(Game& game) : g(game), s(createSurface(game.display.back->width(), game.display.back->height())) {
    fillColor(*s, 0);
  }
  void text(int x, int y, const std::string& t, int size) { kirjota(g, x, y, t, *s, size); }
  void picture(int x, int y, const Surface& p) { draw(*s, x, y, true, p); }
  void glowat(const Surface& p, int x, int y) { transu(g, x, y, const_cast<Surface&>(p), *s, false, 2); }
  // The back button of every page but the main one, in the screen's bottom
  // right corner (520, 448 at 640 x 480).
  void backbutton() {
    const Surface& b = *g.a.s_menuna[9];
    picture(2 * g.app.vieww - b.width(), g.app.viewh - b.height(), b);
  }
};

int lit(const Surface& a) {
  int n = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) n += a.pixel(x, y) != 0;
  return n;
}

void shoot(const Surface& s, const std::string& name) {
  writeScreenshot(s, (shotdir("zarvo-menu-shots") / (name + ".png")).string());
}

}  // namespace

TEST(MenuHint, TheHintEndsAtTheRightEdgeAtFullSizeAndIsNotDrawnAtLowSize) {
  for (const char* mode : {k640, k320}) {
    MenuGame m(mode);
    Game& g = m.g;
    fillColor(*g.display.back, 0);
    drawhint(g);
    Expected e(g);
    if (!m.low()) {
      // Seven small glyphs from x = 597, the last at 633.
      const char* glyphs[] = {"f", "1", "-", "a", "p", "u", "a"};
      for (int i = 0; i < 7; ++i) kirjain(g, 597 + 6 * i, 0, glyphs[i], *e.s, 1);
      EXPECT_GT(lit(*e.s), 0);
    }
    EXPECT_EQ(differing(*g.display.back, *e.s), 0) << mode;
  }
}

TEST(MenuPages, EveryMenuFrameForgetsTheBattleNumber) {
  MenuGame m(k640);
  for (const MenuPage page : {MenuPage::pää, MenuPage::kysely, MenuPage::asetus, MenuPage::tietoa, MenuPage::jengit}) {
    m.g.war.battleno = 3;
    shown(m.g, page);
    EXPECT_EQ(m.g.war.battleno, 0) << page;
  }
}

TEST(MenuPages, TheMainPageNamesTheEditorKeyAtFullSize) {
  MenuGame m(k640);
  Game& g = m.g;
  g.app.menusel = 2;
  g.app.cursory = 160;
  const SurfacePtr got = shown(g, MenuPage::pää);
  Expected e(g);
  e.text(2, 2, "f5-kenttäeditori", 1);
  // The subtitle, 36 small glyphs centred under the title.
  e.text(320 - 6 - 108, 104, "moottoripyöräsota kaupungin kaduilla", 1);
  EXPECT_EQ(differing(*got, *e.s), 0);
  // No highlight at 640 x 480: the captions are worked with the mouse.
  EXPECT_EQ(g.app.cursory, 160);
}

TEST(MenuPages, AtLowSizeTheMainPageHighlightSlidesToTheSelectedCaption) {
  MenuGame m(k320);
  Game& g = m.g;
  g.app.cursory = 80;
  g.app.menusel = 2;  // caption 2: 80 + 75 = 155
  g.app.fps = 100;
  const SurfacePtr got = shown(g, MenuPage::pää);
  EXPECT_DOUBLE_EQ(g.app.cursory, 87.5);
  Expected e(g);
  e.glowat(*g.a.s_viiva, 160, 88);  // 87.5 rounds to the even 88
  // The subtitle, readable at this size too: the small glyphs of size 0.
  e.text(160 - 6 - 108, 52, "moottoripyöräsota kaupungin kaduilla", 0);
  EXPECT_EQ(differing(*got, *e.s), 0);
  // Frame by frame the gap shrinks by a tenth at 100 frames a second.
  for (int f = 0; f < 200; ++f) shown(g, MenuPage::pää);
  EXPECT_NEAR(g.app.cursory, 155, 0.01);
  // A selection past the captions shows no highlight.
  g.app.menusel = 4;
  Expected none(g);
  none.text(160 - 6 - 108, 52, "moottoripyöräsota kaupungin kaduilla", 0);
  EXPECT_EQ(differing(*shown(g, MenuPage::pää), *none.s), 0);
}

TEST(MenuPages, TheGangPageShowsNameTraitsCursorAndTheSlidingEmblem) {
  for (const char* mode : {k640, k320}) {
    MenuGame m(mode);
    Game& g = m.g;
    g.a.s_jengit = createSurface(1100, 100);
    for (int x = 0; x < 1100; ++x)
      for (int y = 0; y < 100; ++y) g.a.s_jengit->setPixel(x, y, static_cast<uint16_t>(x * 7 + y + 1));
    g.app.gangsel = 1;
    Gang& j = g.gangs[1];
    j = Gang{"Rautakourat", 5, -2, 3, 4, -5, 7};
    g.app.menusel = 3;
    g.app.cursory = 0;
    g.app.fps = 50;
    const SurfacePtr got = shown(g, MenuPage::jengit);
    // The emblem strip eases from 0 toward 500 by a fifth: 100.
    EXPECT_DOUBLE_EQ(g.app.cursory, 100);
    EXPECT_EQ(g.app.rc, (Rect{150, 0, 250, 100}));
    Expected e(g);
    e.backbutton();
    if (!m.low()) {
      blitClip(*e.s, 40, 148, false, Rect{150, 0, 250, 100}, *g.a.s_jengit);
      e.text(40, 108, "Rautakourat", 0);
      e.text(320, 108, "7  pistettä käytettävissä", 0);
      e.text(320, 136, "-2  mekaanikot", 0);
      e.text(320, 150, "3  rahat", 0);
      e.text(320, 164, "4  nopeus", 0);
      e.text(320, 178, "-5  kestävyys", 0);
      e.glowat(*g.a.s_kursori, 343, 157);  // menusel 3: the line of "rahat"
    } else {
      blitClip(*e.s, 20, 76, false, Rect{150, 0, 250, 100}, *g.a.s_jengit);
      e.text(20, 56, "Rautakourat", 0);
      e.text(160, 56, "7  pistettä käytettävissä", 0);
      e.text(160, 72, "-2  mekaanikot", 0);
      e.text(160, 80, "3  rahat", 0);
      e.text(160, 88, "4  nopeus", 0);
      e.text(160, 96, "-5  kestävyys", 0);
      e.glowat(*g.a.s_kursori, 183, 84);
    }
    EXPECT_EQ(differing(*got, *e.s), 0) << mode;
    shoot(*got, std::string("jengit-") + (m.low() ? "320" : "640"));
    // The name line and the emblem line carry the cursor at the left.
    struct Case {
      int sel, x640, y640, x320, y320;
    } cases[] = {{0, 60, 115, 40, 60}, {1, 60, 155, 40, 80}};
    for (const Case& c : cases) {
      g.app.menusel = c.sel;
      g.app.cursory = 500;
      const SurfacePtr s = shown(g, MenuPage::jengit);
      Expected k(g);
      // Take the cursor's glow off by drawing the page without it.
      g.app.menusel = -1;
      const SurfacePtr plain = shown(g, MenuPage::jengit);
      k.glowat(*g.a.s_kursori, m.low() ? c.x320 : c.x640, m.low() ? c.y320 : c.y640);
      int changed = 0, fits = 0;
      for (int y = 0; y < s->height(); ++y)
        for (int x = 0; x < s->width(); ++x)
          if (s->pixel(x, y) != plain->pixel(x, y)) {
            ++changed;
            fits += k.s->pixel(x, y) != 0;
          }
      EXPECT_GT(changed, 0) << mode << " " << c.sel;
      EXPECT_EQ(changed, fits) << mode << " " << c.sel;
    }
  }
}

TEST(MenuPages, AGangOutsideTheTableDrawsOnlyTheCursor) {
  MenuGame m(k640);
  Game& g = m.g;
  for (int sel : {-1, 51, 1000}) {
    g.app.gangsel = sel;
    g.app.menusel = 2;
    g.app.cursory = 300;
    const SurfacePtr got = shown(g, MenuPage::jengit);
    Expected e(g);
    e.backbutton();
    e.glowat(*g.a.s_kursori, 343, 143);
    EXPECT_EQ(differing(*got, *e.s), 0) << sel;
    EXPECT_EQ(g.app.cursory, 300);
  }
}

TEST(MenuPages, TheSetupPageShowsLapsTimeGangsAndTheWarsLevelsInOrder) {
  for (const char* mode : {k640, k320}) {
    MenuGame m(mode);
    Game& g = m.g;
    g.cfg.kierroksia = 3;
    g.cfg.loppuaika = 7 * 60000 + 59999;  // whole minutes only
    g.gangs[0].nimi = "alfa";
    g.gangs[1].nimi = "beta";
    g.bikes[0].gang = 1;
    g.bikes[1].gang = 0;
    g.war.warlen = 2;
    g.war.warlevels[1] = 2;
    g.war.warlevels[2] = 0;
    const SurfacePtr got = shown(g, MenuPage::kysely);
    ASSERT_GE(g.lvl.lastlevel, 2);
    // The level buttons: right of the gang arrows, one under the other.
    const auto& mi = g.items.menuitems;
    // At 320 x 240 the menu pictures are halved, so the page fits.
    const int top0 = m.low() ? 80 : 160, half = m.low() ? 2 : 1;
    for (int k = 0; k <= g.lvl.lastlevel; ++k) {
      EXPECT_EQ(mi[14 + k].left, mi[12].right + 40 / half) << k;
      EXPECT_EQ(mi[14 + k].top, top0 + 22 / half * k) << k;
      EXPECT_EQ(mi[14 + k].right - mi[14 + k].left, 200 / half);
      EXPECT_EQ(mi[14 + k].bottom - mi[14 + k].top, 22 / half);
      EXPECT_EQ(mi[14 + k].code, 14 + k);
      EXPECT_EQ(mi[14 + k].image, 8);
    }
    if (!m.low()) { EXPECT_EQ(mi[14].left, 353); }  // right of entry 12 plus an arrow's width
    Expected e(g);
    e.backbutton();
    for (int i = 0; i <= 14 + g.lvl.lastlevel; ++i) e.picture(mi[i].left, mi[i].top, *g.a.s_menuna[mi[i].image]);
    // 28 (two lines) down on the 48-pixel buttons, 14 on the halved ones;
    // level names 28 in and 4 down at full size, 14 in and 2 down halved.
    const int vy = 28 / half, nx = 28 / half, ny = 4 / half;
    // The gang names in the small font in both modes.
    const int small = m.low() ? 0 : 1;
    e.text(mi[1].left, mi[1].top + vy, "3 kiekkaa", 0);
    e.text(mi[2].left, mi[2].top + vy, "7 min", 0);
    e.text(mi[7].left, mi[7].top + vy, "beta", small);  // player 0 rides for gang 1
    e.text(mi[8].left, mi[8].top + vy, "alfa", small);
    // Both riders are people: "ihminen" at the right end of the name band,
    // its last glyph ending 4 pixels in.
    for (int i : {7, 8}) e.text(mi[i].right - 4 - 6 * 8, mi[i].top + vy, "ihminen", small);
    // At full size the headings' right ends name the steering keys as bound.
    if (!m.low()) {
      e.text(mi[7].right - 4 - 6 * 7, mi[7].top + 6, "nuolet", 1);
      e.text(mi[8].right - 4 - 6 * 8, mi[8].top + 6, "e d s f", 1);
    }
    for (int k = 0; k <= g.lvl.lastlevel; ++k)
      e.text(mi[14 + k].left + nx, mi[14 + k].top + ny, g.lvl.levelnames[k], 0);
    e.text(mi[16].left, mi[16].top + ny, "1", 0);  // level 2 is played first
    e.text(mi[14].left, mi[14].top + ny, "2", 0);
    EXPECT_EQ(differing(*got, *e.s), 0) << mode;
    shoot(*got, std::string("kysely-") + (m.low() ? "320" : "640"));
    // At 640 x 480 the laps read at the foot of the race button, the first
    // glyph one advance in: "3" at (63, 236).
    if (!m.low()) {
      SurfacePtr three = createSurface(640, 480);
      fillColor(*three, 0);
      kirjain(g, 63, 236, "3", *three, 0);
      int at = 0;
      for (int y = 236; y < 250; ++y)
        for (int x = 63; x < 74; ++x)
          if (three->pixel(x, y) != 0) at += got->pixel(x, y) == three->pixel(x, y);
      EXPECT_GT(at, 10);
    }
  }
}

TEST(MenuPages, ALevelOfTheWarOutsideTheListIsPassedOver) {
  MenuGame m(k640);
  Game& g = m.g;
  g.war.warlen = 3;
  g.war.warlevels[1] = -1;
  g.war.warlevels[2] = 500;
  g.war.warlevels[3] = 1;
  const SurfacePtr got = shown(g, MenuPage::kysely);
  const auto& mi = g.items.menuitems;
  // Only the third, a level of the list, shows its number.
  g.war.warlen = 0;
  const SurfacePtr none = shown(g, MenuPage::kysely);
  kirjota(g, mi[15].left, mi[15].top + 4, "3", *none, 0);
  EXPECT_EQ(differing(*got, *none), 0);
}

TEST(MenuPages, TheSettingsPageListsLabelsMarksAndValuesInItsOrder) {
  struct Line {
    const char* label;
    const char* value;  // "" none
    int valuex640, valuex320;
  };
  for (const char* mode : {k640, k320}) {
    MenuGame m(mode);
    Game& g = m.g;
    Settings& s = g.cfg;
    s.savutukset = true;
    s.varjot = false;
    s.tarkkuus = "dm320x240x8";
    s.rahat = 123456;
    s.musiikit = true;
    s.mvoima = 40;
    s.äänet = false;
    s.lataus = 77;
    s.seteli = 25;
    g.app.menusel = 7;
    const Line lines[] = {
        {"takaisin", "", 0, 0},
        {"  detailit-", "", 0, 0},
        {"    läpinäkyvät efektit", "-x-", 160, 80},
        {"    varjot taloista", "", 0, 0},
        {"  ", "320 x 240", 160, 80},
        {"  peli-", "", 0, 0},
        {"    rahoitus", "123456", 300, 160},
        {"    latausaika", "77", 314, 168},
        {"    setelin arvo", "25", 328, 176},
        {"    osoitin seuraavaan porttiin", "-x-", 160, 80},  // on by default
        {"  ääni", "", 0, 0},
        {"    musiikit", "-x-", 160, 80},
        {"    musiikin voimakkuus", "40", 160, 80},
        {"    äänet", "", 0, 0},
        {"  kieli", "suomi", 286, 152},
    };
    const SurfacePtr got = shown(g, MenuPage::asetus);
    Expected e(g);
    e.backbutton();
    const int x = m.low() ? 80 : 160, line = m.low() ? 8 : 14;
    for (int i = 0; i <= 14; ++i) {
      e.text(x, x + i * line, lines[i].label, 0);
      if (*lines[i].value) e.text(m.low() ? lines[i].valuex320 : lines[i].valuex640, x + i * line, lines[i].value, 0);
    }
    e.glowat(*g.a.s_kursori, x + 23, x + line / 2 + 7 * line);  // on "latausaika"
    EXPECT_EQ(differing(*got, *e.s), 0) << mode;
    shoot(*got, std::string("asetus-") + (m.low() ? "320" : "640"));
  }
}

TEST(MenuPages, TheDisplayModeLineReadsLowOnlyForTheExactLowModeName) {
  MenuGame m(k640);
  Game& g = m.g;
  const std::pair<const char*, const char*> cases[] = {{"dm320x240x8", "320 x 240"},
                                                       {"dm640x480x8", "640 x 480"},
                                                       {"DM320x240x8", "640 x 480"},
                                                       {"", "640 x 480"},
                                                       {"dm320x240x8 ", "640 x 480"}};
  for (const auto& [name, shows] : cases) {
    g.cfg.tarkkuus = name;
    const SurfacePtr got = shown(g, MenuPage::asetus);
    // The row of the display mode, y = 160 + 4 * 14, holds only the mode:
    // its label is spaces and the cursor is on line 0.
    SurfacePtr want = createSurface(640, 480);
    fillColor(*want, 0);
    kirjota(g, 160, 216, shows, *want, 0);
    int off = 0;
    for (int y = 216; y < 230; ++y)
      for (int x = 0; x < 640; ++x) off += got->pixel(x, y) != want->pixel(x, y);
    EXPECT_EQ(off, 0) << '"' << name << '"';
  }
}

TEST(MenuPages, TheInformationPageIsReadableInBothModes) {
  for (const char* mode : {k640, k320}) {
    MenuGame m(mode);
    Game& g = m.g;
    for (int i = 0; i <= 10; ++i) g.app.infotext[i] = "rivi " + std::to_string(i + 1);
    const SurfacePtr got = shown(g, MenuPage::tietoa);
    Expected e(g);
    e.backbutton();
    for (int i = 0; i <= 10; ++i) {
      if (m.low()) e.text(10, 80 + 8 * i, "rivi " + std::to_string(i + 1), 0);
      else e.text(96, 160 + 10 * i, "rivi " + std::to_string(i + 1), 1);
    }
    EXPECT_GT(lit(*e.s), 0);
    EXPECT_EQ(differing(*got, *e.s), 0) << mode;
    shoot(*got, std::string("tietoa-") + (m.low() ? "320" : "640"));
  }
}

TEST(MenuHelp, TheHelpLinesStandOneBelowTheOtherInSmallText) {
  for (const char* mode : {k640, k320}) {
    MenuGame m(mode);
    Game& g = m.g;
    g.help.helplines = {};
    g.help.helplines[0] = "esc - pois pelistä";
    g.help.helplines[2] = "kolmas";
    g.help.helplines[20] = "viimeinen";
    fillColor(*g.display.back, 0);
    drawhelp(g);
    Expected e(g);
    if (!m.low()) {
      e.text(70, 160, "esc - pois pelistä", 1);
      e.text(70, 180, "kolmas", 1);
      e.text(70, 360, "viimeinen", 1);
    } else {
      // The small font (size 0 at this size), 8 apart from y 70, at x 4.
      e.text(4, 70, "esc - pois pelistä", 0);
      e.text(4, 86, "kolmas", 0);
      e.text(4, 230, "viimeinen", 0);
    }
    EXPECT_EQ(differing(*g.display.back, *e.s), 0) << mode;
    shoot(*g.display.back, std::string("help-") + (m.low() ? "320" : "640"));
  }
}

// A help line too long for the screen goes on in the next row, the lines
// after it one row lower.
TEST(MenuHelp, ALongHelpLineWrapsOntoTheNextRow) {
  MenuGame m(k320);
  Game& g = m.g;
  g.help.helplines = {};
  g.help.helplines[0] = "vasen/oikea nuoli - lisää/vähennä jengin ominaisuutta";
  g.help.helplines[1] = "seuraava";
  fillColor(*g.display.back, 0);
  drawhelp(g);
  Expected e(g);
  e.text(4, 70, "vasen/oikea nuoli - lisää/vähennä jengin", 0);
  e.text(4, 78, "ominaisuutta", 0);
  e.text(4, 86, "seuraava", 0);
  EXPECT_EQ(differing(*g.display.back, *e.s), 0);
}

// Every help line of every page, drawn in both modes, fits the screen and
// uses only characters the font has.
TEST(MenuHelp, EveryHelpLineFitsAndUsesTheFontsGlyphs) {
  for (const char* mode : {k640, k320}) {
    MenuGame m(mode);
    Game& g = m.g;
    const int most = (2 * g.app.vieww - (m.low() ? 4 : 70) - 6) / 6;
    for (const MenuPage page : {MenuPage::pää, MenuPage::asetus, MenuPage::kysely, MenuPage::jengit}) {
      g.app.menupage = page;
      avusta(g);
      int rows = 0, used = 0;  // rows so far, rows up to the last one with text
      for (const std::string& l : g.help.helplines) {
        EXPECT_TRUE(fontcan(l)) << page << ": " << l;
        const auto r = fitlines(l, most);
        rows += std::max<int>(1, static_cast<int>(r.size()));
        if (!r.empty()) used = rows;
      }
      rows = used;
      // Rows of 10 from y 160 at 640 x 480, of 8 from y 70 at 320 x 240.
      const int bottom = m.low() ? 70 + 8 * rows : 160 + 10 * rows;
      EXPECT_LE(bottom, g.app.viewh) << mode << " " << page;
    }
  }
}

TEST(MenuMessage, TheReasonIsShownInLinesTheFontCanDraw) {
  struct Case {
    const char* text;
    int width;
    std::vector<std::string> lines;
  } cases[] = {
      {"kentät\\x.sce: rivi 3: \"talo\" ei kelpaa", 80, {"kentät x.sce rivi 3 talo ei kelpaa"}},
      {"ÄÅÖ ABC", 80, {"äåö abc"}},
      {"yksi kaksi kolme", 10, {"yksi kaksi", "kolme"}},
      {"yksi kaksi kolme", 9, {"yksi", "kaksi", "kolme"}},
      {"abcdefghijklmn", 5, {"abcde", "fghij", "klmn"}},
      {"ab cdefghijklmn", 5, {"ab", "cdefg", "hijkl", "mn"}},
      {"a  b", 10, {"a b"}},
      {"", 10, {}},
      {"   ", 10, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(messagelines(c.text, c.width), c.lines) << c.text;
}

TEST(MenuMessage, TheReasonAWarEndedShowsAtTheFootOfEveryPage) {
  struct Case {
    const char* mode;
    int width, most, x, lasttop, size;
  } cases[] = {{k640, 80, 2, 10, 458, 1}, {k320, 50, 3, 0, 206, 0}};
  for (const Case& c : cases) {
    MenuGame m(c.mode);
    Game& g = m.g;
    g.app.menusel = -1;
    std::string longer = "kenttä satama ei lataudu";
    for (int i = 0; i < 40; ++i) longer += " sana" + std::to_string(i);
    for (const std::string& why : {std::string("kenttä satama ei lataudu"), longer}) {
      std::vector<std::string> lines = messagelines(why, c.width);
      const bool cut = static_cast<int>(lines.size()) > c.most;
      if (cut) {
        lines.resize(static_cast<size_t>(c.most));
        std::string& last = lines.back();
        // The last line holds only plain letters, digits and spaces.
        if (utf8Length(last) > c.width - 3) last.resize(static_cast<size_t>(c.width - 3));
        last += "...";
        EXPECT_LE(utf8Length(last), c.width);
      }
      const int n = static_cast<int>(lines.size());
      for (const MenuPage page : {MenuPage::pää, MenuPage::tietoa, MenuPage::kysely}) {
        g.war.menumessage = why;
        const SurfacePtr got = shown(g, page);
        g.war.menumessage.clear();
        const SurfacePtr plain = shown(g, page);
        for (int i = 0; i < n; ++i) kirjota(g, c.x, c.lasttop - 12 * (n - 1 - i), lines[i], *plain, c.size);
        EXPECT_EQ(differing(*got, *plain), 0) << c.mode << " " << page << " " << why.size();
        if (cut && page == MenuPage::kysely) shoot(*got, std::string("message-") + (m.low() ? "320" : "640"));
      }
    }
  }
}

TEST(MenuPages, TheBarJittersAndThePointerShowsInBothModes) {
  for (const char* mode : {k640, k320}) {
    MenuGame m(mode);
    Game& g = m.g;
    g.a.s_vimbo = std::move(m.vimbo);
    g.a.s_hiiri = std::move(m.hiiri);
    g.ed.mousex = 100;
    g.ed.mousey = 50;
    g.app.infotext = {};
    for (int frame = 0; frame < 5; ++frame) {
      Rng before = g.rng;
      const SurfacePtr got = shown(g, MenuPage::tietoa);
      Expected e(g);
      e.backbutton();
      const int vw = g.app.vieww, vh = g.app.viewh;
      for (int k = 0; k < 2; ++k) {
        const int dy = before.Random(3);
        const int dx = before.Random(3);
        e.glowat(*g.a.s_vimbo, vw + dx, vh - 10 + dy);
      }
      e.glowat(*g.a.s_hiiri, 106, 59);  // its top-left at (100, 50)
      EXPECT_EQ(differing(*got, *e.s), 0) << mode << " " << frame;
      EXPECT_EQ(g.rng.seed, before.seed);
    }
  }
}

// Whole frames through the frame routine, for the eye: every page over its
// backdrop in both modes.
TEST(MenuPages, WholeFramesOfEveryPage) {
  for (const char* mode : {k640, k320}) {
    MenuGame m(mode);
    Game& g = m.g;
    g.a.s_vimbo = std::move(m.vimbo);
    g.a.s_hiiri = std::move(m.hiiri);
    g.ed.mousex = 300;
    g.ed.mousey = 200;
    g.a.s_jengit = createSurface(1100, 100);
    fillColor(*g.a.s_jengit, rgb565(40, 200, 80));
    g.war.warlen = 2;
    g.war.warlevels[1] = 3;
    g.war.warlevels[2] = 1;
    for (const MenuPage page : {MenuPage::pää, MenuPage::kysely, MenuPage::asetus, MenuPage::tietoa, MenuPage::jengit}) {
      g.app.screenmode = ScreenMode::menu;
      g.app.menupage = page;
      g.app.menusel = 1;
      DGCScreen1Flip(g);
      ASSERT_EQ(g.app.screenmode, ScreenMode::menu);
      EXPECT_GT(lit(*g.display.back), 1000) << page;
      shoot(*g.display.back, std::string("frame-") + std::string(name(page)) + "-" + (m.low() ? "320" : "640"));
    }
  }
}

// The rider switch at the right end of each gang line: a click there goes
// from a person through the three strengths back to a person, a click on
// the rest of the line still opens the gang page, and the line shows the
// choice, a long gang name cut before it.
TEST(MenuPages, TheRiderSwitchCyclesThePersonAndTheComputersStrengths) {
  for (const char* mode : {k640, k320}) {
    MenuGame m(mode);
    Game& g = m.g;
    g.app.screenmode = ScreenMode::menu;
    g.app.menupage = MenuPage::kysely;
    const menuitem& line = g.items.menuitems[8];  // player 1's gang line
    const Rect a = riderswitcharea(g, 1, line);
    struct Step {
      bool on;
      Strength strength;
      const char* text;      // at 640 x 480
      const char* lowtext;   // at 320 x 240
    };
    const Step steps[] = {{true, Strength::Helppo, "helppo tietokone", "helppo kone"},
                          {true, Strength::Normaali, "normaali tietokone", "normaali kone"},
                          {true, Strength::Vaikea, "vaikea tietokone", "vaikea kone"},
                          {true, Strength::Mukautuva, "mukautuva tietokone", "mukautuva kone"},
                          {false, Strength::Normaali, "ihminen", "ihminen"}};
    g.ai.riders[1].step = 2;  // left from an earlier time: it starts afresh
    EXPECT_EQ(riderswitchtext(g, 1), "ihminen");
    for (const Step& s : steps) {
      g.ed.mousex = a.right - 2;
      g.ed.mousey = a.top + 2;
      menusta(g, 8);
      EXPECT_EQ(g.app.menupage, MenuPage::kysely) << mode;
      EXPECT_EQ(g.ai.riders[1].on, s.on) << s.text;
      EXPECT_EQ(g.ai.riders[1].strength, s.strength) << s.text;
      if (s.strength == Strength::Mukautuva) EXPECT_EQ(g.ai.riders[1].step, 0) << "it starts as normaali";
      EXPECT_FALSE(g.ai.riders[0].on);
      EXPECT_EQ(riderswitchtext(g, 1), m.low() ? s.lowtext : s.text) << mode;
    }
    // The page shows the choice, a name of the longest kind beside it.
    g.gangs[g.bikes[1].gang].nimi = "aaaaaaaaaaaaaaaaaaaaaaaa";
    g.ai.riders[1].on = true;
    g.ai.riders[1].strength = Strength::Mukautuva;
    const SurfacePtr computer = shown(g, MenuPage::kysely);
    g.ai.riders[1].on = false;
    const SurfacePtr person = shown(g, MenuPage::kysely);
    EXPECT_GT(differing(*computer, *person), 0) << mode;
    // The left half of the line opens the gang page as before.
    g.ed.mousex = line.left + 2;
    menusta(g, 8);
    EXPECT_EQ(g.app.menupage, MenuPage::jengit) << mode;
  }
}

// Only the switch's text switches: the heading's right half, and the row
// of the name just above the text, open the gang page as the whole line
// always did.
TEST(MenuPages, TheRestOfTheGangLinesRightHalfOpensTheGangPage) {
  for (const char* mode : {k640, k320}) {
    MenuGame m(mode);
    Game& g = m.g;
    const menuitem& line = g.items.menuitems[7];  // player 0's gang line
    const Rect a = riderswitcharea(g, 0, line);
    const struct {
      int x, y;
      bool switches;
    } clicks[] = {
        {line.right - 3, line.top + 1, false},          // the heading's right end
        {(line.left + line.right) / 2 + 2, a.top + 4, false},  // the right half, left of the text
        {a.left + 1, a.top + 1, true},
        {a.right - 1, a.bottom - 1, true},
    };
    for (const auto& c : clicks) {
      g.app.screenmode = ScreenMode::menu;
      g.app.menupage = MenuPage::kysely;
      g.ai.riders[0].on = false;
      g.ed.mousex = c.x;
      g.ed.mousey = c.y;
      menusta(g, 7);
      EXPECT_EQ(g.ai.riders[0].on, c.switches) << mode << " " << c.x << "," << c.y;
      EXPECT_EQ(g.app.menupage, c.switches ? MenuPage::kysely : MenuPage::jengit) << mode << " " << c.x << "," << c.y;
    }
    // The host of a network war: the joiner's bike says so and does not switch.
    g.app.menupage = MenuPage::kysely;
    g.ai.riders[0].on = false;
    g.net.joined = true;
    EXPECT_EQ(riderswitchtext(g, 0), "ihminen");
    EXPECT_EQ(riderswitchtext(g, 1), "verkko");
    g.ed.mousex = a.left + 1;
    g.ed.mousey = a.top + 1;
    menusta(g, 7);
    EXPECT_FALSE(g.ai.riders[0].on);
    EXPECT_EQ(g.app.menupage, MenuPage::kysely);
  }
}
