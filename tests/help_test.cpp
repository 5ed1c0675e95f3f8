// The help lines under F1: eight lines on the pages with help, no text on
// any other page, and the help gone again once F1 is let go.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/frame.h"
#include "app/startup.h"
#include "frontends/headless/headless.h"
#include "match/matchkeys.h"
#include "platform/keys.h"
#include "screens/editor/editor.h"
#include "screens/help/help.h"
#include "screens/menu/menukeys.h"
#include "screens/pause/pause.h"
#include "screens/results/results.h"
#include "screens/shop/shop.h"
#include "state/game.h"
#include "support/gamedir.h"

namespace {

// A game on the headless platform with no display started and nothing loaded. Members initialise
// in the order declared, so plat must stay above game, which is built from it, and game above g,
// which refers into it.
struct Bare {
  HeadlessPlatform plat;
  std::unique_ptr<Game> game = std::make_unique<Game>(plat);
  Game& g = *game;
};

}  // namespace

TEST(Avusta, FillsTheLinesOfThePage) {
  struct Case {
    const char* page;
    const char* lines[8];
  } cases[] = {
      {"pää",
       {"esc - pois pelistä", "f5 - kenttäeditori", "", "kenttäeditorissa-", "f2 - piirrä kenttä",
        "f3 - lataa", "f4 - tallenna", "f5 - asetukset"}},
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
    // A fresh game for each page, so lines filled by one case cannot satisfy the next.
    Bare b;
    // Left from another page's help.
    for (std::string& l : b.g.help.helplines) l = "vanha";
    b.g.app.menupage = c.page;
    avusta(b.g);
    // The empty strings in the table count too: "jengit" has two lines of text, and the other six
    // must replace "vanha" with nothing.
    for (size_t i = 0; i < 8; ++i) EXPECT_EQ(b.g.help.helplines[i], c.lines[i]) << c.page << " " << i;
    // Lines 8 .. 20 are never written.
    for (size_t i = 8; i < kHelpLines; ++i) EXPECT_EQ(b.g.help.helplines[i], "vanha") << c.page << " " << i;
  }
}

// Nothing is planted here, so the empty lines past the eighth come from the new game itself and
// not from avusta.
TEST(Avusta, AtStartEveryLineIsEmptyBeyondTheEighth) {
  Bare b;
  b.g.app.menupage = "pää";
  avusta(b.g);
  for (size_t i = 8; i < kHelpLines; ++i) EXPECT_EQ(b.g.help.helplines[i], "");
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

// Drives the key handlers by hand, helpkeys before menukeys on each pass. The menu page has to
// survive the visit to help, since avusta picks its lines by it.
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
  // The mode changes only after this frame's work, so the lines are not checked until the next
  // flip has run as a help frame.
  DGCScreen1Flip(g);  // the keys at the frame's end ask for help
  EXPECT_EQ(g.app.screenmode, "help");
  DGCScreen1Flip(g);  // a help frame fills the lines
  EXPECT_EQ(g.app.screenmode, "help");
  EXPECT_EQ(g.help.helplines[0], "esc - pois pelistä");
  EXPECT_EQ(g.help.helplines[2], "");
  EXPECT_EQ(g.help.helplines[7], "f5 - asetukset");
  plat.keys[vk::F1] = false;
  // One flip with the key up is enough to leave help, on the page it was opened from.
  DGCScreen1Flip(g);
  EXPECT_EQ(g.app.screenmode, "menu");
  EXPECT_EQ(g.app.menupage, "pää");
  EXPECT_FALSE(plat.quitCalled);
}
