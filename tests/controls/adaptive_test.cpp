// The computer rider that adapts ("mukautuva"): it plays as "normaali" at
// first, a step weaker after each match it wins and a step stronger after
// each it loses, within its steps; its steps come back from the settings
// file and travel in a replay's start.
#include <gtest/gtest.h>

#include "controls/computer.h"
#include "controls/computer_parts.h"
#include "files/computerini.h"
#include "files/inifile.h"
#include "files/replaystate.h"
#include "support/battle.h"

namespace {

ComputerRider adaptive(int32_t step) {
  ComputerRider r;
  r.on = true;
  r.strength = Strength::Mukautuva;
  r.step = step;
  return r;
}

}  // namespace

TEST(AdaptiveRider, StartsAsNormaaliAndEachStepMovesReactionAimAndPaceOneWay) {
  const computer::Play base = computer::play(adaptive(0));
  const computer::Play normal = computer::play(Strength::Normaali);
  EXPECT_EQ(base.delayms, normal.delayms);
  EXPECT_DOUBLE_EQ(base.aimerror, normal.aimerror);
  EXPECT_DOUBLE_EQ(base.pace, normal.pace);
  for (int k = -kAdaptSteps; k < kAdaptSteps; ++k) {
    const computer::Play a = computer::play(adaptive(k)), b = computer::play(adaptive(k + 1));
    EXPECT_LT(b.delayms, a.delayms) << "step " << k << ": quicker";
    EXPECT_LT(b.aimerror, a.aimerror) << "step " << k << ": truer";
    EXPECT_GE(b.pace, a.pace) << "step " << k;
    EXPECT_LE(b.pace, 1.0) << "never past the bike's top speed";
  }
  // Steps out of range (a hand-edited state) play as the end step.
  EXPECT_EQ(computer::play(adaptive(40)).delayms, computer::play(adaptive(kAdaptSteps)).delayms);
}

TEST(AdaptiveRider, AWinMakesItWeakerALossStrongerADrawNeither) {
  struct Case {
    int32_t step;
    int32_t winner;  // of the match just ended; the computer is player 0
    int32_t after;
  } cases[] = {
      {0, 0, -1}, {0, 1, 1}, {0, 2, 0}, {-kAdaptSteps, 0, -kAdaptSteps}, {kAdaptSteps, 1, kAdaptSteps},
  };
  for (const Case& c : cases) {
    Battle b("ai-adapt");
    Game& g = b.g;
    g.ai.riders[0] = adaptive(c.step);
    g.war.winner = c.winner;
    g.app.screenmode = ScreenMode::loppu;
    // Many frames on the result screen count as one match.
    for (int f = 0; f < 120; ++f) computerstep(g);
    EXPECT_EQ(g.ai.riders[0].step, c.after) << "from " << c.step << ", winner " << c.winner;
    // The next match's map keeps the step.
    computermap(g);
    EXPECT_EQ(g.ai.riders[0].step, c.after);
  }
}

TEST(AdaptiveRider, AFixedStrengthAndTheDemonstrationDoNotAdapt) {
  Battle b("ai-adapt-fixed");
  Game& g = b.g;
  g.ai.riders[0].on = true;
  g.ai.riders[0].strength = Strength::Vaikea;
  g.ai.riders[1] = adaptive(1);
  g.ai.demo = true;
  g.war.winner = 1;
  g.app.screenmode = ScreenMode::loppu;
  computerstep(g);
  EXPECT_EQ(g.ai.riders[0].step, 0);
  EXPECT_EQ(g.ai.riders[1].step, 1) << "the demonstration's wins are no player's";
}

TEST(AdaptiveRider, ItsStepsComeBackFromTheSettingsFileAndBadOnesKeepTheStart) {
  ComputerState c;
  c.riders[0] = adaptive(-2);
  IniFile ini = IniFile::parse("");
  writecomputer(c, ini);
  const std::string text = ini.text();
  EXPECT_NE(text.find("taso0=mukautuva"), std::string::npos) << text;
  ComputerState back;
  readcomputer(back, IniFile::parse(text), "zarvo.INI");
  EXPECT_EQ(back.riders[0].strength, Strength::Mukautuva);
  EXPECT_EQ(back.riders[0].step, -2);
  for (const char* bad : {"9", "-4", "kova", "", "1.5"}) {
    ComputerState odd;
    readcomputer(odd, IniFile::parse(std::string("[tietokone]\r\ntaso1=mukautuva\r\nmukautus1=") + bad + "\r\n"),
                 "zarvo.INI");
    EXPECT_EQ(odd.riders[1].strength, Strength::Mukautuva) << bad;
    EXPECT_EQ(odd.riders[1].step, 0) << "'" << bad << "' is no step";
  }
}

TEST(AdaptiveRider, ItsStepTravelsInAMatchStartAndAnOlderOneReadsAsTheStart) {
  Battle b("ai-adapt-replay");
  Game& g = b.g;
  g.ai.riders[1] = adaptive(3);
  const std::string now = savematchstart(g, kReplayVersion);
  g.ai.riders[1].step = -1;
  loadmatchstart(g, now, "test", kReplayVersion);
  EXPECT_EQ(g.ai.riders[1].step, 3);
  EXPECT_EQ(g.ai.riders[1].strength, Strength::Mukautuva);
  // Version 3, the last before the steps.
  const std::string old = savematchstart(g, 3);
  g.ai.riders[1].step = -1;
  loadmatchstart(g, old, "test", 3);
  EXPECT_EQ(g.ai.riders[1].step, 0) << "a replay of before has none: it played as normaali";
}
