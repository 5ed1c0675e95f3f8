// The router's forwarding of the host's port: what the thread asks a router
// and when, what it leaves behind, and what the waiting screen says. The
// router here is a stand-in; tools/nettest/routerwar.sh asks a real one.
#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "draw/font.h"
#include "gfx/utf8.h"
#include "net/portmap.h"

using namespace std::chrono_literals;

namespace {

// What the stand-in router was asked, shared with the test after the
// PortMap (which owns the router) is gone.
struct Calls {
  std::mutex m;
  std::vector<std::string> log;
  void add(const std::string& s) {
    std::lock_guard<std::mutex> l(m);
    log.push_back(s);
  }
  std::vector<std::string> all() {
    std::lock_guard<std::mutex> l(m);
    return log;
  }
  int count(const std::string& s) {
    int n = 0;
    for (const std::string& c : all()) n += c == s;
    return n;
  }
};

struct FakeIgd : Igd {
  std::shared_ptr<Calls> calls;
  bool answers = true;
  std::string address = "100.200.7.1";
  std::deque<int> addcodes;  // what each add returns in turn; 0 after them
  std::chrono::milliseconds discovering{0};

  explicit FakeIgd(std::shared_ptr<Calls> c) : calls(std::move(c)) {}
  bool discover(int ms, std::string& why) override {
    calls->add("discover " + std::to_string(ms));
    std::this_thread::sleep_for(discovering);
    if (!answers) why = "nobody there";
    return answers;
  }
  std::string outside() override { return address; }
  int add(uint16_t port, uint32_t lease) override {
    calls->add("add " + std::to_string(port) + " " + std::to_string(lease));
    if (addcodes.empty()) return 0;
    const int c = addcodes.front();
    addcodes.pop_front();
    return c;
  }
  int remove(uint16_t port) override {
    calls->add("remove " + std::to_string(port));
    return 0;
  }
  std::string error(int code) override { return "refused " + std::to_string(code); }
};

PortMap::Status settled(const PortMap& m) {
  const auto until = std::chrono::steady_clock::now() + 5s;
  while (m.status().state == PortMap::State::Asking && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(1ms);
  return m.status();
}

}  // namespace

// Each answer of the router: the state it leaves, and that a forwarding is
// taken away exactly when one was made.
TEST(PortMap, TakesAwayOnlyTheForwardingItMade) {
  struct Case {
    const char* what;
    bool answers;
    std::deque<int> addcodes;
    PortMap::State state;
    std::vector<std::string> calls;  // the whole conversation, the PortMap gone
  } cases[] = {
      {"forwarded", true, {}, PortMap::State::Mapped, {"discover 2000", "add 27960 600", "remove 27960"}},
      {"a router without leases: a lasting forwarding, still taken away", true, {kUpnpPermanentOnly},
       PortMap::State::Mapped, {"discover 2000", "add 27960 600", "add 27960 0", "remove 27960"}},
      {"the port is another machine's: nothing to take away", true, {kUpnpConflict}, PortMap::State::Refused,
       {"discover 2000", "add 27960 600"}},
      {"no answer at all to the add", true, {-3}, PortMap::State::Refused, {"discover 2000", "add 27960 600"}},
      {"no router", false, {}, PortMap::State::NoRouter, {"discover 2000"}},
  };
  for (const Case& c : cases) {
    auto calls = std::make_shared<Calls>();
    {
      auto igd = std::make_unique<FakeIgd>(calls);
      igd->answers = c.answers;
      igd->addcodes = c.addcodes;
      PortMap m(27960, std::move(igd), PortMap::Timing{});
      const PortMap::Status s = settled(m);
      EXPECT_EQ(s.state, c.state) << c.what;
      EXPECT_EQ(s.port, 27960) << c.what;
      if (c.state == PortMap::State::Mapped) {
        EXPECT_EQ(s.outside, "100.200.7.1") << c.what;
      }
      if (c.state == PortMap::State::Refused || c.state == PortMap::State::NoRouter) {
        EXPECT_FALSE(s.why.empty()) << c.what;
      }
    }
    EXPECT_EQ(calls->all(), c.calls) << c.what;
  }
}

// A lease would end in the middle of a long war: it is renewed, and the
// renewals stop before the forwarding is taken away.
TEST(PortMap, RenewsTheLeaseUntilItGoes) {
  auto calls = std::make_shared<Calls>();
  {
    PortMap::Timing t;
    t.leaseseconds = 600;
    t.renewms = 10;
    PortMap m(4000, std::make_unique<FakeIgd>(calls), t);
    ASSERT_EQ(settled(m).state, PortMap::State::Mapped);
    std::this_thread::sleep_for(200ms);
  }
  const std::vector<std::string> all = calls->all();
  EXPECT_GE(calls->count("add 4000 600"), 4);
  ASSERT_FALSE(all.empty());
  EXPECT_EQ(all.back(), "remove 4000");
  EXPECT_EQ(calls->count("remove 4000"), 1);
}

// A lasting forwarding is not renewed.
TEST(PortMap, ALastingForwardingIsNotRenewed) {
  auto calls = std::make_shared<Calls>();
  {
    PortMap::Timing t;
    t.renewms = 10;
    auto igd = std::make_unique<FakeIgd>(calls);
    igd->addcodes = {kUpnpPermanentOnly};
    PortMap m(4000, std::move(igd), t);
    ASSERT_EQ(settled(m).state, PortMap::State::Mapped);
    std::this_thread::sleep_for(100ms);
  }
  EXPECT_EQ(calls->count("add 4000 0"), 1);
}

// The waiting screen asks for the status every frame while the router is
// still being looked for, and Esc may end the wait then: neither waits for
// the router, and the forwarding found too late is not made.
TEST(PortMap, AskingDoesNotHoldTheCallerAndGivingUpMeanwhileForwardsNothing) {
  auto calls = std::make_shared<Calls>();
  auto t0 = std::chrono::steady_clock::now();
  {
    auto igd = std::make_unique<FakeIgd>(calls);
    igd->discovering = 300ms;
    PortMap m(27960, std::move(igd), PortMap::Timing{});
    t0 = std::chrono::steady_clock::now();
    EXPECT_EQ(m.status().state, PortMap::State::Asking);
    EXPECT_EQ(portmaplines(m.status()), (std::vector<std::string>{"kysytään reitittimeltä porttia 27960"}));
  }
  EXPECT_LT(std::chrono::steady_clock::now() - t0, 150ms);
  std::this_thread::sleep_for(500ms);  // the router answers meanwhile
  EXPECT_EQ(calls->all(), (std::vector<std::string>{"discover 2000"}));
}

TEST(PortMap, ReservedAddressesAreThoseTheInternetDoesNotReach) {
  struct Case {
    const char* address;
    bool reserved;
  } cases[] = {
      {"10.1.2.3", true},       {"172.16.0.1", true},     {"172.31.255.255", true}, {"172.32.0.1", false},
      {"192.168.1.1", true},    {"100.64.0.1", true},     {"100.127.255.255", true}, {"100.128.0.1", false},
      {"100.200.7.1", false},   {"127.0.0.1", true},      {"169.254.1.1", true},    {"192.0.2.1", true},
      {"198.18.0.1", true},     {"198.19.255.255", true}, {"198.20.0.1", false},    {"198.51.100.7", true},
      {"203.0.113.5", true},    {"203.0.114.5", false},   {"224.0.0.1", true},      {"255.255.255.255", true},
      {"0.0.0.0", true},        {"", true},               {"not an address", true}, {"1.2.3", true},
  };
  for (const Case& c : cases) EXPECT_EQ(reservedaddress(c.address), c.reserved) << c.address;
}

// What the waiting screen and stdout say; every line is drawable by the
// font (a colon as two full stops, see kirjotacolons) and fits the waiting
// screen at 320 x 240 (50 characters from its left margin).
TEST(PortMap, LinesNameTheAddressToJoinOrWhatToDo) {
  using S = PortMap::State;
  struct Case {
    S state;
    const char* outside;
    bool reserved;
    std::vector<std::string> lines;
  } cases[] = {
      {S::Mapped, "100.200.7.1", false, {"liity: 100.200.7.1:27960"}},
      {S::Mapped, "10.0.0.5", true,
       {"liity: 10.0.0.5:27960", "toinen reititin välissä - osoite ei näy ulos"}},
      {S::Mapped, "", true, {"reititin avasi portin 27960 - osoite tuntematon"}},
      {S::NoRouter, "", false, {"reititin ei vastannut - avaa portti 27960 käsin"}},
      {S::Refused, "", false, {"reititin ei avannut porttia 27960 - avaa se käsin"}},
      {S::Asking, "", false, {"kysytään reitittimeltä porttia 27960"}},
  };
  for (const Case& c : cases) {
    PortMap::Status s;
    s.state = c.state;
    s.outside = c.outside;
    s.reserved = c.reserved;
    s.port = 27960;
    EXPECT_EQ(portmaplines(s), c.lines);
    for (std::string l : portmaplines(s)) {
      for (char& ch : l)
        if (ch == ':') ch = '.';
      EXPECT_TRUE(fontcan(l)) << l;
      EXPECT_LE(utf8Decode(l).size(), 50u) << l;
    }
  }
}

// A host started by a test or a window check asks no router: its discovery
// would go out of this machine's own network (the test beds of
// tools/nettest/ run in namespaces of their own, and routerwar.sh asks a
// router made for it). Every such host says --no-upnp.
TEST(PortMap, TestsStartTheirHostsWithoutAskingARouter) {
  namespace fs = std::filesystem;
  struct Where {
    const char* folder;
    const char* extension;
    const char* host;  // how a host is started there
  } wheres[] = {{"tests", ".cpp", "\"--host "}, {"tools/xcheck", ".sh", "--host"}};
  std::vector<std::string> asking;
  for (const Where& w : wheres)
    for (const auto& e : fs::recursive_directory_iterator(fs::path(ZARVO_SOURCE_DIR) / w.folder)) {
      if (e.path().extension() != w.extension || e.path().filename() == "portmap_test.cpp") continue;
      std::ifstream in(e.path());
      std::string line;
      for (int n = 1; std::getline(in, line); ++n)
        if (line.find(w.host) != std::string::npos && line.find("--no-upnp") == std::string::npos)
          asking.push_back(e.path().filename().string() + ":" + std::to_string(n));
    }
  EXPECT_TRUE(asking.empty()) << ::testing::PrintToString(asking);
}
