// Rollback: the other rider's controls come late and change every few
// frames, so the guesses are often wrong; every frame's final state is the
// state the lockstep gives for the same controls, the frames played again
// at once stay within the window, and the guessing itself is bookkept.
#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/netwar.h"
#include "frontends/headless/headless.h"
#include "net/rollback.h"
#include "state/game.h"
#include "support/child.h"
#include "support/gamedir.h"
#include "support/tempdir.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Hashes = std::vector<std::pair<int64_t, uint64_t>>;

NetBits bit(Control c) { return static_cast<NetBits>(1u << static_cast<int>(c)); }

// Player 0 rides on and fires in bursts; player 1 weaves, fires and brakes
// on rhythms of their own, so a guess that he holds on is often wrong.
NetBits mine(int64_t f) {
  NetBits b = f > 130 ? bit(Control::Throttle) : 0;
  if (f % 40 < 12) b |= bit(Control::Fire);
  if (f % 90 < 20) b |= bit(Control::Left);
  return b;
}
NetBits theirs(int64_t f) {
  NetBits b = bit(Control::Throttle);
  if ((f / 7) % 2) b |= bit(Control::Left);
  if ((f / 5) % 3 == 0) b |= bit(Control::Fire);
  if (f % 50 > 44) b |= bit(Control::Brake);
  return b;
}

struct Played {
  Hashes hashes;
  int64_t rollbacks = 0, longest = 0, stalls = 0;
  ScreenMode screen = ScreenMode::menu;
};

// Both riders here; the second one's controls reach the war `lag` frames
// after they are given.
// Recorded (keep not empty): the match's recordings are copied into keep.
Played play(int32_t rollback, int lag, int64_t frames, MatchType type = MatchType::deathmatch,
            int matches = 1, const fs::path& keep = {}) {
  TempGameDir dir("rollback");
  InDirectory in(dir.dir);
  HeadlessOptions o;
  o.record = !keep.empty();
  HeadlessDriver d{o};
  d.start();
  Game& g = d.game();
  WarOrder order;
  order.matchtype = type;
  order.levels = std::vector<std::string>(matches, "satama");
  order.stock = {StockOrder{0, 5, 3}, StockOrder{1, 3, 2}};
  d.prepareWar(order);
  std::unique_ptr<NetWar> w = NetWar::pair();
  w->rollback = rollback;
  w->forcedelay = 1;
  w->everyhash = true;
  w->begin(g, false);
  // A slaughter with 3 s of its time left, so it ends within the test.
  if (type == MatchType::teurastus) g.war.starttick -= g.cfg.loppuaika - 3000;
  // Each pass is one frame's time: the second rider's word for a frame
  // arrives `lag` passes after it is given.
  struct Word {
    int64_t pass, frame;
    NetBits bits;
  };
  std::deque<Word> late;
  for (int64_t pass = 0; w->next() <= frames && w->phase() == NetWar::Phase::Playing && pass < 10 * frames; ++pass) {
    if (w->needlocal()) {
      const int64_t f = w->due();
      // Enter now and then, on to the next match from the result screen.
      const NetBits go = matches > 1 && f % 60 < 2 ? NetBits(1u << (netshared + static_cast<int>(Shared::Continue))) : 0;
      w->sendbits(mine(f) | go);
      late.push_back(Word{pass, f, theirs(f)});
    }
    while (!late.empty() && late.front().pass + lag <= pass) {
      w->inject(late.front().frame, late.front().bits);
      late.pop_front();
    }
    w->step(g, 0);
  }
  EXPECT_EQ(w->phase(), NetWar::Phase::Playing) << w->message();
  Played p{w->hashes, w->rollbacks, w->longest, w->stalls, g.app.screenmode};
  w->cancel(g, "");
  if (!keep.empty() && fs::is_directory("replays"))
    for (const auto& e : fs::directory_iterator("replays")) fs::copy(e.path(), keep / e.path().filename());
  return p;
}

TEST(RollbackWar, EveryFinalFrameIsTheLocksteps) {
  constexpr int64_t kFrames = 700;
  const Played lockstep = play(-1, 0, kFrames);
  ASSERT_GE(lockstep.hashes.size(), static_cast<size_t>(kFrames - 1));
  struct Case {
    int lag;
    const char* why;
  };
  for (const Case c : {Case{0, "no guess is ever needed"}, Case{3, "three frames on a guess"},
                       Case{9, "nearly the whole window on a guess"}}) {
    SCOPED_TRACE(c.why);
    const Played r = play(1, c.lag, kFrames);
    // The last frames may not be final yet when the war stops.
    ASSERT_GE(r.hashes.size(), lockstep.hashes.size() - c.lag - 1);
    for (size_t i = 0; i < r.hashes.size(); ++i) {
      ASSERT_EQ(r.hashes[i].first, lockstep.hashes[i].first);
      ASSERT_EQ(r.hashes[i].second, lockstep.hashes[i].second) << "frame " << r.hashes[i].first;
    }
    if (c.lag == 0) EXPECT_EQ(r.rollbacks, 0);
    else EXPECT_GT(r.rollbacks, 50);
    EXPECT_LE(r.longest, Rollback::kWindow);
  }
}

// The match ends on a frame run on a guess: the result picture replaces the
// ground, and going back brings the match's ground back.
TEST(RollbackWar, AMatchEndedOnAGuessIsTakenBackWhole) {
  constexpr int64_t kFrames = 500;
  const Played lockstep = play(-1, 0, kFrames, MatchType::teurastus);
  const Played r = play(1, 6, kFrames, MatchType::teurastus);
  ASSERT_GE(r.hashes.size(), lockstep.hashes.size() - 7);
  for (size_t i = 0; i < r.hashes.size(); ++i)
    ASSERT_EQ(r.hashes[i].second, lockstep.hashes[i].second) << "frame " << r.hashes[i].first;
  EXPECT_GT(r.rollbacks, 20);
  EXPECT_EQ(r.screen, ScreenMode::loppu);
}

// Recorded, the match ended on a guess and taken back over and over: the
// recording holds the frames as they were finally played, closed once the
// match's last frame was final, and plays back to its own hashes.
TEST(RollbackWar, AMatchPlayedOnGuessesIsRecordedAsFinallyPlayed) {
  TempDir keep("rollbackrec"), lockkeep("locksteprec");
  play(-1, 0, 500, MatchType::teurastus, 1, lockkeep.dir);
  const Played r = play(1, 6, 500, MatchType::teurastus, 1, keep.dir);
  EXPECT_GT(r.rollbacks, 20);
  ASSERT_EQ(r.screen, ScreenMode::loppu);
  std::vector<fs::path> files, lockfiles;
  for (const auto& e : fs::directory_iterator(keep.dir)) files.push_back(e.path());
  for (const auto& e : fs::directory_iterator(lockkeep.dir)) lockfiles.push_back(e.path());
  ASSERT_EQ(files.size(), 1u);
  ASSERT_EQ(lockfiles.size(), 1u);
  EXPECT_EQ(files[0].extension(), ".zrp");  // finished, not left as a temporary file
  // The same controls in the same frames: the lockstep's recording, byte for byte.
  EXPECT_TRUE(readBytes(files[0]) == readBytes(lockfiles[0]));
  Child verify(keep.dir, "verify", "--replay '" + files[0].string() + "' --verify");
  ASSERT_EQ(verify.wait(60s), 0) << readBytes(verify.out) << readBytes(verify.err);
  EXPECT_NE(readBytes(verify.out).find(" hashes the same"), std::string::npos) << readBytes(verify.out);
  EXPECT_EQ(readBytes(verify.out).find(" 0 hashes the same"), std::string::npos) << readBytes(verify.out);
}

// On from the result screen into the next match, whose new pictures the
// ring starts over on.
TEST(RollbackWar, TheNextMatchIsTakenBackOnItsOwnPictures) {
  constexpr int64_t kFrames = 700;
  const Played lockstep = play(-1, 0, kFrames, MatchType::teurastus, 2);
  ASSERT_EQ(lockstep.screen, ScreenMode::peli);
  const Played r = play(1, 5, kFrames, MatchType::teurastus, 2);
  ASSERT_GE(r.hashes.size(), lockstep.hashes.size() - 6);
  for (size_t i = 0; i < r.hashes.size(); ++i)
    ASSERT_EQ(r.hashes[i].second, lockstep.hashes[i].second) << "frame " << r.hashes[i].first;
  EXPECT_EQ(r.screen, ScreenMode::peli);
}

TEST(Rollback, AWrongGuessMarksTheFirstFrameToPlayAgain) {
  Rollback r(0, 1);
  for (int64_t f = 2; f <= 6; ++f) r.own(f, 1);
  EXPECT_TRUE(r.canrun(2));
  EXPECT_EQ(r.bits(2)[1], 0);  // nothing heard: nothing held
  r.peer(2, 0, 256);
  EXPECT_EQ(r.wrong(), -1);
  EXPECT_EQ(r.confirmed(), 2);
  EXPECT_EQ(r.bits(3)[1], 0);
  EXPECT_EQ(r.bits(4)[1], 0);
  EXPECT_EQ(r.bits(5)[1], 0);
  r.peer(5, 9, 256);  // out of order: frame 5 guessed wrong
  EXPECT_EQ(r.wrong(), 5);
  EXPECT_EQ(r.confirmed(), 2);
  r.peer(3, 0, 256);
  r.peer(4, 4, 256);  // an earlier wrong guess
  EXPECT_EQ(r.wrong(), 4);
  EXPECT_EQ(r.confirmed(), 5);
  r.mended();
  EXPECT_EQ(r.bits(6)[1], 9);  // held as last heard
  EXPECT_EQ(r.bits(6)[0], 1);
  EXPECT_FALSE(r.peer(5 + 257, 1, 256));  // beyond what the protocol allows
}

TEST(Rollback, FramesRunOnlyWithinTheWindow) {
  Rollback r(1, 2);
  for (int64_t f = 1; f <= 40; ++f) r.own(f, 0);
  EXPECT_TRUE(r.canrun(2 + Rollback::kWindow));
  EXPECT_FALSE(r.canrun(3 + Rollback::kWindow));
  r.peer(3, 0, 256);
  EXPECT_TRUE(r.canrun(3 + Rollback::kWindow));
  EXPECT_FALSE(r.canrun(41));  // this rider's controls not yet given
}

}  // namespace
