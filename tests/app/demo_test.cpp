// The demonstration: a minute without input on the main page starts a war
// that the computer plays on both bikes; a key ends it, gives the players
// their own riders back and does nothing else (Escape does not quit).
#include <gtest/gtest.h>

#include <filesystem>

#include "app/replay.h"
#include "files/replayfile.h"
#include "frontends/headless/headless.h"
#include "support/gamedir.h"

namespace {

ScriptEvent key(int frame, const char* name, bool down) {
  ScriptEvent e;
  e.frame = frame;
  e.kind = down ? ScriptEvent::Kind::KeyDown : ScriptEvent::Kind::KeyUp;
  e.key = keyByName(name);
  return e;
}

// A started game at 60 frames a second, in a folder of its own.
struct DemoGame {
  TempGameDir dir{"demo"};
  InDirectory in{dir.dir};
  HeadlessDriver d;
  explicit DemoGame(bool record = false) : d(options(record)) { d.start(); }
  static HeadlessOptions options(bool record) {
    HeadlessOptions opt;
    opt.fps = 60;
    opt.record = record;
    return opt;
  }
};

}  // namespace

TEST(Demonstration, AMinuteIdleOnTheMainPagePlaysAWarThatAKeyEnds) {
  DemoGame demo;
  HeadlessDriver& d = demo.d;
  Game& g = d.game();
  g.ai.riders[1].on = true;  // the players' own choice: player 1 is the computer
  // Just under a minute: still the main page.
  d.runTo(57 * 60);
  EXPECT_EQ(g.app.screenmode, "menu");
  EXPECT_FALSE(g.ai.demo);
  // Past it: a war of both computers, which buys and rides by itself.
  d.runTo(62 * 60);
  EXPECT_TRUE(g.ai.demo);
  EXPECT_TRUE(g.ai.riders[0].on && g.ai.riders[1].on);
  EXPECT_EQ(g.app.screenmode, "viritys");
  // The computers buy, leave the shop and ride.
  while (d.framesRun() < 120 * 60 && g.app.screenmode != "peli") d.step();
  ASSERT_EQ(g.app.screenmode, "peli") << "the computers left the shop";
  d.runTo(d.framesRun() + 120);
  ASSERT_TRUE(g.ai.demo);
  // Escape, held for a while: the demonstration ends, the menus come back
  // with the players' riders, and the game does not quit.
  const int f = d.framesRun();
  d.addEvents({key(f + 2, "esc", true), key(f + 40, "esc", false)});
  d.runTo(f + 80);
  EXPECT_FALSE(g.ai.demo);
  EXPECT_EQ(g.app.screenmode, "menu");
  EXPECT_EQ(g.app.menupage, "pää");
  EXPECT_FALSE(g.ai.riders[0].on);
  EXPECT_TRUE(g.ai.riders[1].on);
  EXPECT_FALSE(g.quitRequested);
}

TEST(Demonstration, InputOnTheMainPageKeepsItFromStarting) {
  DemoGame demo;
  HeadlessDriver& d = demo.d;
  // A pointer move every 50 seconds: the minute never passes.
  std::vector<ScriptEvent> ev;
  for (int s = 50; s < 180; s += 50) {
    ScriptEvent m;
    m.frame = s * 60;
    m.kind = ScriptEvent::Kind::MouseMove;
    m.x = s;
    m.y = 100;
    ev.push_back(m);
  }
  d.addEvents(ev);
  d.runTo(180 * 60);
  EXPECT_FALSE(d.game().ai.demo);
  EXPECT_EQ(d.game().app.screenmode, "menu");
}

TEST(Demonstration, AWarThatEndsByItselfGivesThePlayersTheirRidersBack) {
  DemoGame demo;
  HeadlessDriver& d = demo.d;
  Game& g = d.game();
  d.runTo(61 * 60);
  ASSERT_TRUE(g.ai.demo);
  // The computers ride the war to its end and go on from the result screen.
  bool rode = false;
  while (d.framesRun() < 20 * 60 * 60 && g.ai.demo) {
    d.step();
    rode = rode || g.app.screenmode == "loppu";
  }
  EXPECT_TRUE(rode);
  EXPECT_FALSE(g.ai.demo);
  EXPECT_EQ(g.app.screenmode, "menu");
  EXPECT_FALSE(g.ai.riders[0].on || g.ai.riders[1].on);
}

// The "any input" check compares the pointer with the frame before; a
// recording that does not keep both ended the demonstration on its first
// frame played back, so no demonstration replay verified. Its recordings
// replace one another and do not push the players' own out of the folder.
TEST(Demonstration, ItsRecordingVerifiesAndIsKeptApartFromThePlayersOwn) {
  DemoGame demo(true);
  HeadlessDriver& d = demo.d;
  Game& g = d.game();
  // A pointer moved just before: the demonstration begins with it elsewhere
  // than in a fresh game.
  ScriptEvent m;
  m.frame = 30;
  m.kind = ScriptEvent::Kind::MouseMove;
  m.x = 201;
  m.y = 117;
  d.addEvents({m});
  d.runTo(61 * 60);
  ASSERT_TRUE(g.ai.demo);
  while (d.framesRun() < 120 * 60 && g.app.screenmode != "peli") d.step();
  ASSERT_EQ(g.app.screenmode, "peli");
  d.runTo(d.framesRun() + 5 * 60);
  // A key ends it in the middle of the match.
  const int f = d.framesRun();
  d.addEvents({key(f + 2, "space", true), key(f + 10, "space", false)});
  d.runTo(f + 30);
  ASSERT_FALSE(g.ai.demo);
  d.finish();
  const std::filesystem::path folder = demo.dir.dir / kReplayFolder;
  int files = 0;
  for (const auto& e : std::filesystem::directory_iterator(folder)) {
    ++files;
    EXPECT_EQ(e.path().filename(), kDemoReplay);
  }
  EXPECT_EQ(files, 1);
  const ReplayData data = readreplay(folder / kDemoReplay);
  HeadlessDriver p;
  p.startReplay(data);
  while (p.step()) {
  }
  EXPECT_FALSE(p.player()->divergence()) << "frame " << p.player()->divergence()->frame;
  EXPECT_GE(p.player()->hashesmatched(), 5);
  EXPECT_EQ(p.player()->frame() + 1, p.player()->frames()) << "played to its end";
  p.finish();
}
