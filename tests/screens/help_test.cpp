// The help lines under F1: eight lines on the pages with help, no text on
// any other page, and the help gone again once F1 is let go.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "app/frame.h"
#include "app/startup.h"
#include "gfx/utf8.h"
#include "match/matchkeys.h"
#include "platform/keys.h"
#include "screens/editor/editor.h"
#include "screens/help/help.h"
#include "screens/menu/menukeys.h"
#include "screens/pause/pause.h"
#include "screens/results/results.h"
#include "screens/shop/shop.h"
#include "state/game.h"
#include "support/fresh.h"
#include "support/gamedir.h"

namespace {

struct Bare : FreshGame {
};

}  // namespace

TEST(Avusta, FillsTheLinesOfThePage) {
  struct Case {
    const char* page;
    const char* lines[8];
  } cases[] = {
      {"pää",
       {"esc - pois pelistä", "f5 - kenttäeditori", "", "kenttäeditorissa-", "f2 - piirrä kenttä",
        "f3 - lataa", "f4 - tallenna", "f5 - uusi kenttä"}},
      {"asetus",
       {"zarvo.doc tiedosto sisältää", "asetuksien merkityksen", "",
        "osa asetuksista vaatii pelin uudelleenkäynnistyksen", "", "f3 - näppäimet ja peliohjaimet", "", ""}},
      {"näppäimet",
       {"enter - uusi näppäin riville", "f2 - oletusnäppäimet", "esc - takaisin asetuksiin", "",
        "peliohjain ajaa pyörää jolla ei ole ohjainta", "kun sen nappia painetaan", "", ""}},
      {"kysely",
       {"deathmatch - suora tappokilpailu", "kilpa-ajo - ajetaan rallia",
        "teurastus - ihmisenteurastuskilpailu", "", "", "", "", ""}},
      {"jengit",
       {"vasen/oikea nuoli - vaihda kuva", "vasen/oikea nuoli - lisää/vähennä jengin ominaisuutta", "",
        "", "", "", "", ""}},
  };
  for (const Case& c : cases) {
    Bare b;
    // Left from another page's help.
    for (std::string& l : b.g.help.helplines) l = "vanha";
    b.g.app.menupage = c.page;
    avusta(b.g);
    for (size_t i = 0; i < 8; ++i) EXPECT_EQ(b.g.help.helplines[i], c.lines[i]) << c.page << " " << i;
    // Lines 8 .. 20 carry the match controls on the main page and are
    // empty on the others (no page keeps the main page's lines).
    for (size_t i = 8; i < kHelpLines; ++i) {
      if (std::string(c.page) == "pää") EXPECT_NE(b.g.help.helplines[i], "vanha") << i;
      else EXPECT_EQ(b.g.help.helplines[i], "") << c.page << " " << i;
    }
  }
}

TEST(Avusta, AtStartEveryLineIsEmptyBeyondTheEighthBesideTheMainPage) {
  for (const char* page : {"asetus", "kysely", "jengit"}) {
    Bare b;
    b.g.app.menupage = page;
    avusta(b.g);
    for (size_t i = 8; i < kHelpLines; ++i) EXPECT_EQ(b.g.help.helplines[i], "") << page;
  }
}

// The main page's help names every key a player rides and shops with.
TEST(Avusta, TheMainPageHelpNamesTheMatchControlsOfBothPlayers) {
  Bare b;
  b.g.app.menupage = "pää";
  avusta(b.g);
  std::string all;
  for (size_t i = 8; i < kHelpLines; ++i) all += b.g.help.helplines[i] + "\n";
  for (const char* key : {"nuoli ylös", "nuoli alas", "nuolet", "ctrl", "enter", " e\n", " d\n", "s ja f", "tab",
                          "ykkösen vasen", "esc tai p", "f10", "ostaa", "myy", "valmis"})
    EXPECT_NE(all.find(key), std::string::npos) << key;
}

// Fire rebound to M: the help names M, not Ctrl.
TEST(Avusta, TheMainPageHelpNamesTheKeysAsBound) {
  Bare b;
  b.g.app.menupage = "pää";
  b.g.ctl.keys[0][static_cast<int>(Control::Fire)] = 16;  // M
  b.g.ctl.keys[1][static_cast<int>(Control::Left)] = 4;   // A
  avusta(b.g);
  std::string all;
  for (size_t i = 8; i < kHelpLines; ++i) all += b.g.help.helplines[i] + "\n";
  EXPECT_EQ(all.find("ctrl"), std::string::npos);
  EXPECT_NE(all.find("  ammu         m            tab"), std::string::npos) << all;
  EXPECT_NE(all.find("a ja f"), std::string::npos) << all;
}

TEST(Avusta, OtherPagesShowNoText) {
  for (const char* page : {"tietoa", "esc", ""}) {
    Bare b;
    b.g.app.menupage = "pää";
    avusta(b.g);
    b.g.help.helplines[20] = "vanha";
    b.g.app.menupage = page;
    avusta(b.g);
    for (const std::string& l : b.g.help.helplines) EXPECT_EQ(l, "") << page;
  }
}

TEST(Avusta, HelpFollowsF1FromTheKeysToTheLines) {
  Bare b;
  Game& g = b.g;
  g.app.screenmode = "menu";
  g.app.menupage = "kysely";
  b.plat.keys[vk::F1] = true;
  helpkeys(g);
  menukeys(g);
  ASSERT_EQ(g.app.screenmode, "help");
  avusta(g);  // what the help frame does
  EXPECT_EQ(g.help.helplines[0], "deathmatch - suora tappokilpailu");
  b.plat.keys[vk::F1] = false;
  helpkeys(g);
  menukeys(g);
  EXPECT_EQ(g.app.screenmode, "menu");
  EXPECT_EQ(g.app.menupage, "kysely");
}

TEST(Avusta, HelpFramesWhileF1IsHeldAndTheMenuTheFrameAfter) {
  TempGameDir dir("help");
  InDirectory in(dir.dir);
  HeadlessPlatform plat;
  auto game = std::make_unique<Game>(plat);
  Game& g = *game;
  g.cfg.soundon = false;
  g.cfg.musiikit = false;
  startDisplay(g);
  DGCScreen1Initialize(g);
  ASSERT_EQ(g.app.menupage, "pää");
  plat.keys[vk::F1] = true;
  DGCScreen1Flip(g);  // the keys at the frame's end ask for help
  EXPECT_EQ(g.app.screenmode, "help");
  DGCScreen1Flip(g);  // a help frame fills the lines
  EXPECT_EQ(g.app.screenmode, "help");
  EXPECT_EQ(g.help.helplines[0], "esc - pois pelistä");
  EXPECT_EQ(g.help.helplines[2], "");
  EXPECT_EQ(g.help.helplines[7], "f5 - uusi kenttä");
  plat.keys[vk::F1] = false;
  DGCScreen1Flip(g);
  EXPECT_EQ(g.app.screenmode, "menu");
  EXPECT_EQ(g.app.menupage, "pää");
  EXPECT_FALSE(plat.quitCalled);
}

// The settings page's help points to zarvo.doc: it is in the game folder, in
// UTF-8, and explains every setting of the file.
TEST(Avusta, TheSettingsGuideBesideTheGameExplainsEverySetting) {
  std::ifstream in(std::filesystem::path(ZARVO_GAME_DIR) / "zarvo.doc", std::ios::binary);
  ASSERT_TRUE(in) << "zarvo.doc is not in the game folder";
  const std::string doc((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string back;
  for (uint32_t c : utf8Decode(doc)) back += utf8Encode(c);
  EXPECT_EQ(back, doc) << "not UTF-8";
  for (const char* key : {"savutukset", "varjot", "tarkkuus", "rahat", "lataus", "seteli", "musiikit", "mvoima",
                          "äänet", "kierroksia", "loppuaika", "grid", "jenginum", "jengi0", "jengi1", "osoitin"})
    EXPECT_NE(doc.find(key), std::string::npos) << key;
}
