// Network wars: the lockstep's bookkeeping and messages, then whole wars
// between two zarvo-headless runs on the loopback, straight and through a
// lossy relay, a host that dies mid-match and a joiner of another version.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <functional>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "files/ini.h"
#include "files/settingtable.h"
#include "frontends/headless/headless.h"
#include "net/lockstep.h"
#include "net/protocol.h"
#include "net/session.h"
#include "net/wire.h"
#include "support/child.h"
#include "state/game.h"
#include "support/fresh.h"
#include "support/gamedir.h"
#include "support/tempdir.h"
#include "support/udprelay.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

TEST(Lockstep, AFrameWaitsForBothRidersAndTheFirstDelayFramesRunEmpty) {
  Lockstep l(1, 3);
  for (int f = 1; f <= 3; ++f) EXPECT_TRUE(l.ready(f)) << f;
  EXPECT_FALSE(l.ready(4));
  l.own(4, 0x11);
  EXPECT_FALSE(l.ready(4));
  l.peer(4, 0x22);
  l.peer(4, 0x33);  // a second word for the frame does not count
  ASSERT_TRUE(l.ready(4));
  const auto bits = l.take(4);
  EXPECT_EQ(bits[0], 0x22);  // player 0 is the other side here
  EXPECT_EQ(bits[1], 0x11);
  l.peer(4, 0x44);  // late for a frame already run
  EXPECT_FALSE(l.ready(4));
}

// A change of the delay holds from the frame it names (one named for a
// frame passed, from the next asked); the frames it skips going up carry
// the controls held, and the other side's controls count only up to the
// first missing frame.
TEST(Lockstep, TheDelayMovesAtItsFrameAndNoFrameGoesWithoutControls) {
  Lockstep l(0, 2);
  l.own(3, 0x1);
  l.schedule(5, 4);
  EXPECT_EQ(l.delay(4), 2);
  EXPECT_EQ(l.delay(5), 4);
  EXPECT_EQ(l.delay(6), 4);
  l.own(8, 0x2);  // frames 4 .. 8 at once, as a delay gone up asks
  EXPECT_EQ(l.sent(), 8);
  EXPECT_EQ(l.mine(3), 0x1);
  for (int64_t f = 4; f <= 8; ++f) EXPECT_EQ(l.mine(f), 0x2) << f;
  l.schedule(2, 3);  // a word that comes late holds from the next frame asked
  EXPECT_EQ(l.delay(9), 3);
  ASSERT_EQ(l.delays().size(), 2u);
  EXPECT_EQ(l.delays()[0], (std::pair<int64_t, int32_t>{5, 4}));
  EXPECT_EQ(l.delays()[1], (std::pair<int64_t, int32_t>{9, 3}));
  EXPECT_EQ(l.heard(), 2);  // the frames that run empty
  for (int64_t f : {3, 4, 6}) l.peer(f, static_cast<NetBits>(0x10 * f));
  EXPECT_EQ(l.heard(), 4);
  for (int64_t f = 1; f <= 4; ++f) {
    ASSERT_TRUE(l.ready(f)) << f;
    l.take(f);
  }
  EXPECT_FALSE(l.ready(5));
  ASSERT_EQ(l.log().size(), 4u);
  EXPECT_EQ(l.log()[2], (std::array<NetBits, 2>{0x1, 0x30}));
  EXPECT_EQ(l.log()[3], (std::array<NetBits, 2>{0x2, 0x40}));
  EXPECT_EQ(l.heard(), 4);
  l.peer(5, 0x50);
  EXPECT_EQ(l.heard(), 6);
}

TEST(Lockstep, TheFirstDifferingHashIsKept) {
  Lockstep l(0, 2);
  l.ownhash(60, 1);
  l.peerhash(60, 1);
  EXPECT_EQ(l.mismatch(), -1);
  l.peerhash(180, 5);
  l.ownhash(120, 2);
  l.peerhash(120, 3);
  l.ownhash(180, 6);
  EXPECT_EQ(l.mismatch(), 120);
}

// A peer's controls and hashes are kept only within the window ahead of the
// last frame run, so a flood of far-future ones is refused, not kept; hashes
// the other side never matches are forgotten.
TEST(Lockstep, ControlsAndHashesAreKeptOnlyWithinTheWindow) {
  Lockstep l(0, 4);
  EXPECT_TRUE(l.peer(kWindow, 1));
  EXPECT_FALSE(l.peer(kWindow + 1, 1));
  EXPECT_FALSE(l.peer(int64_t{1} << 40, 1));
  EXPECT_FALSE(l.peerhash(61, 1));  // not a hashed frame
  EXPECT_FALSE(l.peerhash(0, 1));
  EXPECT_FALSE(l.peerhash(kWindow + kHashEvery, 1));
  EXPECT_TRUE(l.peerhash(kHashEvery, 7));
  size_t most = 0;
  for (int64_t f = 1; f <= 20000; ++f) {
    l.own(f + 4, 0);
    EXPECT_TRUE(l.peer(f + 4, 0));
    EXPECT_TRUE(l.peer(f + 4, 0));  // again: the first counts
    ASSERT_TRUE(l.ready(f));
    l.take(f);
    if (f % kHashEvery == 0) l.ownhash(f, 7);  // the other side never sends its own
    most = std::max(most, l.kept());
  }
  // Two delays of controls and one window of hashes, not 20000 frames' worth.
  EXPECT_LE(most, static_cast<size_t>(4 * 4 + kWindow / kHashEvery));
  EXPECT_EQ(l.mismatch(), -1);
}

// The joiner keeps the host's values as its settings reader keeps its own:
// one outside names the field and refuses the war start (each once led to
// an overflow or a float-to-int conversion out of range, or to a match type
// the game has not).
TEST(NetProtocol, AWarStartWithAValueOutsideItsRangeIsRefusedNamingIt) {
  NetStart good;
  good.matchtype = MatchType::deathmatch;
  good.displaymode = "dm640x480x8";
  good.pricefactor.fill(1.0);
  good.levels = {{"kortteli", "x"}};
  good.order = {0};
  EXPECT_NO_THROW(decodestart(encodestart(good)));
  struct Case {
    const char* name;
    std::function<void(NetStart&)> breakit;
    const char* told;
  };
  const Case cases[] = {
      {"an emblem of 2^31-1", [](NetStart& s) { s.gangs[2].kuva = INT32_MAX; }, "jengi2 kuva 2147483647"},
      {"a trait of 2^31-1", [](NetStart& s) { s.gangs[0].kestoa = INT32_MAX; }, "jengi0 kestoa"},
      {"a rider's gang past the table", [](NetStart& s) { s.gang[1] = INT32_MAX; }, "jengi1 2147483647"},
      {"a price factor of inf", [](NetStart& s) { s.pricefactor[3] = HUGE_VAL; }, "price factor of item 3"},
      {"a price factor of NaN", [](NetStart& s) { s.pricefactor[0] = std::nan(""); }, "price factor of item 0"},
      {"a price factor of -1e308", [](NetStart& s) { s.pricefactor[12] = -1e308; }, "price factor of item 12"},
      {"a price factor of 2", [](NetStart& s) { s.pricefactor[1] = 2; }, "price factor of item 1"},
      {"a display mode of none", [](NetStart& s) { s.displaymode = "dm1x1x8"; }, "display mode"},
      {"a setting past its range", [](NetStart& s) { s.cfg.lataus = 9999; }, "lataus 9999"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NetStart s = good;
    c.breakit(s);
    try {
      decodestart(encodestart(s));
      ADD_FAILURE() << "read";
    } catch (const WireError& e) {
      EXPECT_NE(std::string(e.what()).find(c.told), std::string::npos) << e.what();
    }
  }
  // A match type the game has not, written by a host that lies.
  std::string bytes = encodestart(good);
  bytes.replace(bytes.find("deathmatch"), 10, "xxxxxxxxxx");
  try {
    decodestart(bytes);
    ADD_FAILURE() << "read";
  } catch (const WireError& e) {
    EXPECT_NE(std::string(e.what()).find("match type 'xxxxxxxxxx'"), std::string::npos) << e.what();
  }
}

// A rider's controls read back as sent; numbers no sender makes are
// refused by name.
TEST(NetProtocol, ControlsReadBackAndOnesNoSenderMakesAreRefused) {
  NetInputs good;
  good.ack = 7;
  good.first = 5;
  good.bits = {1, 0xFFFF, 0};
  good.delayfrom = 40;
  good.delay = 9;
  good.waited = 123;
  good.ran = 41;
  const NetInputs back = decodeinputs(encodeinputs(good));
  EXPECT_EQ(back.ack, 7);
  EXPECT_EQ(back.first, 5);
  EXPECT_EQ(back.bits, good.bits);
  EXPECT_EQ(back.delayfrom, 40);
  EXPECT_EQ(back.delay, 9);
  EXPECT_EQ(back.waited, 123u);
  EXPECT_EQ(back.ran, 41);
  NetInputs many = good;
  many.bits.assign(1000, 3);  // more than a message holds: the first 255 go
  EXPECT_EQ(decodeinputs(encodeinputs(many)).bits.size(), kMaxInputsSent);
  struct Case {
    const char* name;
    std::function<void(NetInputs&)> make;
    const char* told;
  };
  const Case cases[] = {
      {"frame 0", [](NetInputs& m) { m.first = 0; }, "controls from frame 0"},
      {"a negative acknowledgement", [](NetInputs& m) { m.ack = -1; }, "an acknowledgement of frame -1"},
      {"a delay past the most", [](NetInputs& m) { m.delay = kMaxDelay + 1; }, "an input delay of 121 frames"},
      {"a negative delay", [](NetInputs& m) { m.delay = -3; }, "an input delay of -3 frames"},
      {"a delay from before the war", [](NetInputs& m) { m.delayfrom = -1; }, "an input delay of 9 frames"},
      {"sent before the war began", [](NetInputs& m) { m.ran = -1; }, "controls sent at frame -1"},
  };
  for (const Case& c : cases) {
    NetInputs m = good;
    c.make(m);
    try {
      decodeinputs(encodeinputs(m));
      ADD_FAILURE() << c.name << ": read";
    } catch (const WireError& e) {
      EXPECT_NE(std::string(e.what()).find(c.told), std::string::npos) << c.name << ": " << e.what();
    }
  }
  const std::string cut = encodeinputs(good);
  EXPECT_THROW(decodeinputs(cut.substr(0, cut.size() - 1)), WireError);
  EXPECT_THROW(decoderesume(encoderesume(NetResume{1, -1, 0})), WireError);
  const NetResume r = decoderesume(encoderesume(NetResume{0xABCDEF, 30, 28}));
  EXPECT_EQ(r.warid, 0xABCDEFu);
  EXPECT_EQ(r.heard, 30);
  EXPECT_EQ(r.ran, 28);
}

TEST(NetProtocol, InputDelayFromTheRoundTrip) {
  struct Case {
    uint32_t rtt;
    int32_t delay;
  } cases[] = {{0, 2}, {1, 2}, {33, 2}, {34, 3}, {40, 3}, {100, 4}, {200, 7}, {100000, 120}};
  for (const Case& c : cases) EXPECT_EQ(choosedelay(c.rtt), c.delay) << c.rtt << " ms";
}

TEST(NetProtocol, AWarStartReadsBackAndACutOneIsRefused) {
  NetStart s;
  s.delay = 4;
  s.seed = 77;
  s.matchtype = MatchType::kilpa;
  s.displaymode = "dm320x240x8";
  s.gangs[3].nimi = "Öljyt";
  s.gang = {3, 1};
  s.pricefactor.fill(1.0);
  s.pricefactor[5] = 1.25;
  s.levels = {{"satama", "x"}, {"rengas", std::string(1000, 'y')}};
  s.order = {1, 0, 1};
  const std::string bytes = encodestart(s);
  const NetStart back = decodestart(bytes);
  EXPECT_EQ(back.delay, 4);
  EXPECT_EQ(back.seed, 77u);
  EXPECT_EQ(back.gangs[3].nimi, "Öljyt");
  EXPECT_EQ(back.pricefactor[5], 1.25);
  EXPECT_EQ(back.levels, s.levels);
  EXPECT_EQ(back.order, s.order);
  for (size_t cut : {size_t{1}, bytes.size() / 2, bytes.size() - 1})
    EXPECT_THROW(decodestart(bytes.substr(0, cut)), WireError) << cut;
  EXPECT_THROW(decodestart(bytes + "z"), WireError);
  s.order = {2};  // a battle on a level that was not sent
  EXPECT_THROW(decodestart(encodestart(s)), WireError);
}

// A line dead towards the joiner for 2.5 s: the host's message is resent and
// never acknowledged, but the joiner's messages still come, so the host does
// not take him for silent (ENet's own last-receive time, moved only by
// acknowledgements, would); the joiner, who hears nothing, does.
TEST(NetSession, SilenceIsTimeWithoutOneDatagramFromTheOtherSide) {
  using Clock = std::chrono::steady_clock;
  auto host = Session::listen(0);
  UdpRelay relay(host->port(), 0.0, 0ms);
  auto joiner = Session::join("127.0.0.1", relay.port());
  const auto pumpboth = [&] {
    host->pump(1);
    joiner->pump(1);
  };
  for (const auto until = Clock::now() + 10s; Clock::now() < until && !(host->connected() && joiner->connected());)
    pumpboth();
  ASSERT_TRUE(host->connected() && joiner->connected());
  relay.cuttoclient(true);
  host->send("held up");
  uint32_t hostsilent = 0;
  auto nextsend = Clock::now();
  for (const auto until = Clock::now() + 2500ms; Clock::now() < until;) {
    pumpboth();
    if (Clock::now() >= nextsend) {
      joiner->send("still here");
      nextsend += 50ms;
    }
    hostsilent = std::max(hostsilent, host->silentms());
  }
  EXPECT_LT(hostsilent, 1000u);
  EXPECT_GE(joiner->silentms(), 2000u);
}

// Each rider buys in the shop (with --shop; else rides at once), leaves it,
// then rides, turns and fires;
// the frames are the war's.
const char* const kHostScript =
    "20 key down up\n22 key up up\n30 key down ctrl\n32 key up ctrl\n40 key down down\n42 key up down\n"
    "50 key down ctrl\n52 key up ctrl\n120 key down up\n300 key down left\n330 key up left\n"
    "400 key down ctrl\n460 key up ctrl\n700 key down esc\n702 key up esc\n760 key down p\n762 key up p\n";
const char* const kJoinerScript =
    "25 key down ctrl\n27 key up ctrl\n130 key down up\n200 key down right\n240 key up right\n"
    "350 key down ctrl\n420 key up ctrl\n600 key down left\n640 key up left\n";
constexpr int kFrames = 1200;

struct War {
  const char* war;
};

std::string hashesof(const fs::path& p) { return readBytes(p); }

void scripts(TempDir& d) {
  writeBytes(d / "a.txt", kHostScript);
  writeBytes(d / "b.txt", kJoinerScript);
}

std::string common(TempDir& d, const std::string& who, const std::string& out = "") {
  const std::string o = out.empty() ? who : out;
  return "--frames " + std::to_string(kFrames) + " --script '" + (d / (who + ".txt")).string() + "' --hashes '" +
         (d / (o + ".hashes")).string() + "' --state " + std::to_string(kFrames) + "='" +
         (d / (o + ".json")).string() + "'";
}

// One run with both riders' scripts: the hashes the network war must give.
std::string reference(TempDir& d, const std::string& war) {
  Child pair(d.dir, "pair",
           "--war " + war + " --seed 5 --second-script '" + (d / "b.txt").string() + "' " + common(d, "a", "pair"));
  EXPECT_EQ(pair.wait(60s), 0) << readBytes(pair.err);
  return hashesof(d / "pair.hashes");
}

// A war's two machines on the loopback: the host, and its joiner straight
// to it or through a relay that drops a share of the datagrams and delays
// each way.
struct Line {
  double drop;
  std::chrono::milliseconds delay;
};
struct NetPair {
  std::optional<Child> host, joiner;
  std::unique_ptr<UdpRelay> relay;
};

// Starts both, with their own arguments; a host that names no port fails
// the test (ASSERT_NO_FATAL_FAILURE).
void startpair(NetPair& p, TempDir& d, const std::string& hostargs, const std::string& joinargs,
               std::optional<Line> line = std::nullopt) {
  p.host.emplace(d.dir, "host", "--host 0 --no-upnp " + hostargs);
  const uint16_t port = p.host->port();
  ASSERT_NE(port, 0) << readBytes(p.host->err);
  if (line) p.relay = std::make_unique<UdpRelay>(port, line->drop, line->delay);
  const uint16_t to = p.relay ? p.relay->port() : port;
  p.joiner.emplace(d.dir, "joiner", "--join 127.0.0.1:" + std::to_string(to) + " " + joinargs);
}

// Until the joiner says its war begins (a slow line or a busy machine takes
// longer to set up), it ends, or a minute has gone.
void waitforwar(Child& joiner) {
  const auto until = std::chrono::steady_clock::now() + 60s;
  while (readBytes(joiner.out).find("net: war: ") == std::string::npos && joiner.wait(0ms) == -1 &&
         std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(50ms);
}

// Each machine's recording of the war (one in its home's replays) plays
// back to the same hashes on its own: the whole match, its 20 seconds'
// hashes and every frame.
void eachreplayplaysback(TempDir& d) {
  for (const char* home : {"host-home", "joiner-home"}) {
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(d / home / "replays")) files.push_back(e.path());
    ASSERT_EQ(files.size(), 1u) << home;
    Child verify(d.dir, std::string("verify-") + home, "--replay '" + files[0].string() + "' --verify");
    EXPECT_EQ(verify.wait(60s), 0) << readBytes(verify.out) << readBytes(verify.err);
    EXPECT_NE(readBytes(verify.out).find(" hashes the same"), std::string::npos) << readBytes(verify.out);
    EXPECT_EQ(readBytes(verify.out).find(" 0 hashes the same"), std::string::npos) << readBytes(verify.out);
  }
}

// The war on two machines on the loopback gives the hashes of one run fed
// both scripts, on both.
void playsalike(TempDir& d, const std::string& war) {
  const std::string want = reference(d, war);
  ASSERT_EQ(std::count(want.begin(), want.end(), '\n'), kFrames / 60);
  NetPair p;
  ASSERT_NO_FATAL_FAILURE(
      startpair(p, d, "--war " + war + " --seed 5 " + common(d, "a"), "--seed 99 " + common(d, "b")));
  EXPECT_EQ(p.joiner->wait(60s), 0) << readBytes(p.joiner->err);
  EXPECT_EQ(p.host->wait(60s), 0) << readBytes(p.host->err);
  EXPECT_EQ(hashesof(d / "a.hashes"), want);
  EXPECT_EQ(hashesof(d / "b.hashes"), want);
  // The shop was left and the match played on both.
  for (const char* who : {"a.json", "b.json"}) {
    const std::string st = readBytes(d / who);
    EXPECT_TRUE(st.find("\"screenmode\": \"peli\"") != std::string::npos ||
                st.find("\"screenmode\":\"peli\"") != std::string::npos)
        << who << ": " << st.substr(0, 200);
  }
}

class NetWarRun : public testing::TestWithParam<War> {};

TEST_P(NetWarRun, TwoMachinesOnTheLoopbackMatchOneRunFedBothScripts) {
  TempDir d("net");
  scripts(d);
  playsalike(d, GetParam().war);
}

INSTANTIATE_TEST_SUITE_P(Wars, NetWarRun, testing::Values(War{"deathmatch:satama --shop"}, War{"kilpa:rengas"}),
                         [](const testing::TestParamInfo<War>& i) {
                           const std::string w = i.param.war;
                           return w.substr(0, w.find(':'));
                         });

TEST(NetWar, ThroughALossyRelayTheWarEndsTheSame) {
  TempDir d("netlossy");
  scripts(d);
  const std::string war = "deathmatch:satama";
  const std::string want = reference(d, war);
  NetPair p;
  ASSERT_NO_FATAL_FAILURE(
      startpair(p, d, "--war " + war + " --seed 5 " + common(d, "a"), common(d, "b"), Line{0.10, 40ms}));
  Child &host = *p.host, &joiner = *p.joiner;
  // About 25 s on an idle machine; a loaded one takes longer.
  EXPECT_EQ(joiner.wait(240s), 0) << readBytes(joiner.err);
  EXPECT_EQ(host.wait(30s), 0) << readBytes(host.err);
  EXPECT_GT(p.relay->dropped(), 0u);
  EXPECT_EQ(hashesof(d / "a.hashes"), want);
  EXPECT_EQ(hashesof(d / "b.hashes"), want);
  std::printf("host: %sjoiner: %s", readBytes(host.out).c_str(), readBytes(joiner.out).c_str());
}

// The line to the joiner dead for 8 s in the middle of a war played at its
// pace: both wait, the joiner makes a new link, and the war goes on from
// where it stopped, every rider's control kept: the same war as one run.
TEST(NetWar, AfterALinkDeadForEightSecondsTheWarGoesOnAsOneRun) {
  TempDir d("netresume");
  scripts(d);
  const std::string war = "deathmatch:satama";
  const std::string want = reference(d, war);
  NetPair p;
  ASSERT_NO_FATAL_FAILURE(startpair(p, d, "--pace --war " + war + " --seed 5 " + common(d, "a"),
                                    "--pace " + common(d, "b"), Line{0.0, 5ms}));
  Child &host = *p.host, &joiner = *p.joiner;
  waitforwar(joiner);
  std::this_thread::sleep_for(5s);  // some 300 frames in
  ASSERT_EQ(joiner.wait(0ms), -1) << readBytes(joiner.err);
  p.relay->cuttoclient(true);
  std::this_thread::sleep_for(8s);
  p.relay->cuttoclient(false);
  EXPECT_EQ(joiner.wait(60s), 0) << readBytes(joiner.err);
  EXPECT_EQ(host.wait(30s), 0) << readBytes(host.err);
  for (const Child* c : {&host, &joiner}) {
    EXPECT_NE(readBytes(c->out).find("net: yhteys katkesi - odotetaan 2"), std::string::npos) << readBytes(c->out);
    EXPECT_NE(readBytes(c->out).find("net: frames 1200 "), std::string::npos) << readBytes(c->out);
    EXPECT_NE(readBytes(c->err).find("yhteys palasi"), std::string::npos) << readBytes(c->err);
  }
  EXPECT_EQ(hashesof(d / "a.hashes"), want);
  EXPECT_EQ(hashesof(d / "b.hashes"), want);
}

// Both machines record the war's match with --record; each replay plays
// back to the same hashes on its own, every one of them.
TEST(NetWar, BothMachinesRecordTheWarAndEachReplayPlaysBackAlike) {
  TempDir d("netrecord");
  scripts(d);
  NetPair p;
  ASSERT_NO_FATAL_FAILURE(
      startpair(p, d, "--war deathmatch:satama --record --seed 5 " + common(d, "a"), "--record " + common(d, "b")));
  ASSERT_EQ(p.joiner->wait(60s), 0) << readBytes(p.joiner->err);
  ASSERT_EQ(p.host->wait(60s), 0) << readBytes(p.host->err);
  eachreplayplaysback(d);
}

// With rollback across a 100 ms round trip, frames played on wrong guesses
// are played again; each machine's recording keeps only the final ones, and
// plays back to the same hashes as the war itself gave.
TEST(NetWar, BothMachinesRecordARollbackWarAndEachReplayPlaysBackAlike) {
  TempDir d("netrecordrb");
  scripts(d);
  NetPair p;
  ASSERT_NO_FATAL_FAILURE(startpair(p, d, "--rollback 1 --war deathmatch:satama --record --seed 5 " + common(d, "a"),
                                    "--rollback 1 --record " + common(d, "b"), Line{0.0, 50ms}));
  Child &host = *p.host, &joiner = *p.joiner;
  ASSERT_EQ(joiner.wait(120s), 0) << readBytes(joiner.err);
  ASSERT_EQ(host.wait(60s), 0) << readBytes(host.err);
  // Frames were played again on at least one machine.
  const std::string said = readBytes(host.out) + readBytes(joiner.out);
  long long rollbacks = 0;
  for (size_t at = said.find("net: rollbacks "); at != std::string::npos; at = said.find("net: rollbacks ", at + 1))
    rollbacks += std::stoll(said.substr(at + 15));
  EXPECT_GT(rollbacks, 0) << said;
  const std::string want = hashesof(d / "a.hashes");
  EXPECT_EQ(hashesof(d / "b.hashes"), want);
  eachreplayplaysback(d);
}

namespace {

// The host killed mid-match, straight or through a relay that delays each
// way by `delay`: within 10 s the joiner's war waits for it, counting down
// from 30 s of silence, and then it is back on the menus, saying the link
// was lost.
void killhost(const std::string& tag, std::chrono::milliseconds delay) {
  TempDir d(tag);
  scripts(d);
  NetPair p;
  ASSERT_NO_FATAL_FAILURE(
      startpair(p, d, "--war deathmatch:satama --frames 100000000 --script '" + (d / "a.txt").string() + "'",
                "--frames 100000000", delay.count() > 0 ? std::optional<Line>(Line{0.0, delay}) : std::nullopt));
  Child &host = *p.host, &joiner = *p.joiner;
  // Into the war, then a little way into the match.
  waitforwar(joiner);
  ASSERT_NE(readBytes(joiner.out).find("net: war: "), std::string::npos) << readBytes(joiner.err);
  std::this_thread::sleep_for(500ms + 2 * delay);
  ASSERT_EQ(joiner.wait(0ms), -1) << readBytes(joiner.err);
  host.killnow();
  const auto killed = std::chrono::steady_clock::now();
  while (readBytes(joiner.out).find("net: yhteys katkesi - odotetaan 2") == std::string::npos &&
         std::chrono::steady_clock::now() - killed < 10s)
    std::this_thread::sleep_for(50ms);
  EXPECT_NE(readBytes(joiner.out).find("net: yhteys katkesi - odotetaan 2"), std::string::npos) << readBytes(joiner.out);
  EXPECT_EQ(joiner.wait(40s), 0) << readBytes(joiner.err);
  const auto waited = std::chrono::steady_clock::now() - killed;
  EXPECT_GT(waited, 25s);
  EXPECT_LT(waited, 36s);
  EXPECT_NE(readBytes(joiner.out).find("odotetaan 1 s"), std::string::npos) << readBytes(joiner.out);
  EXPECT_NE(readBytes(joiner.err).find("yhteys toiseen koneeseen katkesi"), std::string::npos) << readBytes(joiner.err);
  EXPECT_NE(readBytes(joiner.out).find("screen menu"), std::string::npos) << readBytes(joiner.out);
}

}  // namespace

TEST(NetWar, AKilledHostSendsTheJoinerBackToTheMenusWithAMessage) { killhost("netkill", 0ms); }

// 150 ms each way: round trips of 300 ms, on which ENet alone would wait
// many seconds more.
TEST(NetWar, AKilledHostSendsTheJoinerBackAfterItsWaitOnASlowLine) { killhost("netkillslow", 150ms); }

TEST(NetWar, AJoinerOfAnotherVersionIsRefusedNamingBoth) {
  TempDir d("netversion");
  NetPair p;
  ASSERT_NO_FATAL_FAILURE(
      startpair(p, d, "--war deathmatch:satama --frames 100 --net-wait 20000", "--net-version 0.0.1-muu"));
  Child &host = *p.host, &joiner = *p.joiner;
  EXPECT_EQ(joiner.wait(20s), 1) << readBytes(joiner.err);
  const std::string err = readBytes(joiner.err);
  EXPECT_NE(err.find("versiot eivät sovi yhteen"), std::string::npos) << err;
  EXPECT_NE(err.find(std::string("isäntä ") + ZARVO_VERSION), std::string::npos) << err;
  EXPECT_NE(err.find("liittyjä 0.0.1-muu"), std::string::npos) << err;
  host.killnow();
}

}  // namespace

namespace {

// The line a network war's run prints as the war begins.
std::string warline(const fs::path& out) {
  const std::string o = readBytes(out);
  const size_t at = o.find("net: war: ");
  if (at == std::string::npos) return "";
  return o.substr(at + 10, o.find('\n', at) - at - 10);
}

}  // namespace

// The last level of the list is a level like the others to a network war.
TEST(NetWar, AWarOnTheLastLevelOfTheListPlays) {
  std::string last;
  {
    TempGameDir game("net-lastlevel");
    InDirectory in(game.dir);
    HeadlessDriver d;
    d.start();
    last = d.game().lvl.levelnames[d.game().lvl.lastlevel];
    d.finish();
  }
  ASSERT_FALSE(last.empty());
  TempDir d("netlast");
  scripts(d);
  playsalike(d, "deathmatch:" + last);
}

// Host and joiner with settings files that differ from each other in every
// setting a war sends, the display mode, the riders' gangs and the gangs'
// names: both machines play with the host's (the hashes of one run with the
// host's file), and the joiner's own file is as it was after the war.
TEST(NetWar, BothMachinesPlayWithTheHostsSettingsAndTheJoinersOwnComeBack) {
  TempDir d("netsettings");
  scripts(d);
  // k 1: the host's, 2: the joiner's.
  const auto settingsof = [](Game& g, int k) {
    const Settings def;
    for (const SettingRow& r : settingrows()) {
      if (!r.travels) continue;
      if (r.flag) g.cfg.*r.flag = k == 1 ? !(def.*r.flag) : def.*r.flag;
      if (r.number) g.cfg.*r.number = r.lo + (r.hi - r.lo) * k / 5 + 1;
    }
    g.cfg.tarkkuus = k == 1 ? "dm640x480x8" : "dm320x240x8";
    g.bikes[0].gang = 2 * k;
    g.bikes[1].gang = 2 * k + 1;
    for (size_t j = 0; j < g.gangs.size(); ++j) g.gangs[j].nimi = (k == 1 ? "isanta" : "liittyja") + std::to_string(j);
  };
  FreshGame host, joiner;
  settingsof(host.g, 1);
  settingsof(joiner.g, 2);
  for (const SettingRow& r : settingrows()) {
    if (!r.travels || !r.number) continue;
    ASSERT_NE(host.g.cfg.*r.number, joiner.g.cfg.*r.number) << r.key;
    ASSERT_NE(host.g.cfg.*r.number, Settings{}.*r.number) << r.key;
  }
  for (const char* home : {"host-home", "pair-home", "joiner-home"}) fs::create_directories(d / home);
  writeini(host.g, d / "host-home" / "zarvo.INI");
  writeini(host.g, d / "pair-home" / "zarvo.INI");
  writeini(joiner.g, d / "joiner-home" / "zarvo.INI");
  const std::string joinerini = readBytes(d / "joiner-home" / "zarvo.INI");

  playsalike(d, "deathmatch:satama --shop");

  // Every field the war sends, as the host's file has it, on both machines.
  const std::string h = warline(d / "host.out"), j = warline(d / "joiner.out");
  EXPECT_EQ(j, h);
  std::vector<std::string> want = {"displaymode=dm640x480x8", "jengi0=isanta2", "jengi1=isanta3"};
  for (const SettingRow& r : settingrows()) {
    if (!r.travels) continue;
    if (r.flag) want.push_back(std::string(r.key) + "=" + (host.g.cfg.*r.flag ? "1" : "0"));
    if (r.number) want.push_back(std::string(r.key) + "=" + std::to_string(host.g.cfg.*r.number));
  }
  for (const std::string& w : want) {
    EXPECT_NE((" " + h + " ").find(" " + w + " "), std::string::npos) << w << " in the host's: " << h;
    EXPECT_NE((" " + j + " ").find(" " + w + " "), std::string::npos) << w << " in the joiner's: " << j;
  }
  // The joiner's own settings back in his file.
  EXPECT_EQ(readBytes(d / "joiner-home" / "zarvo.INI"), joinerini);
}
