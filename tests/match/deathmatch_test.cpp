// The end of a match: the end rules in their order, the texts of the result
// screen, and whole wars played through the headless driver, won by pit
// victory, drawn, decided by kills, with Enter going on to the next match
// and after the last one to the menus.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "files/picload.h"
#include "frontends/headless/headless.h"
#include "match/matchend.h"
#include "match/pits.h"
#include "match/resultpicture.h"
#include "platform/keys.h"
#include "screens/results/results.h"
#include "state/game.h"
#include "support/battle.h"
#include "support/fresh.h"

namespace {

void names(Game& g) {
  g.bikes[0].gang = 0;
  g.bikes[1].gang = 1;
  g.gangs[0].nimi = "Pyörähullut";
  g.gangs[1].nimi = "Rautakourat";
}

// Runs frames until the screen mode is `mode`; false when it did not come
// within `limit` frames.
bool runUntil(Battle& b, const std::string& mode, int limit) {
  for (int i = 0; i < limit; ++i) {
    if (b.g.app.screenmode == mode) return true;
    b.d.step();
  }
  return b.g.app.screenmode == mode;
}

// Holds Enter until the result screen takes it.
void pressEnter(Battle& b) {
  b.d.platform().keys[vk::Return] = true;
  for (int i = 0; i < 100 && b.g.app.screenmode == "loppu"; ++i) b.d.step();
  b.d.platform().keys[vk::Return] = false;
}

// The screen as a player sees it, also written where ZARVO_SHOT_DIR says.
void shot(Battle& b, const std::string& name) {
  if (const char* dir = std::getenv("ZARVO_SHOT_DIR"))
    writeScreenshot(*b.g.display.back, std::string(dir) + "/" + name + ".png");
}

// The picture drawn unkeyed with its corner at (x, y) of the screen; a long
// text line may cross a corner of it.
bool shows(Battle& b, const char* file, int x, int y) {
  const SurfacePtr pic = loadplain(b.g, file);
  const Surface& back = *b.g.display.back;
  int differ = 0;
  for (int py = 0; py < pic->height(); ++py)
    for (int px = 0; px < pic->width(); ++px) differ += back.pixel(x + px, y + py) != pic->pixel(px, py);
  return differ < pic->width() * pic->height() / 20;
}

}  // namespace

TEST(ResultTexts, TheLinesOfTheResultScreen) {
  struct Case {
    const char* matchtype;
    int winner, wins0, wins1, victims0, victims1, warlen, battleno;
    const char* first;
    const char* second;
  };
  const Case cases[] = {
      {"deathmatch", 2, 0, 0, 0, 0, 3, 1, "Taisi tulla tasapeli.", "tilanne 0 - 0"},
      {"deathmatch", 0, 1, 0, 0, 0, 3, 1, "Pyörähullut voitti matsin", "tilanne 0 - 1"},
      {"kilpa", 1, 1, 2, 0, 0, 3, 2, "Rautakourat voitti matsin", "tilanne 2 - 1"},
      {"teurastus", 0, 2, 1, 12, 7, 3, 3, "Pyörähullut voitti matsin kaadoin 7 - 12",
       "Pyörähullut voitti sodan taisteluin 1 - 2"},
      {"deathmatch", 1, 0, 1, 0, 0, 1, 1, "Rautakourat voitti matsin",
       "Rautakourat voitti sodan taisteluin 1 - 0"},
      {"deathmatch", 2, 1, 1, 0, 0, 3, 3, "Taisi tulla tasapeli.",
       "sota päättyi tasapeliin taisteluin 1 - 1"},
  };
  for (const Case& c : cases) {
    FreshGame fresh;
    Game& g = fresh.g;
    names(g);
    g.app.matchtype = c.matchtype;
    g.war.winner = c.winner;
    g.bikes[0].wins = c.wins0;
    g.bikes[1].wins = c.wins1;
    g.bikes[0].victims = c.victims0;
    g.bikes[1].victims = c.victims1;
    g.war.warlen = c.warlen;
    g.war.battleno = c.battleno;
    EXPECT_EQ(voittorivi(g), c.first);
    EXPECT_EQ(tilannerivi(g), c.second);
  }
}

// A war of two matches: the first won by player 0 standing in his pit once
// player 1's wreck is at rest, the second a draw of two wrecks; Enter goes
// from the first result to the next map and from the last to the menus.
TEST(Deathmatch, AWholeWarWonByPitVictoryAndEndedInADraw) {
  Battle b("war", {}, "deathmatch", {"kortteli", "kortteli"});
  Game& g = b.g;
  names(g);
  // The riders start in their own pits, out of each other's sight. Player
  // 1 is put down the street from player 0's pit, out of his own (a pit
  // mends faster than a pistol harms), with little left to take; player 0
  // shoots from his.
  b.place(0, g.bikes[0].x, g.bikes[0].y, 180);
  b.place(1, g.bikes[0].x - 250, g.bikes[0].y, 0);
  g.bikes[1].health = 15;
  b.d.platform().keys[vk::Control] = true;
  ASSERT_TRUE(runUntil(b, "loppu", 60 * 60)) << "health of player 1: " << g.bikes[1].health;
  b.d.platform().keys[vk::Control] = false;
  EXPECT_TRUE(g.dead[1]);
  EXPECT_FALSE(g.dead[0]);
  EXPECT_TRUE(g.bikes[0].inpit);
  EXPECT_EQ(g.war.winner, 0);
  EXPECT_EQ(g.bikes[0].wins, 1);
  EXPECT_EQ(g.bikes[1].wins, 0);
  EXPECT_EQ(voittorivi(g), "Pyörähullut voitti matsin");
  EXPECT_EQ(tilannerivi(g), "tilanne 0 - 1");
  // The next frame shows the result picture: victory on the right (player
  // 0's side), defeat on the left.
  b.d.step();
  shot(b, "deathmatch-result-1");
  const int w = 2 * g.app.vieww, h = g.app.viewh;
  EXPECT_TRUE(shows(b, "kuvat\\voitto.bmp", w - 130, h - 150));
  EXPECT_TRUE(shows(b, "kuvat\\tappio.bmp", 0, h - 150));
  EXPECT_EQ(g.a.s_ground->width(), w);
  EXPECT_EQ(g.a.s_ground->height(), h);

  // Enter: the next battle, built at once by the driver in place of the shop.
  pressEnter(b);
  ASSERT_EQ(g.app.screenmode, "peli");
  EXPECT_EQ(g.war.battleno, 2);
  EXPECT_EQ(g.war.winner, -1);
  EXPECT_FALSE(g.dead[0]);
  EXPECT_FALSE(g.dead[1]);
  EXPECT_EQ(g.a.s_ground->width(), g.lvl.mapw);

  // Both riders destroyed: the match ends, as a draw, once both wrecks rest.
  g.war.starttick = g.plat.tickCount() - 2000;
  g.bikes[0].health = g.bikes[1].health = -3;
  g.bikes[1].speed = 150;
  b.d.step();
  ASSERT_TRUE(g.dead[0] && g.dead[1]);
  EXPECT_EQ(g.app.screenmode, "peli");  // one wreck still slides
  ASSERT_TRUE(runUntil(b, "loppu", 60 * 10));
  EXPECT_EQ(g.war.winner, 2);
  EXPECT_EQ(g.bikes[0].wins, 1);
  EXPECT_EQ(g.bikes[1].wins, 0);
  EXPECT_EQ(voittorivi(g), "Taisi tulla tasapeli.");
  EXPECT_EQ(tilannerivi(g), "Pyörähullut voitti sodan taisteluin 0 - 1");
  b.d.step();
  shot(b, "deathmatch-result-2");
  EXPECT_TRUE(shows(b, "kuvat\\tappio.bmp", w - 130, h - 150));
  EXPECT_TRUE(shows(b, "kuvat\\tappio.bmp", 0, h - 150));

  // After the last match Enter goes to the menus.
  pressEnter(b);
  EXPECT_EQ(g.app.screenmode, "menu");
  EXPECT_EQ(g.app.menupage, "pää");
}

TEST(Deathmatch, NoPitVictoryWhileTheWreckStillSlides) {
  Battle b("sliding");
  Game& g = b.g;
  b.d.step();
  ASSERT_TRUE(g.bikes[0].inpit);
  g.bikes[1].health = -1;
  g.bikes[1].speed = 200;
  g.bikes[1].angle = 90;
  b.d.step();
  ASSERT_TRUE(g.dead[1]);
  // The match goes on while the wreck moves and ends on the frame after it
  // has come to rest.
  int frames = 0;
  bool rested = false;
  while (g.app.screenmode == "peli" && frames < 600) {
    EXPECT_FALSE(rested) << frames;
    rested = stopped(g.bikes[1]);
    b.d.step();
    ++frames;
  }
  EXPECT_TRUE(rested);
  EXPECT_EQ(g.app.screenmode, "loppu");
  EXPECT_EQ(g.war.winner, 0);
  EXPECT_GT(frames, 60);  // about three seconds of coasting
}

TEST(Deathmatch, OnlyTheFirstEndOfAFrameCounts) {
  Battle b("first-end");
  Game& g = b.g;
  endmatch(g, 1);
  endmatch(g, 0);
  endmatch(g, 2);
  EXPECT_EQ(g.app.screenmode, "loppu");
  EXPECT_EQ(g.war.winner, 1);
  EXPECT_EQ(g.bikes[1].wins, 1);
  EXPECT_EQ(g.bikes[0].wins, 0);
}

TEST(Slaughter, TheTimeLimitEndsTheMatchAndTheKillsDecide) {
  for (const bool even : {false, true}) {
    Battle b(even ? "slaughter-even" : "slaughter", {}, "teurastus");
    Game& g = b.g;
    names(g);
    g.bikes[0].victims = 3;
    g.bikes[1].victims = even ? 3 : 5;
    g.cfg.loppuaika = 1000;
    g.war.starttick = g.plat.tickCount();
    ASSERT_TRUE(runUntil(b, "loppu", 200));
    // The clock of the frame that ended it had passed the limit.
    EXPECT_GT(g.plat.tickCount() - g.war.starttick, 1000u);
    EXPECT_LE(g.plat.tickCount() - g.war.starttick, 1000u + 17u);
    EXPECT_EQ(g.war.winner, even ? 2 : 1);
    EXPECT_EQ(g.bikes[1].wins, even ? 0 : 1);
    EXPECT_EQ(voittorivi(g), even ? "Taisi tulla tasapeli." : "Rautakourat voitti matsin kaadoin 5 - 3");
  }
}

TEST(Slaughter, BothWrecksAtRestEndTheSlaughterTooAndTheKillsStillDecide) {
  Battle b("slaughter-wrecks", {}, "teurastus");
  Game& g = b.g;
  g.bikes[0].victims = 4;
  g.bikes[0].health = g.bikes[1].health = -1;
  ASSERT_TRUE(runUntil(b, "loppu", 10));
  EXPECT_EQ(g.war.winner, 0);
}
