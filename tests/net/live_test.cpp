// The felt delay of a network war, measured headless: with --live a key
// acts as late as the war's input delay makes it, and without it at its own
// frame; the states written are those the screen shows at each frame.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <string>

#include "support/child.h"
#include "support/tempdir.h"

using namespace std::chrono_literals;

namespace {

constexpr int kPress = 150;  // past the start lock

// The first frame from kPress on at which player 0's bike moves, in a war
// of both riders in one run with input delay `delay`; -1 when it never does.
int firstmoving(const std::string& tag, int delay, bool live) {
  TempDir d(tag);
  writeBytes(d / "a.txt", std::to_string(kPress) + " key down up\n");
  writeBytes(d / "b.txt", "");
  std::string args = "--war deathmatch:satama --seed 5 --frames " + std::to_string(kPress + 10) + " --delay " +
                     std::to_string(delay) + " --script '" + (d / "a.txt").string() + "' --second-script '" +
                     (d / "b.txt").string() + "'";
  if (live) args += " --live";
  for (int f = kPress - 1; f <= kPress + 8; ++f)
    args += " --state " + std::to_string(f) + "='" + (d / (std::to_string(f) + ".json")).string() + "'";
  Child run(d.dir, "pair", args);
  EXPECT_EQ(run.wait(60s), 0) << readBytes(run.err);
  for (int f = kPress - 1; f <= kPress + 8; ++f) {
    const std::string text = readBytes(d / (std::to_string(f) + ".json"));
    if (text.empty()) {
      ADD_FAILURE() << "no state at frame " << f;
      return -1;
    }
    if (nlohmann::json::parse(text)["bikes"][0]["speed"].get<double>() > 1) return f;  // at rest it trembles under 1
  }
  return -1;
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

}  // namespace
