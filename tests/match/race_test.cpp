// Races: laps counted at the start line only after every gate in turn, the
// first finisher's win with the other rider put on his last lap, the
// run-out, destroyed riders losing a lap without a second explosion, a
// finish in one frame shown as a draw, the checkpoint mask, and levels with
// too few gates kept out of races.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "files/level_file.h"
#include "frontends/headless/headless.h"
#include "match/race.h"
#include "match/resultpicture.h"
#include "screens/results/results.h"
#include "support/gamedir.h"
#include "support/loose_rig.h"

namespace fs = std::filesystem;

namespace {

const std::vector<int32_t> kThreeGates{300, 700, 1100};

// One frame with rider p standing on gate `gate` (the other rider aside
// unless he is given a gate too).
void at(MatchRig& r, int p, int gate) {
  rig::ongate(r, p, gate);
  r.frame();
}

// Rider p drives one whole lap from gate 2 round to the start line.
void lap(MatchRig& r, int p) {
  for (int gate : {2, 3, 1}) at(r, p, gate);
}

}  // namespace

TEST(Race, TheMaskOfACheckpointIsItsLineOnATransparentBoxWithoutTheEndPoint) {
  MatchRig r;
  Game& g = r.g;
  g.lvl.ngate = 2;
  g.lvl.gates[2] = Gate{110, 205, 0, 0, 100, 200, 0};
  g.bikes[0].checkpoint = 2;
  checkpointmask(g, 0);
  const Surface& m = *g.bikes[0].marksurf;
  EXPECT_EQ(m.width(), 11);
  EXPECT_EQ(m.height(), 6);
  EXPECT_EQ(g.lvl.gates[2].left, 100);
  EXPECT_EQ(g.lvl.gates[2].top, 200);
  EXPECT_EQ(m.colorKey(), kTransparent);
  // Drawn from (10, 5) toward (0, 0): the start is set, the end is not.
  EXPECT_EQ(m.pixel(10, 5), 0);
  EXPECT_EQ(m.pixel(0, 0), kTransparent);
  int line = 0;
  for (int y = 0; y < m.height(); ++y)
    for (int x = 0; x < m.width(); ++x) line += m.pixel(x, y) == 0;
  EXPECT_EQ(line, 10);
}

TEST(Race, GatesCountOnlyInTurnAndALapOnlyAtTheStartLine) {
  MatchRig r;
  rig::dress(r);
  rig::race(r, 2, kThreeGates);
  const Bike& b = r.g.bikes[0];
  // Gate 2 before the start line counts nothing.
  at(r, 0, 2);
  EXPECT_EQ(b.checkpoint, 1);
  EXPECT_EQ(b.laps, 0);
  at(r, 0, 1);
  EXPECT_EQ(b.checkpoint, 2);
  EXPECT_EQ(b.laps, 1);
  // Back over the start line, skipping gates 2 and 3: nothing.
  at(r, 0, 3);
  at(r, 0, 1);
  EXPECT_EQ(b.checkpoint, 2);
  EXPECT_EQ(b.laps, 1);
  lap(r, 0);
  EXPECT_EQ(b.laps, 2);
  EXPECT_EQ(b.checkpoint, 2);
  EXPECT_EQ(r.g.app.screenmode, ScreenMode::peli);
}

// K = 1 and K = 3: the first finisher wins, the other rider is put on the
// last lap and ends the race at his next pass of the start line.
TEST(Race, TheFirstFinisherWinsAndTheOtherIsPutOnHisLastLap) {
  for (int32_t k : {1, 3}) {
    MatchRig r;
    rig::dress(r);
    rig::race(r, k, kThreeGates);
    Game& g = r.g;
    // Rider 1 starts his first lap, then waits; rider 0 drives all of them.
    at(r, 1, 1);
    rig::aside(r, 1);
    at(r, 0, 1);
    for (int i = 0; i < k; ++i) lap(r, 0);
    EXPECT_EQ(g.bikes[0].laps, k + 1) << k;
    rig::aside(r, 0);
    r.frame();
    EXPECT_EQ(g.war.winner, 0) << k;
    EXPECT_EQ(g.bikes[1].laps, k) << k;
    EXPECT_EQ(g.app.screenmode, ScreenMode::peli) << k;
    // One round more for rider 1, who is past the start line already.
    lap(r, 1);
    EXPECT_EQ(g.bikes[1].laps, k + 1) << k;
    r.frame();
    EXPECT_EQ(g.app.screenmode, ScreenMode::loppu) << k;
    EXPECT_EQ(g.war.winner, 0) << k;
    EXPECT_EQ(g.bikes[0].wins, 1) << k;
    EXPECT_EQ(g.bikes[1].wins, 0) << k;
  }
}

TEST(Race, FinishedRidersRunOutAndTheRaceEndsWhenBothStand) {
  MatchRig r;
  rig::dress(r);
  rig::race(r, 1, kThreeGates);
  Game& g = r.g;
  at(r, 1, 1);
  rig::aside(r, 1);
  at(r, 0, 1);
  lap(r, 0);
  rig::aside(r, 0);
  r.frame();  // rider 0 won; rider 1 is on his last lap
  lap(r, 1);
  EXPECT_EQ(g.bikes[1].laps, 2);
  // Both through, both rolling: 300 px/s of braking a second, and only
  // forward speed is braked.
  rig::aside(r, 0);
  rig::aside(r, 1);
  g.bikes[0].speed = 150;
  g.bikes[1].speed = -150;
  racerules(g);
  EXPECT_NEAR(g.bikes[0].speed, 145, 1e-9);
  EXPECT_EQ(g.bikes[1].speed, -150);
  EXPECT_EQ(g.app.screenmode, ScreenMode::peli);
  g.bikes[1].speed = 0;
  while (g.app.screenmode == ScreenMode::peli && g.bikes[0].speed > 0) racerules(g);
  EXPECT_EQ(g.app.screenmode, ScreenMode::loppu);
  EXPECT_EQ(g.war.winner, 0);
}

TEST(Race, ADestroyedRiderLosesALapAndDrivesOnWithoutASecondExplosion) {
  MatchRig r;
  rig::dress(r);
  rig::race(r, 3, kThreeGates);
  Game& g = r.g;
  Bike& b = g.bikes[0];
  at(r, 0, 1);
  lap(r, 0);
  ASSERT_EQ(b.laps, 2);
  // Rolling along, the rider is shot to pieces.
  rig::aside(r, 0);
  b.speed = 200;
  b.health = -5;
  r.frame();
  EXPECT_TRUE(g.dead[0]);
  EXPECT_FALSE(g.wreckpending[0]);
  const int32_t puffs = g.t.npuff;
  EXPECT_GT(puffs, 0);  // the explosion's smoke
  // Whole again the next frame, a lap behind, still moving.
  const double x = b.x;
  r.frame();
  EXPECT_FALSE(g.dead[0]);
  EXPECT_EQ(b.laps, 1);
  EXPECT_EQ(b.health, b.maxhealth);
  EXPECT_EQ(b.checkpoint, 2);
  EXPECT_GT(b.x, x);
  // A second death: no second explosion, and again a lap less.
  b.health = -5;
  r.frame();
  EXPECT_TRUE(g.dead[0]);
  EXPECT_LE(g.t.npuff, puffs);
  r.frame();
  EXPECT_FALSE(g.dead[0]);
  EXPECT_EQ(b.laps, 0);
  // At lap 0 another death keeps it at 0.
  b.health = -5;
  r.frames(2);
  EXPECT_EQ(b.laps, 0);
  EXPECT_EQ(g.app.screenmode, ScreenMode::peli);
}

TEST(Race, RidersFinishingInTheSameFrameEndItAsADrawWithNoWin) {
  MatchRig r;
  rig::dress(r);
  rig::race(r, 1, kThreeGates);
  Game& g = r.g;
  g.bikes[0].wins = 1;
  for (int gate : {1, 2, 3, 1}) {
    rig::ongate(r, 0, gate);
    rig::ongate(r, 1, gate);
    r.frame();
  }
  EXPECT_EQ(g.bikes[0].laps, 2);
  EXPECT_EQ(g.bikes[1].laps, 2);
  r.frame();
  EXPECT_EQ(g.app.screenmode, ScreenMode::loppu);
  EXPECT_EQ(voittorivi(g), "Taisi tulla tasapeli.");
  EXPECT_EQ(g.bikes[0].wins, 1);
  EXPECT_EQ(g.bikes[1].wins, 0);
}

TEST(Race, OnASingleGateNoLapIsEverCounted) {
  MatchRig r;
  rig::dress(r);
  rig::race(r, 1, {300});
  for (int i = 0; i < 5; ++i) {
    at(r, 0, 1);
    rig::aside(r, 0);
    r.frame();
  }
  EXPECT_EQ(r.g.bikes[0].laps, 0);
  EXPECT_EQ(r.g.bikes[0].checkpoint, 1);
  LevelState lv;
  lv.ngate = 1;
  EXPECT_FALSE(raceready(lv));
  lv.ngate = 2;
  EXPECT_TRUE(raceready(lv));
}

namespace {

// A game folder of its own levels: copies of the generated ones, plus
// "yksi", the level "rengas" cut down to its start line.
struct LevelFolder {
  TempGameDir game{"race-levels"};
  LevelFolder() {
    const fs::path kentat = game.dir / "kentät";
    fs::remove(kentat);
    fs::create_directory(kentat);
    for (const auto& e : fs::directory_iterator(fs::path(ZARVO_GAME_DIR) / "kentät"))
      fs::copy_file(e.path(), kentat / e.path().filename());
    std::ifstream in(kentat / "rengas.sce", std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    LevelState lv;
    int line = 0;
    std::string why;
    if (!readLevelText(ss.str(), MatchType::kilpa, lv, line, why)) throw std::runtime_error(why);
    lv.ngate = 1;
    std::ofstream(kentat / "yksi.sce", std::ios::binary) << levelText(lv);
  }
};

}  // namespace

TEST(RaceLevels, AWarOfRacesPassesOverALevelWithFewerThanTwoGates) {
  LevelFolder f;
  InDirectory in(f.game.dir);
  EXPECT_FALSE(raceready("yksi"));
  EXPECT_TRUE(raceready("rengas"));
  EXPECT_FALSE(raceready("eiole"));
  LevelState lv;
  EXPECT_FALSE(peeklevel("eiole", lv));
  ASSERT_TRUE(peeklevel("yksi", lv));
  EXPECT_EQ(lv.ngate, 1);

  HeadlessDriver d;
  d.start();
  ASSERT_TRUE(d.startWar(WarOrder{MatchType::kilpa, {"yksi", "rengas"}, {}}));
  Game& g = d.game();
  EXPECT_EQ(g.war.battleno, 2);
  EXPECT_GE(g.lvl.ngate, 2);
  EXPECT_EQ(g.app.screenmode, ScreenMode::peli);

  // Nothing left to race on: the war ends on the menus, saying why.
  HeadlessDriver d2;
  d2.start();
  EXPECT_FALSE(d2.startWar(WarOrder{MatchType::kilpa, {"yksi"}, {}}));
  EXPECT_EQ(d2.game().app.screenmode, ScreenMode::menu);
  EXPECT_NE(d2.game().war.menumessage.find("yksi.sce ohitetaan"), std::string::npos) << d2.game().war.menumessage;
  // Other match types play it.
  HeadlessDriver d3;
  d3.start();
  EXPECT_TRUE(d3.startWar(WarOrder{MatchType::deathmatch, {"yksi"}, {}}));
}

// The real start line: riders placed beside it start their count when they
// first drive over it, and the score line follows the completed laps.
TEST(RaceLevels, OnARealLevelTheRidersStartCountingAtTheLine) {
  TempGameDir game("race-real");
  InDirectory in(game.dir);
  HeadlessDriver d;
  d.start();
  ASSERT_TRUE(d.startWar(WarOrder{MatchType::kilpa, {"rengas"}, {}}));
  Game& g = d.game();
  d.runTo(5);
  EXPECT_EQ(g.bikes[0].laps, 0);
  const Gate& g1 = g.lvl.gates[1];
  Bike& b = g.bikes[0];
  b.x = b.prevx = b.oldx = (g1.x1 + g1.x2) / 2 - 28;
  b.y = b.prevy = b.oldy = (g1.y1 + g1.y2) / 2 - 28;
  d.step();
  EXPECT_EQ(b.laps, 1);
  EXPECT_EQ(b.checkpoint, 2);
}
