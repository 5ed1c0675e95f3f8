// The menu actions of a click (menusta) and the keys of the menu pages:
// page changes, the war's start, laps, time, gangs and the war's levels,
// the settings and gang pages' lines, Escape and Enter on every page.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "app/startup.h"
#include "audio/audio.h"
#include "audio/mixer.h"
#include "files/ini.h"
#include "match/matchkeys.h"
#include "match/race.h"
#include "platform/keys.h"
#include "screens/editor/editor.h"
#include "screens/help/help.h"
#include "screens/menu/menukeys.h"
#include "screens/menu/menusta.h"
#include "screens/pause/pause.h"
#include "screens/results/results.h"
#include "screens/shop/shop.h"
#include "state/game.h"
#include "support/fresh.h"
#include "support/catalogue.h"
#include "support/gamedir.h"

namespace {

// A game without pictures: enough for everything but the war's start.
struct Bare : FreshGame {
  // Two different gangs, so a change to one rider's gang can't be mistaken for a change to the
  // other's. Sound is off, so the tests that don't start audio themselves need no mixer.
  Bare() {
    g.cfg.soundon = false;
    g.app.screenmode = ScreenMode::menu;
    g.app.menupage = MenuPage::pää;
    g.bikes[0].gang = 0;
    g.bikes[1].gang = 1;
  }
  // One call of the menu blocks of the keyboard routine with `keys` held.
  void keys(std::initializer_list<int> held, int anim1 = 1000, int anim2 = 1000) {
    // Keys from an earlier call are released first, so each call is one frame with just the listed
    // keys down. The default timers of 1000 lie well past the limits of 100 and 200 tried below,
    // so a key acts unless a test passes smaller values.
    plat.keys = {};
    for (int k : held) plat.keys[k] = true;
    g.app.anim1 = anim1;
    g.app.anim2 = anim2;
    helpkeys(g);
    menukeys(g);
  }
};

// The whole load, in a private game folder (a war start, the editor).
struct Loaded : FreshGame {
  // Must stay above `in`, which is built from this folder's path. Members are destroyed in reverse
  // order, so `in` is gone before the folder object is.
  TempGameDir dir{"menus"};
  InDirectory in{dir.dir};
  Loaded() {
    g.cfg.soundon = false;
    g.cfg.musiikit = false;
    startDisplay(g);
    DGCScreen1Initialize(g);
  }
};

// Reads the bytes as they are on disk, without newline translation. A file that can't be opened
// gives an empty string, so a search in it finds nothing.
std::string fileText(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The war's list starts at slot 1 and warlen counts its entries: with warlen 2 this copies slots 1
// and 2. The braces build the vector from the iterator range, since iterators don't convert to
// int32_t.
std::vector<int32_t> warlist(const Game& g) {
  return {g.war.warlevels.begin() + 1, g.war.warlevels.begin() + 1 + g.war.warlen};
}

}  // namespace

TEST(Menusta, PageChanges) {
  struct Case {
    MenuPage from;
    int code;
    MenuPage to;
    int32_t menusel;  // before 3
  } cases[] = {
      {MenuPage::pää, -4, MenuPage::kysely, 0},   {MenuPage::pää, -3, MenuPage::asetus, 0},   {MenuPage::pää, -2, MenuPage::tietoa, 0},
      {MenuPage::kysely, -5, MenuPage::pää, 3},   {MenuPage::asetus, -5, MenuPage::pää, 3},   {MenuPage::tietoa, -5, MenuPage::pää, 3},
      {MenuPage::jengit, -5, MenuPage::kysely, 3},
  };
  for (const Case& c : cases) {
    Bare b;
    b.g.app.menupage = c.from;
    b.g.app.menusel = 3;
    menusta(b.g, c.code);
    EXPECT_EQ(b.g.app.menupage, c.to) << c.from << " " << c.code;
    EXPECT_EQ(b.g.app.menusel, c.menusel) << c.from << " " << c.code;
    EXPECT_EQ(b.g.app.screenmode, ScreenMode::menu);
  }
}

TEST(Menusta, QuitShutsTheGameDown) {
  // Quitting writes zarvo.INI into the current folder, so the test works in a folder of its own.
  TempGameDir dir("menus-quit");
  InDirectory in(dir.dir);
  Bare b;
  // Set by hand, as no display was started here; otherwise the check for false afterwards would
  // prove nothing.
  b.g.display.running = true;
  menusta(b.g, -1);
  EXPECT_TRUE(b.plat.quitCalled);
  EXPECT_FALSE(b.g.display.running);
  EXPECT_TRUE(std::filesystem::exists(dir.dir / "zarvo.INI"));
}

TEST(Menusta, TimeLimitWrapsBetweenOneAndSixtyMinutes) {
  // Times are in milliseconds, 60000 to the minute; code 5 adds a minute and 6 takes one off. From
  // 90000, code 6 would reach 30000, below the minimum, so it wraps to 3600000; from 3630000, code
  // 5 passes the top and gives 60000. The two int32 extremes must wrap as well, without the sum
  // overflowing.
  struct Case {
    int32_t before;
    int code;
    int32_t after;
  } cases[] = {
      {60000, 6, 3600000},   {3600000, 5, 60000},   {60000, 5, 120000}, {3540000, 5, 3600000},
      {120000, 6, 60000},    {3600000, 6, 3540000},
      // Values edited into the settings file.
      {90000, 6, 3600000},   {3630000, 5, 60000},   {std::numeric_limits<int32_t>::max(), 5, 60000},
      {std::numeric_limits<int32_t>::min(), 6, 3600000},
  };
  for (const Case& c : cases) {
    Bare b;
    b.g.cfg.loppuaika = c.before;
    menusta(b.g, c.code);
    EXPECT_EQ(b.g.cfg.loppuaika, c.after) << c.before << " " << c.code;
  }
}

TEST(Menusta, LapsAtLeastOneAndAtMostTheLimit) {
  // Code 3 adds a lap and 4 takes one off, and the ends hold instead of wrapping as the time does.
  // Zero or a negative count comes up to 1 on code 4. A count already above kMaxLaps is left as it
  // is by code 3, not cut down to the limit.
  struct Case {
    int32_t before;
    int code;
    int32_t after;
  } cases[] = {
      {1, 4, 1}, {2, 4, 1}, {1, 3, 2}, {99, 3, 100}, {0, 4, 1}, {-7, 4, 1},
      {kMaxLaps - 1, 3, kMaxLaps}, {kMaxLaps, 3, kMaxLaps},
      {std::numeric_limits<int32_t>::max(), 3, std::numeric_limits<int32_t>::max()},
  };
  for (const Case& c : cases) {
    Bare b;
    b.g.cfg.kierroksia = c.before;
    menusta(b.g, c.code);
    EXPECT_EQ(b.g.cfg.kierroksia, c.after) << c.before << " " << c.code;
  }
}

TEST(Menusta, NextAndPreviousGangWrapOverTheGangsInUse) {
  // jenginum is the highest gang index in use, not a count: with 3 the gangs are 0 to 3. Codes 10
  // and 11 step the first rider forward and back, 12 and 13 the second. With jenginum 1, a stray 7
  // stepped forward gives 0 and a stray -3 stepped back gives 1.
  struct Case {
    int32_t jenginum;
    int code;
    int32_t gang0, gang1;  // before
    int32_t want0, want1;
  } cases[] = {
      {1, 10, 1, 1, 0, 1}, {1, 11, 0, 1, 1, 1}, {1, 12, 0, 1, 0, 0}, {1, 13, 0, 0, 0, 1},
      {3, 10, 2, 0, 3, 0}, {3, 11, 2, 0, 1, 0}, {3, 13, 2, 3, 2, 2},
      // Both may ride for the same gang; a gang index from a bad file comes back in range.
      {1, 10, 0, 1, 1, 1}, {1, 10, 7, 0, 0, 0}, {1, 11, -3, 0, 1, 0},
  };
  for (const Case& c : cases) {
    Bare b;
    b.g.cfg.jenginum = c.jenginum;
    b.g.bikes[0].gang = c.gang0;
    b.g.bikes[1].gang = c.gang1;
    menusta(b.g, c.code);
    EXPECT_EQ(b.g.bikes[0].gang, c.want0) << c.code << " from " << c.gang0;
    EXPECT_EQ(b.g.bikes[1].gang, c.want1) << c.code << " from " << c.gang1;
  }
}

TEST(Menusta, EditingAPlayersGangOpensTheGangPageOnIt) {
  // Code 7 opens the first rider's gang and 8 the second's. The riders hold 3 and 2, so swapping
  // them would show, and jenginum must stay 4 because no gang is added.
  for (const int code : {7, 8}) {
    Bare b;
    b.g.cfg.jenginum = 4;
    b.g.bikes[0].gang = 3;
    b.g.bikes[1].gang = 2;
    b.g.app.menupage = MenuPage::kysely;
    b.g.app.menusel = 4;
    menusta(b.g, code);
    EXPECT_EQ(b.g.app.menupage, MenuPage::jengit);
    EXPECT_EQ(b.g.app.menusel, 0);
    EXPECT_EQ(b.g.app.gangsel, code == 7 ? 3 : 2);
    EXPECT_EQ(b.g.cfg.jenginum, 4);
    EXPECT_TRUE(b.g.a.s_jengit) << "the emblems are loaded";
  }
}

TEST(Menusta, NewGangIsEmptyAndSavedWithTheOthers) {
  TempGameDir dir("menus-gang");
  InDirectory in(dir.dir);
  Bare b;
  Game& g = b.g;
  g.cfg.jenginum = 1;
  // Slot 2 lies beyond jenginum, so it isn't in use, yet it holds old values. Code 9 takes this
  // slot and must clear it, or the new gang would start with another's name, traits and points.
  g.gangs[2] = Gang{"vanha", 4, 3, 2, 1, -1, 6};  // left over from a larger roster
  g.app.menupage = MenuPage::kysely;
  menusta(g, 9);
  EXPECT_EQ(g.cfg.jenginum, 2);
  EXPECT_EQ(g.app.gangsel, 2);
  EXPECT_EQ(g.app.menupage, MenuPage::jengit);
  EXPECT_EQ(g.app.menusel, 0);
  const Gang& j = g.gangs[2];
  EXPECT_EQ(j.nimi, "");
  for (int32_t v : {j.kuva, j.mekaanikot, j.talous, j.nopeutta, j.kestoa, j.points}) EXPECT_EQ(v, 0);
  writeini(g);
  // The section for gang 2 shows that the save reaches the raised jenginum.
  const std::string ini = fileText(dir.dir / "zarvo.INI");
  EXPECT_NE(ini.find("[jengi2]"), std::string::npos) << ini;
}

TEST(Menusta, NoNewGangWhenTheTableIsFull) {
  Bare b;
  Game& g = b.g;
  // The last slot is already in use, so one more gang would index past the table. The click must
  // leave the page, the selected gang and the last gang alone and report through menumessage
  // instead.
  g.cfg.jenginum = lastgang;
  g.gangs[lastgang].nimi = "viimeinen";
  g.app.menupage = MenuPage::kysely;
  g.app.gangsel = 1;
  menusta(g, 9);
  EXPECT_EQ(g.cfg.jenginum, lastgang);
  EXPECT_EQ(g.gangs[lastgang].nimi, "viimeinen");
  EXPECT_EQ(g.app.menupage, MenuPage::kysely);
  EXPECT_EQ(g.app.gangsel, 1);
  EXPECT_NE(g.war.menumessage.find("51"), std::string::npos) << g.war.menumessage;
}

TEST(Menusta, LevelClicksAddAtTheEndOrTakeOut) {
  // Code 14 + k toggles level k. Clicks 3, 1, 2, 1 build 3, 1, 2 and then take out 1, and the gap
  // closes to 3, 2. A level taken out and clicked again goes to the end, not to its old place: 0,
  // 5, 4, 0, 0 ends as 5, 4, 0.
  struct Case {
    std::vector<int> clicks;  // level numbers
    std::vector<int32_t> list;
  } cases[] = {
      {{3, 1, 2, 1}, {3, 2}},
      {{3, 1, 2, 2}, {3, 1}},
      {{3, 3}, {}},
      {{0, 5, 4}, {0, 5, 4}},
      {{0, 5, 4, 0, 0}, {5, 4, 0}},
      {{6, 1}, {1}},  // no level 6 in a list of six
  };
  for (const Case& c : cases) {
    Bare b;
    b.g.lvl.lastlevel = 5;
    for (int k : c.clicks) menusta(b.g, 14 + k);
    EXPECT_EQ(warlist(b.g), c.list);
  }
}

TEST(Menusta, AFullWarTakesNoMoreLevels) {
  Bare b;
  Game& g = b.g;
  // Makes level 100 a valid choice, so the refusal below can come only from the full list and not
  // from the level number.
  g.lvl.lastlevel = 100;
  for (int k = 0; k < kMaxWarLevels; ++k) menusta(g, 14 + k);
  ASSERT_EQ(g.war.warlen, kMaxWarLevels);
  menusta(g, 14 + 100);
  EXPECT_EQ(g.war.warlen, kMaxWarLevels);
  // Levels went in from 0 while slots count from 1, so the last slot holds level 99. An overwrite
  // by the refused level would leave 100 here.
  EXPECT_EQ(g.war.warlevels[kMaxWarLevels], 99);
  menusta(g, 14 + 99);  // the last one still comes out
  EXPECT_EQ(g.war.warlen, kMaxWarLevels - 1);
}

TEST(Menusta, StartingAWarOpensTheShop) {
  // One load serves all three match types, so each round sets the list, money, mode and page
  // again; the previous round left the game in the shop.
  Loaded l;
  Game& g = l.g;
  struct Case {
    int code;
    MatchType type;
  } cases[] = {{0, MatchType::deathmatch}, {1, MatchType::kilpa}, {2, MatchType::teurastus}};
  for (const Case& c : cases) {
    g.war.warlen = 2;
    g.war.warlevels[1] = 1;
    g.war.warlevels[2] = 0;
    g.cfg.rahat = 5000;
    g.app.screenmode = ScreenMode::menu;
    g.app.menupage = MenuPage::kysely;
    // A surface is put here so that its release by the war's start can be seen.
    g.a.s_menuback = createSurface(640, 480);
    menusta(g, c.code);
    EXPECT_EQ(g.app.matchtype, c.type);
    EXPECT_EQ(g.app.screenmode, ScreenMode::viritys);
    EXPECT_FALSE(g.a.s_menuback);
    EXPECT_EQ(warlist(g), (std::vector<int32_t>{1, 0})) << "the chosen levels stay";
    // The riders' money comes from cfg.rahat when a war starts, so 5000 here shows that the start
    // ran and not just the change of screen.
    EXPECT_EQ(g.bikes[0].money, 5000) << "the war has started";
  }
}

TEST(Menusta, AWarWithNoLevelChosenPlaysOneDrawnLevelThatStaysChosen) {
  Loaded l;
  Game& g = l.g;
  // At least levels 0 and 1 must exist, so that there is something to draw between.
  ASSERT_GE(g.lvl.lastlevel, 1);
  g.war.warlen = 0;
  menusta(g, 0);
  ASSERT_EQ(g.war.warlen, 1);
  EXPECT_GE(g.war.warlevels[1], 0);
  EXPECT_LE(g.war.warlevels[1], g.lvl.lastlevel);
  // The drawn level is now an ordinary choice in the list. The second start, with another match
  // type, finds warlen 1 and must keep it rather than draw again.
  const int32_t drawn = g.war.warlevels[1];
  g.app.screenmode = ScreenMode::menu;
  menusta(g, 2);
  EXPECT_EQ(warlist(g), std::vector<int32_t>{drawn});
}

TEST(Menusta, ARaceIsDrawnOnALevelWithGatesEnough) {
  Loaded l;
  Game& g = l.g;
  // Only "rengas" can hold a race; the other names have no files.
  g.lvl.levelnames[0] = "eiole";
  g.lvl.levelnames[1] = "rengas";
  g.lvl.levelnames[2] = "eiolekaan";
  // Limits the draw to the three names set above, whatever the load found.
  g.lvl.lastlevel = 2;
  ASSERT_TRUE(raceready("rengas"));
  // The draw is random, so one round could hit level 1 by luck. Drawing evenly from all three
  // levels would pass eight rounds about once in 6561 runs. The list is emptied each time to force
  // a new draw.
  for (int i = 0; i < 8; ++i) {
    g.war.warlen = 0;
    g.app.screenmode = ScreenMode::menu;
    menusta(g, 1);
    ASSERT_EQ(g.war.warlen, 1);
    EXPECT_EQ(g.war.warlevels[1], 1);
  }
}

TEST(Menusta, NoWarWithoutLevels) {
  Bare b;
  Game& g = b.g;
  // lastlevel is an index, so -1 means no levels at all; 0 would still mean one.
  g.lvl.lastlevel = -1;
  g.app.menupage = MenuPage::kysely;
  menusta(g, 0);
  EXPECT_EQ(g.app.screenmode, ScreenMode::menu);
  EXPECT_EQ(g.app.menupage, MenuPage::kysely);
  EXPECT_EQ(g.war.warlen, 0);
  EXPECT_FALSE(g.war.menumessage.empty());
}

// The gang page's lines.
TEST(GangPage, PointsOnlyMoveBetweenTheTraitsAndTheFreePoints) {
  // Left lowers a trait and frees a point, right spends a free point to raise it, so trait plus
  // points stays the same: 4 with 3 points becomes 5 with 2. The range is -5 to 5. An outside
  // value can step back towards it, as 9 to 8 or -8 to -7, but not further out.
  struct Case {
    int32_t line;
    bool right;
    int32_t trait, points;  // before
    int32_t wanttrait, wantpoints;
  } cases[] = {
      {2, false, 0, 0, -1, 1},  {3, false, -4, 2, -5, 3}, {4, false, -5, 0, -5, 0},
      {5, true, 0, 0, 0, 0},    {2, true, 0, 1, 1, 0},    {3, true, 4, 3, 5, 2},
      {4, true, 5, 3, 5, 3},
      // From the settings file, outside the range: kept until changed.
      {5, false, 9, 0, 8, 1},   {2, true, 9, 2, 9, 2},    {3, false, -8, 0, -8, 0},
      {4, true, -8, 1, -7, 0},
  };
  for (const Case& c : cases) {
    Gang j;
    int32_t* fields[] = {nullptr, nullptr, &j.mekaanikot, &j.talous, &j.nopeutta, &j.kestoa};
    *fields[c.line] = c.trait;
    j.points = c.points;
    c.right ? gangright(j, c.line) : gangleft(j, c.line);
    EXPECT_EQ(*fields[c.line], c.wanttrait) << c.line << (c.right ? " right " : " left ") << c.trait;
    EXPECT_EQ(j.points, c.wantpoints) << c.line << (c.right ? " right " : " left ") << c.trait;
    for (int k = 2; k <= 5; ++k)
      if (k != c.line) {
        EXPECT_EQ(*fields[k], 0) << "only line " << c.line << " changes";
      }
  }
}

TEST(GangPage, EmblemWrapsAndTheNameLineTakesNoArrows) {
  // Emblems run from 0 to 9 and wrap both ways. They cost nothing, so the 2 free points must
  // remain whatever the arrow does.
  struct Case {
    int32_t line;
    bool right;
    int32_t kuva, want;
  } cases[] = {{1, false, 0, 9}, {1, true, 9, 0}, {1, true, 3, 4}, {1, false, 3, 2}, {0, true, 3, 3},
               {0, false, 3, 3}};
  for (const Case& c : cases) {
    Gang j;
    j.kuva = c.kuva;
    j.points = 2;
    c.right ? gangright(j, c.line) : gangleft(j, c.line);
    EXPECT_EQ(j.kuva, c.want) << c.line << " " << c.kuva;
    EXPECT_EQ(j.points, 2);
  }
}

TEST(GangPage, ANewGangRaisesOneTraitOnlyByLoweringAnother) {
  Bare b;
  Game& g = b.g;
  g.app.menupage = MenuPage::kysely;
  menusta(g, 9);
  // The gang that code 9 just added; its traits and points are all 0.
  const int32_t n = g.app.gangsel;
  b.keys({vk::Down});  // the emblem
  b.keys({vk::Down});  // mekaanikot
  // With no free points this press does nothing. Lowering talous to -1 then frees one point, and
  // the second press on mekaanikot spends it, which gives 1 and leaves 0 points.
  b.keys({vk::Right});
  EXPECT_EQ(g.gangs[n].mekaanikot, 0);
  b.keys({vk::Down});  // talous
  b.keys({vk::Left});
  b.keys({vk::Up});  // mekaanikot
  b.keys({vk::Right});
  const Gang& j = g.gangs[n];
  EXPECT_EQ(j.talous, -1);
  EXPECT_EQ(j.mekaanikot, 1);
  EXPECT_EQ(j.points, 0);
}

TEST(GangPage, CursorWrapsOverTheSixLines) {
  struct Case {
    int32_t from;
    int key;
    int32_t to;
  } cases[] = {{0, vk::Up, 5}, {5, vk::Down, 0}, {2, vk::Up, 1}, {2, vk::Down, 3}};
  for (const Case& c : cases) {
    Bare b;
    b.g.app.menupage = MenuPage::jengit;
    b.g.app.menusel = c.from;
    b.keys({c.key});
    EXPECT_EQ(b.g.app.menusel, c.to);
    EXPECT_EQ(b.g.app.anim2, 0);
  }
}

TEST(GangPage, NoGangUnderAStrayIndex) {
  // One step outside the gang table at either end.
  for (const int32_t sel : {-1, lastgang + 1}) {
    Bare b;
    b.g.app.menupage = MenuPage::jengit;
    b.g.app.gangsel = sel;
    b.g.app.menusel = 1;
    b.keys({vk::Right});  // nothing to change, nothing breaks
    // The key still restarts its timer, even though there was no gang to change.
    EXPECT_EQ(b.g.app.anim1, 0);
  }
}

// The settings page through its rules.
TEST(SettingsPageKeys, CursorWrapsOverFifteenLinesAtTheUpDownTimer) {
  // The timer must be above 100: at 101 the cursor moves, at exactly 100 it stays. Lines run from
  // 0 to 14, and anim1 is held at 0 so that just the up and down timer counts.
  struct Case {
    int32_t from;
    int key;
    int anim2;
    int32_t to;
  } cases[] = {{0, vk::Up, 101, 14}, {14, vk::Down, 101, 0}, {13, vk::Down, 101, 14}, {4, vk::Down, 101, 5},
               {4, vk::Up, 101, 3},  {4, vk::Down, 100, 4}};
  for (const Case& c : cases) {
    Bare b;
    b.g.app.menupage = MenuPage::asetus;
    b.g.app.menusel = c.from;
    b.keys({c.key}, 0, c.anim2);
    EXPECT_EQ(b.g.app.menusel, c.to) << c.from << " " << c.anim2;
  }
}

TEST(SettingsPageKeys, LeftAndRightChangeTheSettingOfTheLineUnderTheCursor) {
  // Lines 7 and 8 show latausaika and setelin arvo (ids 11 and 12), line 12 the volume.
  struct Case {
    // Each line has its own step: 100 for rahat, 10 for lataus, 1 for seteli. The volume lands on
    // multiples of five, so 63 goes down to 60 and 62 up to 65. At an end, such as lataus 500 or
    // seteli 0, the value stays.
    int32_t line;
    int key;
    int anim1;
    // A pointer to member lets one loop set and check whichever setting the line changes.
    int32_t Settings::*field;
    int32_t before, after;
  } cases[] = {
      {6, vk::Left, 101, &Settings::rahat, 100000, 99900},
      {6, vk::Right, 101, &Settings::rahat, 100000, 100100},
      {7, vk::Left, 101, &Settings::lataus, 100, 90},
      {7, vk::Left, 101, &Settings::lataus, 10, 0},
      {7, vk::Right, 101, &Settings::lataus, 500, 500},
      {8, vk::Right, 101, &Settings::seteli, 25, 26},
      {8, vk::Left, 101, &Settings::seteli, 0, 0},
      {12, vk::Left, 101, &Settings::mvoima, 63, 60},
      {12, vk::Right, 101, &Settings::mvoima, 62, 65},
      {6, vk::Left, 100, &Settings::rahat, 100000, 100000},  // the key timer
  };
  for (const Case& c : cases) {
    Bare b;
    b.g.app.menupage = MenuPage::asetus;
    b.g.app.menusel = c.line;
    b.g.cfg.*c.field = c.before;
    b.keys({c.key}, c.anim1, 0);
    EXPECT_EQ(b.g.cfg.*c.field, c.after) << "line " << c.line << " from " << c.before;
    // The timer restarts when the key acts, even if the value was already at its end; at 100 the
    // key is ignored and the timer is left alone.
    EXPECT_EQ(b.g.app.anim1, c.anim1 > 100 ? 0 : c.anim1);
  }
}

TEST(SettingsPageKeys, EnterRunsTheLinesRuleAndThenWritesTheSettings) {
  TempGameDir dir("menus-enter");
  InDirectory in(dir.dir);
  const auto ini = dir.dir / "zarvo.INI";
  struct Case {
    int32_t line;
    bool Settings::*toggle;  // null: none
    MenuPage page;
  } cases[] = {
      {2, &Settings::savutukset, MenuPage::asetus}, {3, &Settings::varjot, MenuPage::asetus},
      {13, &Settings::äänet, MenuPage::asetus},     {9, &Settings::osoitin, MenuPage::asetus},
      {1, nullptr, MenuPage::asetus},
      {0, nullptr, MenuPage::pää},
  };
  for (const Case& c : cases) {
    // Removed every round, so the file found below was written by this round's Enter.
    std::filesystem::remove(ini);
    Bare b;
    b.g.app.menupage = MenuPage::asetus;
    b.g.app.menusel = c.line;
    b.g.app.cursory = 3;
    b.keys({vk::Return}, 201);
    EXPECT_EQ(b.g.app.menupage, c.page) << c.line;
    if (c.toggle) {
      // These settings start out on, so one Enter turns them off.
      EXPECT_FALSE(b.g.cfg.*c.toggle) << c.line;
    }
    if (c.line == 0) {
      EXPECT_EQ(b.g.app.menusel, 0);
      EXPECT_EQ(b.g.app.cursory, b.g.app.viewh / 3);
    }
    ASSERT_TRUE(std::filesystem::exists(ini)) << c.line;
    if (c.line == 2) {
      // The file already holds the new value, which proves the write comes after the line's rule.
      // The other way round it would still say 1.
      EXPECT_NE(fileText(ini).find("savutukset=0"), std::string::npos);
    }
  }
  // Enter waits for its timer: no write.
  std::filesystem::remove(ini);
  Bare b;
  b.g.app.menupage = MenuPage::asetus;
  b.g.app.menusel = 2;
  b.keys({vk::Return}, 200);
  EXPECT_TRUE(b.g.cfg.savutukset);
  EXPECT_FALSE(std::filesystem::exists(ini));
}

// The language line: Enter shows the other language at once and the file
// keeps the choice, which from then on rules over the command line's.
TEST(SettingsPageKeys, EnterOnTheLanguageLineSwitchesTheTextsAndKeepsTheChoice) {
  FinnishAfter after;
  TempGameDir dir("menus-language");
  InDirectory in(dir.dir);
  const auto ini = dir.dir / "zarvo.INI";
  // English is asked for and Finnish is the system's language, so English below can come only from
  // the request while the file names none.
  setlanguagerequest(Language::english, Language::suomi);
  Bare b;
  chooselanguage(b.g);
  ASSERT_EQ(currentlanguage(), Language::english) << "--lang en with nothing in the file";
  b.g.app.menupage = MenuPage::asetus;
  b.g.app.menusel = 14;
  // Two presses go there and back: Finnish first, then English again. `back` is what the lookup of
  // "takaisin" must give in the language shown.
  const struct {
    Language shows;
    const char* written;
    const char* back;
  } steps[] = {{Language::suomi, "kieli=suomi", "takaisin"}, {Language::english, "kieli=english", "back"}};
  for (const auto& s : steps) {
    b.keys({vk::Return}, 201);
    EXPECT_EQ(currentlanguage(), s.shows);
    EXPECT_EQ(_("takaisin"), s.back);
    EXPECT_NE(fileText(ini).find(s.written), std::string::npos) << fileText(ini);
  }
  EXPECT_EQ(languageasked(), std::nullopt) << "the page's choice rules from now on";
  // The next start reads the choice.
  Bare next;
  // No request this time, and a Finnish system: English can now come only from the file.
  setlanguagerequest(std::nullopt, Language::suomi);
  lueini(next.g, ini);
  chooselanguage(next.g);
  EXPECT_EQ(currentlanguage(), Language::english);
}

// Until a language is chosen the file names none, so each start follows the
// system; a value the game does not know is dropped with a message.
TEST(SettingsFile, TheLanguageIsWrittenOnlyOnceChosenAndAnUnknownOneIsDropped) {
  FinnishAfter after;
  TempGameDir dir("ini-language");
  InDirectory in(dir.dir);
  const auto ini = dir.dir / "zarvo.INI";
  {
    Bare b;
    // No language has been chosen in this game, so the key must be absent altogether, not written
    // empty.
    writeini(b.g, ini);
    EXPECT_EQ(fileText(ini).find("kieli"), std::string::npos) << fileText(ini);
  }
  // The line in the file, the value kept in cfg.kieli, and the part of the message expected. An
  // empty value is taken as no choice and draws no message, unlike an unknown name.
  for (const auto& [line, want, says] : {std::tuple{"kieli=english", "english", ""},
                                         std::tuple{"kieli=klingon", "", "kieli \"klingon\" is neither"},
                                         std::tuple{"kieli=", "", ""}}) {
    // The unnamed stream is closed at the end of this statement, so the text is on disk before
    // lueini reads it.
    std::ofstream(ini, std::ios::binary) << "[asetukset]\n" << line << "\n";
    Bare b;
    // Captured around the read alone, so other output can't end up in the message compared below.
    testing::internal::CaptureStderr();
    lueini(b.g, ini);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(b.g.cfg.kieli, want) << line;
    if (*says) EXPECT_NE(err.find(says), std::string::npos) << line << ": " << err;
    else EXPECT_EQ(err, "") << line;
    // For the unknown and the empty value nothing is kept, so English comes from the second
    // argument, the system's language.
    setlanguagerequest(std::nullopt, Language::english);
    chooselanguage(b.g);
    EXPECT_EQ(currentlanguage(), Language::english) << line << ": the file's, else the system's";
  }
}

TEST(SettingsPageKeys, MusicSwitchWithoutSoundOnlyWritesTheFile) {
  TempGameDir dir("menus-music");
  InDirectory in(dir.dir);
  Bare b;
  b.g.cfg.soundon = false;
  b.g.app.menupage = MenuPage::asetus;
  b.g.app.menusel = 10;  // "    musiikit"
  b.keys({vk::Return}, 201);
  // With sound off there is no mixer to play through; the setting is on after Enter, and the file
  // is written all the same.
  EXPECT_TRUE(b.g.cfg.musiikit);
  EXPECT_TRUE(std::filesystem::exists(dir.dir / "zarvo.INI"));
}

// Escape and Enter on every page.
TEST(MenuKeys, EscapeGoesBackAPage) {
  struct Case {
    MenuPage page;
    MenuPage to;
  } cases[] = {{MenuPage::kysely, MenuPage::pää}, {MenuPage::asetus, MenuPage::pää}, {MenuPage::tietoa, MenuPage::pää}, {MenuPage::jengit, MenuPage::kysely}};
  for (const Case& c : cases) {
    Bare b;
    b.g.app.menupage = c.page;
    b.g.app.menusel = 4;
    b.g.app.cursory = 7;
    b.keys({vk::Escape}, 201);
    EXPECT_EQ(b.g.app.menupage, c.to) << c.page;
    EXPECT_EQ(b.g.app.menusel, 0);
    EXPECT_EQ(b.g.app.anim1, 0);
    // Only an arrival on the main page moves the cursor's height. Going from the gang page to
    // kysely leaves it at 7.
    EXPECT_EQ(b.g.app.cursory, c.to == MenuPage::pää ? b.g.app.viewh / 3 : 7) << c.page;
    EXPECT_FALSE(b.plat.quitCalled);
    // Not before its timer.
    Bare w;
    // A fresh game, since the first has already changed page. At exactly 200 Escape must not act
    // yet.
    w.g.app.menupage = c.page;
    w.keys({vk::Escape}, 200);
    EXPECT_EQ(w.g.app.menupage, c.page);
  }
}

TEST(MenuKeys, EscapeOnTheMainPageQuits) {
  TempGameDir dir("menus-esc");
  InDirectory in(dir.dir);
  Bare b;
  b.g.display.running = true;
  b.keys({vk::Escape}, 201);
  EXPECT_TRUE(b.plat.quitCalled);
  // Quitting has to reach both the platform and the game's own flag.
  EXPECT_TRUE(b.g.quitRequested);
}

TEST(MenuKeys, EnterLeavesOnlyTheInformationAndSettingsPages) {
  // The settings page is left out because Enter there depends on the line under the cursor.
  struct Case {
    MenuPage page;
    MenuPage to;
  } cases[] = {{MenuPage::tietoa, MenuPage::pää}, {MenuPage::pää, MenuPage::pää}, {MenuPage::kysely, MenuPage::kysely}, {MenuPage::jengit, MenuPage::jengit}};
  for (const Case& c : cases) {
    Bare b;
    b.g.app.menupage = c.page;
    b.g.app.cursory = 7;
    b.keys({vk::Return}, 201);
    EXPECT_EQ(b.g.app.menupage, c.to) << c.page;
    // Enter uses up its timer on all four pages, including those where it changes nothing.
    EXPECT_EQ(b.g.app.anim1, 0) << c.page;
    if (c.page == MenuPage::tietoa) {
      EXPECT_EQ(b.g.app.cursory, b.g.app.viewh / 3);
    }
  }
}

TEST(MenuKeys, HelpWhileF1IsHeld) {
  Bare b;
  b.g.app.menupage = MenuPage::asetus;
  // The first frame with F1 down opens the help and restarts the timer. The second sets the timer
  // to 500 again, yet must not close it; only the frame without keys returns to the menu, on the
  // page it came from.
  b.keys({vk::F1}, 500);
  EXPECT_EQ(b.g.app.screenmode, ScreenMode::help);
  EXPECT_EQ(b.g.app.anim1, 0);
  b.keys({vk::F1}, 500);
  EXPECT_EQ(b.g.app.screenmode, ScreenMode::help) << "still held";
  b.keys({}, 500);
  EXPECT_EQ(b.g.app.screenmode, ScreenMode::menu);
  EXPECT_EQ(b.g.app.menupage, MenuPage::asetus);
}

TEST(MenuKeys, OtherModesAreLeftAlone) {
  Bare b;
  b.g.app.screenmode = ScreenMode::viritys;
  b.g.app.menupage = MenuPage::asetus;
  b.g.app.menusel = 3;
  // Four keys that each act in the menu are held with both timers run out, so the screen mode is
  // all that holds them back.
  b.keys({vk::F1, vk::Escape, vk::Down, vk::Return}, 1000, 1000);
  EXPECT_EQ(b.g.app.screenmode, ScreenMode::viritys);
  EXPECT_EQ(b.g.app.menupage, MenuPage::asetus);
  EXPECT_EQ(b.g.app.menusel, 3);
}

TEST(MenuKeys, F5OnTheMainPageOpensTheEditorOnTheDefaultLevel) {
  Loaded l;
  Game& g = l.g;
  // A width set as a marker: it must be replaced when the editor loads its level.
  g.lvl.mapw = 1234;
  l.plat.keys = {};
  l.plat.keys[vk::F5] = true;
  l.plat.keys[vk::Escape] = true;  // not a quit: the editor has its own keys
  g.app.anim1 = 1000;
  menukeys(g);
  EXPECT_EQ(g.app.screenmode, ScreenMode::editori);
  EXPECT_FALSE(l.plat.quitCalled);
  EXPECT_EQ(g.app.rc.right, 640);
  EXPECT_EQ(g.app.rc.bottom, 480);
  EXPECT_NE(g.lvl.mapw, 1234) << "the level default is loaded";
  // Stops the test here if there is no surface, as the next line reads through the pointer.
  ASSERT_TRUE(g.a.s_ground);
  EXPECT_EQ(g.a.s_ground->width(), g.lvl.mapw);
}

TEST(MenuKeys, ClicksSoundOnlyWithSoundOn) {
  struct Case {
    MenuPage page;
    int key;   // 0: a click on item 3
    int sample;
  } cases[] = {{MenuPage::kysely, 0, 19}, {MenuPage::asetus, vk::Up, 18}, {MenuPage::jengit, vk::Down, 18},
               {MenuPage::asetus, vk::Left, 19}, {MenuPage::jengit, vk::Right, 19}, {MenuPage::tietoa, vk::Return, 20}};
  for (const bool on : {true, false}) {
    for (const Case& c : cases) {
      Bare b;
      // The mixer is made with sound on in both passes and the setting is changed afterwards.
      // Silence in the second pass is then due to the setting and not to a missing mixer.
      b.g.cfg.soundon = true;
      audiostart(b.g);
      ASSERT_TRUE(b.g.audio.mixer);
      b.g.cfg.soundon = on;
      b.g.app.menupage = c.page;
      b.g.app.menusel = 1;
      if (c.key == 0)
        menusta(b.g, 3);
      else
        b.keys({c.key});
      const auto voices = b.g.audio.mixer->voices();
      if (!on) {
        EXPECT_TRUE(voices.empty()) << c.page;
        continue;
      }
      // Exactly one voice, so a key or click handled twice in a frame would fail. Sample 18 goes
      // with cursor moves, 19 with clicks and changed values, 20 with leaving the information
      // page.
      ASSERT_EQ(voices.size(), 1u) << c.page << " " << c.key;
      EXPECT_EQ(voices[0].sample, b.g.audio.samples[c.sample]) << c.page;
      EXPECT_EQ(voices[0].volume, 100);
      EXPECT_EQ(voices[0].rate, 16000);
      EXPECT_EQ(voices[0].panning, 0);
    }
  }
}
