// A hostile other side (tools/hostilepeer) against zarvo-headless on the
// loopback: each breaks the protocol in its own way, and the game neither
// crashes, freezes nor grows; a host that dropped a joiner plays the next
// joiner's war.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "support/child.h"
#include "support/tempdir.h"

using namespace std::chrono_literals;

namespace {

constexpr int kFrames = 300;

// The host's memory is measured in a plain build only: AddressSanitizer's
// own shadow and quarantine hide it.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kMemoryMeasured = false;
#else
constexpr bool kMemoryMeasured = true;
#endif

Child hostile(TempDir& d, const std::string& args, const std::string& name = "hostile") {
  return Child::command(d.dir, name, std::string("'") + ZARVO_HOSTILE_EXE + "' " + args);
}

std::string where(uint16_t port) { return "127.0.0.1:" + std::to_string(port); }

// Seconds a flood lasts: a few in the suite, longer by ZARVO_FLOOD_SECONDS.
int floodseconds() {
  const char* s = std::getenv("ZARVO_FLOOD_SECONDS");
  return s ? std::atoi(s) : 6;
}

struct Joiner {
  const char* mode;
  const char* dropped;  // what the host says of it on stderr
  int seconds;
};

class HostileJoiner : public testing::TestWithParam<Joiner> {};

// The hostile joiner comes first; the host drops it (or it leaves), and the
// honest joiner after it plays the whole war with the host; the host stays
// small meanwhile.
TEST_P(HostileJoiner, TheHostDropsItAndPlaysTheNextJoinersWar) {
  const Joiner& j = GetParam();
  TempDir d("hostile");
  Child host(d.dir, "host", "--host 0 --no-upnp --war deathmatch:satama --seed 5 --frames " + std::to_string(kFrames) +
                                " --net-wait 600000");
  const uint16_t port = host.port();
  ASSERT_NE(port, 0) << readBytes(host.err);
  const int seconds = std::string(j.mode) == "flood" ? floodseconds() : j.seconds;
  Child bad = hostile(d, "join " + where(port) + " " + j.mode + " " + std::to_string(seconds));
  EXPECT_EQ(bad.wait(std::chrono::seconds(seconds + 30)), 0) << readBytes(bad.err);
  const long peak = host.peakkb();
  ASSERT_EQ(host.wait(0ms), -1) << "the host ended: " << readBytes(host.err);
  Child joiner(d.dir, "joiner", "--join " + where(port) + " --frames " + std::to_string(kFrames));
  EXPECT_EQ(joiner.wait(60s), 0) << readBytes(joiner.err);
  EXPECT_EQ(host.wait(60s), 0) << readBytes(host.err);
  const std::string frames = "net: frames " + std::to_string(kFrames) + " ";
  EXPECT_NE(readBytes(host.out).find(frames), std::string::npos) << readBytes(host.out) << readBytes(host.err);
  EXPECT_NE(readBytes(joiner.out).find(frames), std::string::npos) << readBytes(joiner.out);
  EXPECT_NE(readBytes(host.err).find(j.dropped), std::string::npos) << readBytes(host.err);
  if (kMemoryMeasured) {
    EXPECT_LT(peak, 100 * 1024) << "kB";
  }
  std::printf("%s: host peak %ld kB while the hostile joiner ran; %s", j.mode, peak, readBytes(bad.out).c_str());
}

INSTANTIATE_TEST_SUITE_P(
    Modes, HostileJoiner,
    testing::Values(
        // Pongs stamped 0: once the host took its clock's age for the round
        // trip and waited half the machine's uptime before frame 1.
        Joiner{"pong0", "an answer to a ping that was not sent", 3},
        // Inputs for far-future frames before the war: once all kept.
        Joiner{"flood", "an input now", 6},
        // A message that does not read: once it ended the hosting.
        Joiner{"garbage", "liittyjä pudotettiin", 3},
        // Joiners that connect and leave: once the host never cleared their
        // leaving and welcomed the next joiner into no war.
        Joiner{"leave", "", 3},
        // Random datagrams at the port.
        Joiner{"datagrams", "", 3}),
    [](const testing::TestParamInfo<Joiner>& i) { return std::string(i.param.mode); });

// A joiner that floods far-future inputs once the war is on ends it on the
// host with a message naming the frame, at once.
TEST(HostilePeer, FarFutureInputsInTheWarEndItWithAMessage) {
  TempDir d("hostile-war");
  Child host(d.dir, "host", "--host 0 --no-upnp --war deathmatch:satama --seed 5 --frames 100000000 --net-wait 20000");
  const uint16_t port = host.port();
  ASSERT_NE(port, 0) << readBytes(host.err);
  Child bad = hostile(d, "join " + where(port) + " warflood 20");
  EXPECT_EQ(host.wait(20s), 0) << readBytes(host.err);
  EXPECT_NE(readBytes(host.out).find("over: toinen kone lähetti viallisen viestin - an input for frame 1000000000"),
            std::string::npos)
      << readBytes(host.out) << readBytes(host.err);
}

// A hostile host: far-future inputs end the joiner's war with a message; a
// refusal of 4 KB reaches the joiner's menus cut short.
TEST(HostilePeer, AJoinerEndsAHostilesWarWithAMessageAndCutsItsRefusal) {
  TempDir d("hostile-host");
  const std::string level = std::string(ZARVO_GAME_DIR) + "/kentät/kortteli.sce";
  {
    Child bad = hostile(d, "host 0 flood 20 '" + level + "'");
    const uint16_t port = bad.port();
    ASSERT_NE(port, 0) << readBytes(bad.err);
    Child joiner(d.dir, "joiner", "--join " + where(port) + " --frames 100000000");
    EXPECT_NE(joiner.wait(20s), -1);
    EXPECT_NE(readBytes(joiner.err).find("verkkosota: toinen kone lähetti viallisen viestin - an input for frame"),
              std::string::npos)
        << readBytes(joiner.out) << readBytes(joiner.err);
  }
  Child bad = hostile(d, "host 0 refuse 20", "refusing");
  const uint16_t port = bad.port();
  ASSERT_NE(port, 0) << readBytes(bad.err);
  Child joiner(d.dir, "joiner2", "--join " + where(port) + " --frames 100");
  EXPECT_EQ(joiner.wait(20s), 1) << readBytes(joiner.err);
  const std::string err = readBytes(joiner.err);
  EXPECT_NE(err.find("refused: " + std::string(100, 'x') + "\n"), std::string::npos) << err;
}

}  // namespace
