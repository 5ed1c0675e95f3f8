// The felt delay of a network war, measured headless: with --live a key
// acts as late as the war's input delay makes it, and without it at its own
// frame; the states written are those the screen shows at each frame.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <string>

#include "support/child.h"
#include "support/tempdir.h"
#include "support/udprelay.h"

using namespace std::chrono_literals;

namespace {

constexpr int kPress = 150;  // past the start lock

// The states of the frames round kPress, into `who`-FRAME.json.
std::string states(const TempDir& d, const std::string& who) {
  std::string args;
  for (int f = kPress - 1; f <= kPress + 8; ++f)
    args += " --state " + std::to_string(f) + "='" + (d / (who + std::to_string(f) + ".json")).string() + "'";
  return args;
}

// The first frame from kPress on at which player 0's bike moves in those
// states; -1 when it never does.
int firstmoving(const TempDir& d, const std::string& who) {
  for (int f = kPress - 1; f <= kPress + 8; ++f) {
    const std::string text = readBytes(d / (who + std::to_string(f) + ".json"));
    if (text.empty()) {
      ADD_FAILURE() << "no state at frame " << f;
      return -1;
    }
    if (nlohmann::json::parse(text)["bikes"][0]["speed"].get<double>() > 1) return f;  // at rest it trembles under 1
  }
  return -1;
}

// The same in a war of both riders in one run with input delay `delay`.
int firstmoving(const std::string& tag, int delay, bool live) {
  TempDir d(tag);
  writeBytes(d / "a.txt", std::to_string(kPress) + " key down up\n");
  writeBytes(d / "b.txt", "");
  std::string args = "--war deathmatch:satama --seed 5 --frames " + std::to_string(kPress + 10) + " --delay " +
                     std::to_string(delay) + " --script '" + (d / "a.txt").string() + "' --second-script '" +
                     (d / "b.txt").string() + "'" + states(d, "pair");
  if (live) args += " --live";
  Child run(d.dir, "pair", args);
  EXPECT_EQ(run.wait(60s), 0) << readBytes(run.err);
  return firstmoving(d, "pair");
}

TEST(LiveKeys, AKeyActsAsLateAsTheInputDelay) {
  const int ahead = firstmoving("live-ahead", 3, false);
  ASSERT_GE(ahead, kPress) << "the bike did not move";
  struct Case {
    int delay;
    const char* why;
  };
  for (const Case c : {Case{1, "the shortest delay"}, Case{3, "a delay of a 100 ms round trip"}}) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(firstmoving("live-" + std::to_string(c.delay), c.delay, true), ahead + c.delay);
  }
}

// Across a 100 ms round trip, with rollback the rider's key acts in the
// next frame on his own screen, as with an input delay of 1 at one keyboard.
TEST(LiveKeys, WithRollbackAKeyActsInTheNextFrameAcrossA100msRoundTrip) {
  const int ahead = firstmoving("live-near", 1, false);
  ASSERT_GE(ahead, kPress) << "the bike did not move";
  TempDir d("live-far");
  writeBytes(d / "a.txt", std::to_string(kPress) + " key down up\n");
  writeBytes(d / "b.txt", "");
  const std::string frames = " --frames " + std::to_string(kPress + 10) + " --rollback 1 --live --pace";
  Child host(d.dir, "host",
             "--host 0 --no-upnp --war deathmatch:satama --seed 5" + frames + " --script '" + (d / "a.txt").string() + "'" +
                 states(d, "host"));
  const uint16_t port = host.port();
  ASSERT_NE(port, 0) << readBytes(host.err);
  UdpRelay relay(port, 0, 50ms);
  Child joiner(d.dir, "joiner",
               "--join 127.0.0.1:" + std::to_string(relay.port()) + frames + " --script '" + (d / "b.txt").string() +
                   "'" + states(d, "joiner"));
  EXPECT_EQ(joiner.wait(60s), 0) << readBytes(joiner.err);
  EXPECT_EQ(host.wait(30s), 0) << readBytes(host.err);
  EXPECT_EQ(firstmoving(d, "host"), ahead + 1) << readBytes(host.out);
  // The joiner runs his frames in step with the host's: he hears of the key
  // half a round trip (3 frames) after the host's frame that sent it, and
  // shows it then, played again from its frame; never sooner, and on a busy
  // machine (a frame held or run late) within the whole round trip.
  const int shown = firstmoving(d, "joiner");
  EXPECT_GE(shown, ahead + 1) << readBytes(joiner.out);
  EXPECT_LE(shown, ahead + 1 + 6) << readBytes(joiner.out);
}

}  // namespace
