// Two machines of a rollback war in one test, each with a game of its own,
// over the loopback (through a relay that can cut the line): the states
// parting, and the line dropping as the war starts or while frames run on
// guesses.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/netwar.h"
#include "frontends/headless/headless.h"
#include "state/game.h"
#include "support/gamedir.h"
#include "support/udprelay.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using Hashes = std::vector<std::pair<int64_t, uint64_t>>;

NetBits bit(Control c) { return static_cast<NetBits>(1u << static_cast<int>(c)); }

// Each rider changes his controls every few frames, so the other machine's
// guesses are often wrong.
NetBits rider(int who, int64_t f) {
  NetBits b = f > 60 ? bit(Control::Throttle) : 0;
  if ((f / (who ? 7 : 11)) % 2) b |= bit(who ? Control::Left : Control::Right);
  if ((f / 5) % 3 == who) b |= bit(Control::Fire);
  return b;
}

struct Machine {
  explicit Machine(const HeadlessOptions& o) : d(o) { d.start(); }
  HeadlessDriver d;
  std::unique_ptr<NetWar> w;
  Game& g() { return d.game(); }
  bool playing() const { return w->phase() == NetWar::Phase::Playing; }
};

// A rollback war on satama: a host and a joiner, the joiner through a relay.
class RollbackLink : public testing::Test {
 protected:
  RollbackLink() : dir("rollbacklink"), in(dir.dir), host(HeadlessOptions{}), joiner(HeadlessOptions{}) {}

  // Connected, and the war begun on both; the relay holds each datagram
  // `delay` on its way.
  void begin(std::chrono::milliseconds delay = 2ms) {
    host.w = NetWar::host(0);
    relay = std::make_unique<UdpRelay>(host.w->session()->port(), 0.0, delay);
    joiner.w = NetWar::join("127.0.0.1", relay->port());
    for (Machine* m : {&host, &joiner}) {
      m->w->rollback = 1;
      m->w->everyhash = true;
    }
    const auto until = Clock::now() + 20s;
    while (!(host.playing() && joiner.playing()) && Clock::now() < until) {
      // A host at war already takes in and sends out without running a frame.
      if (host.playing()) host.w->settle(host.g(), 1);
      else host.w->poll(host.g(), 1);
      if (host.w->phase() == NetWar::Phase::Ready) {
        WarOrder order;
        order.levels = {"satama"};
        host.d.prepareWar(order);
        host.w->begin(host.g(), false);
      }
      joiner.w->poll(joiner.g(), 1);
    }
    ASSERT_TRUE(host.playing()) << host.w->message();
    ASSERT_TRUE(joiner.playing()) << joiner.w->message();
  }

  // Both machines on, each a frame when it can, until each has run
  // `frames` or its war is over (or `limit` has passed); `between` runs
  // after every pass.
  void play(int64_t frames, std::chrono::seconds limit, const std::function<void()>& between = [] {}) {
    const auto until = Clock::now() + limit;
    while (Clock::now() < until) {
      bool on = false;
      for (int who = 0; who < 2; ++who) {
        Machine& m = who ? joiner : host;
        if (!m.playing() || m.w->next() > frames) continue;
        on = true;
        while (m.w->needlocal()) m.w->sendbits(rider(who, m.w->due()));
        m.w->step(m.g(), 1);
      }
      between();
      if (!on) break;
    }
    // The last frames made final, as the headless driver does.
    for (const auto by = Clock::now() + 5s; Clock::now() < by;) {
      bool open = false;
      for (Machine* m : {&host, &joiner})
        if (m->playing() && !m->w->allfinal()) {
          m->w->settle(m->g(), 1);
          open = true;
        }
      if (!open) break;
    }
  }

  TempGameDir dir;
  InDirectory in;
  Machine host, joiner;
  std::unique_ptr<UdpRelay> relay;
};

// The joiner's state parts from the host's a hundred frames in (the test
// changes a number of his war the hash covers, over and over, so that no
// rollback takes it away): at the next compared hash the war ends on both
// machines, both naming that frame, back on the menus.
TEST_F(RollbackLink, StatesThatPartEndTheWarOnBothMachinesWithTheMessage) {
  begin();
  play(1200, 60s, [&] {
    if (joiner.playing() && joiner.w->next() > 100 && joiner.w->next() <= 200) joiner.g().war.menumessage = "eri";
  });
  for (Machine* m : {&host, &joiner}) {
    SCOPED_TRACE(m == &host ? "host" : "joiner");
    EXPECT_EQ(m->w->phase(), NetWar::Phase::Over);
    EXPECT_EQ(m->w->message(), "koneiden pelitilat erosivat ruudussa 120 - sota pysäytettiin");
    EXPECT_EQ(m->g().war.menumessage, m->w->message());
    EXPECT_EQ(m->g().app.screenmode, ScreenMode::menu);
    EXPECT_LT(m->w->next(), 200);  // ended there, not played on
  }
  // Both agreed up to the frame before.
  const Hashes& a = host.w->hashes;
  const Hashes& b = joiner.w->hashes;
  ASSERT_GE(a.size(), 100u);
  ASSERT_GE(b.size(), 100u);
  for (size_t i = 0; i < 99; ++i) ASSERT_EQ(a[i], b[i]) << "frame " << a[i].first;
}

struct Drop {
  const char* why;
  int64_t at;  // the joiner's frame the line goes dead at
};

class RollbackDrop : public RollbackLink, public testing::WithParamInterface<Drop> {};

// The line to the joiner dead for 5 s: both machines wait, the joiner makes
// a new link, and the war goes on to its end with every final frame alike
// on both machines.
TEST_P(RollbackDrop, TheWarGoesOnAfterTheLinkComesBackAndBothMachinesAgree) {
  constexpr int64_t kFrames = 700;
  // Mid-war the line is slower than the input delay, so frames always run on
  // guesses when it goes dead (on a busy machine a quick line may run on few).
  begin(GetParam().at > 0 ? 40ms : 2ms);
  Clock::time_point cutat{};
  bool cut = false, mended = false;
  bool onguess = false;
  play(kFrames, 90s, [&] {
    const bool guessing = !host.w->allfinal() || !joiner.w->allfinal();
    // Cut early enough that the war still has its way to go after the mend.
    if (!cut && joiner.w->next() > GetParam().at && joiner.w->next() < kFrames - 200 &&
        (GetParam().at == 0 || guessing)) {
      relay->cuttoclient(true);
      cut = true;
      cutat = Clock::now();
      onguess = guessing;
    }
    if (cut && !mended && Clock::now() - cutat > 5s) {
      relay->cuttoclient(false);
      mended = true;
    }
  });
  ASSERT_TRUE(cut);
  ASSERT_TRUE(mended);
  for (Machine* m : {&host, &joiner}) {
    SCOPED_TRACE(m == &host ? "host" : "joiner");
    EXPECT_EQ(m->w->phase(), NetWar::Phase::Playing) << m->w->message();
    EXPECT_EQ(m->w->next(), kFrames + 1);
    EXPECT_TRUE(m->w->allfinal());
    EXPECT_FALSE(m->w->dropped());
  }
  if (GetParam().at > 0) {
    EXPECT_TRUE(onguess);
  }
  const Hashes& a = host.w->hashes;
  const Hashes& b = joiner.w->hashes;
  EXPECT_EQ(a.size(), static_cast<size_t>(kFrames));
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) ASSERT_EQ(a[i], b[i]) << "frame " << a[i].first;
  EXPECT_GT(host.w->rollbacks + joiner.w->rollbacks, 0);
  for (Machine* m : {&host, &joiner}) m->w->cancel(m->g(), "");
}

INSTANTIATE_TEST_SUITE_P(Drops, RollbackDrop,
                         testing::Values(Drop{"as the war starts, before a frame of the other's is heard", 0},
                                         Drop{"while frames run on guesses", 300}),
                         [](const testing::TestParamInfo<Drop>& i) { return i.param.at == 0 ? "AtTheStart" : "MidRollback"; });

}  // namespace
