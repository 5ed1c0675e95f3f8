// A hostile other side for network tests on this machine: it speaks the
// game's messages over ENet but breaks the rules on purpose, to show that
// the game neither crashes, freezes nor grows without bound.
//
//   zarvo-hostilepeer join HOST:PORT MODE SECONDS
//     pong0      says hello, answers every ping with a pong stamped 0
//     flood      says hello and at once sends inputs for far-future frames
//                as fast as it can; joins again whenever it is dropped
//     warflood   says hello, answers pings and, once the war starts, sends
//                inputs for far-future frames as fast as it can
//     garbage    says hello, then sends a message that does not read
//     leave      connects and leaves at once, again and again
//     datagrams  sends random UDP datagrams to the port
//   zarvo-hostilepeer host PORT MODE SECONDS [LEVELFILE]
//     flood      welcomes the joiner, starts a war on LEVELFILE, then sends
//                inputs for far-future frames as fast as it can
//     stall      welcomes the joiner, starts a war on LEVELFILE and then
//                sends nothing (its link stays up)
//     refuse     refuses the joiner with a text of 4 KB
//   zarvo-hostilepeer seeds DIR LEVELFILE
//     writes message series for the network fuzz target (fuzz_netwar): a
//     war start on LEVELFILE, then inputs and hashes
//
// It prints what it did (messages sent, connections) and exits after
// SECONDS.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "net/protocol.h"
#include "net/session.h"
#include "net/wire.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Counts {
  uint64_t sent = 0, links = 0, drops = 0;
};

bool over(Clock::time_point until) { return Clock::now() >= until; }

// Far-future inputs, a batch at a time, with ENet given time to send them.
void floodinputs(Session& s, uint64_t& next, Counts& c) {
  for (int i = 0; i < 200 && s.connected(); ++i, ++c.sent) {
    NetInputs m;
    m.first = static_cast<int64_t>(next);
    m.bits.assign(kMaxInputsSent, 0xFFFF);
    next += kMaxInputsSent;
    s.send(encodeinputs(m), i % 2 == 0);
  }
  s.pump(1);
}

int join(const std::string& at, const std::string& mode, Clock::time_point until) {
  std::string host;
  uint16_t port = 0;
  splithostport(at, host, port);
  Counts c;
  if (mode == "datagrams") {
    const int sock = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(port);
    inet_pton(AF_INET, host == "localhost" ? "127.0.0.1" : host.c_str(), &to.sin_addr);
    std::mt19937 rng(7);
    char buf[1500];
    while (!over(until)) {
      const size_t n = rng() % sizeof buf;
      for (size_t i = 0; i < n; ++i) buf[i] = static_cast<char>(rng());
      sendto(sock, buf, n, 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
      ++c.sent;
      if (c.sent % 100 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    close(sock);
    std::printf("hostile: %llu datagrams\n", static_cast<unsigned long long>(c.sent));
    return 0;
  }
  uint64_t far = 1000000000;
  while (!over(until)) {
    auto s = Session::join(host, port);
    const auto connectby = Clock::now() + std::chrono::seconds(5);
    while (!s->connected() && !s->gone() && Clock::now() < connectby && !over(until)) s->pump(5);
    if (!s->connected()) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      continue;
    }
    ++c.links;
    if (mode == "leave") {
      s->close(100);
      continue;
    }
    s->send(encodehello(netversion()));
    bool started = false;
    while (s->connected() && !over(until)) {
      s->pump(1);
      while (!s->inbox.empty()) {
        const std::string m = std::move(s->inbox.front());
        s->inbox.pop_front();
        WireReader r(m);
        if (r.kind() == msg::ping) {
          const uint64_t stamp = r.u64();
          s->send(WireWriter(msg::pong).u64(mode == "pong0" ? 0 : stamp).bytes());
          ++c.sent;
        } else if (r.kind() == msg::start) {
          started = true;
        }
      }
      if (mode == "garbage") {
        s->send(std::string("I\x01\x02", 3));  // an input cut short
        ++c.sent;
        s->pump(50);
      }
      if (mode == "flood" || (mode == "warflood" && started)) floodinputs(*s, far, c);
    }
    if (!s->connected()) ++c.drops;
  }
  std::printf("hostile: %llu messages, %llu connections, dropped %llu times\n", static_cast<unsigned long long>(c.sent),
              static_cast<unsigned long long>(c.links), static_cast<unsigned long long>(c.drops));
  return 0;
}

// A war start as a host sends it, on the level in `levelfile`.
NetStart warstart(const std::string& levelfile, bool shop) {
  NetStart st;
  st.matchtype = MatchType::deathmatch;
  st.displaymode = "dm640x480x8";
  st.cfg.kierroksia = 3;
  st.pricefactor.fill(1.0);
  st.shop = shop;
  std::ifstream in(levelfile, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  st.levels = {{"kortteli", text.str()}};
  st.order = {0};
  return st;
}

int seeds(const std::string& dir, const std::string& levelfile) {
  const auto series = [](const std::vector<std::string>& messages) {
    std::string out;
    for (const std::string& m : messages) {
      out += static_cast<char>(m.size() & 0xFF);
      out += static_cast<char>(m.size() >> 8);
      out += m;
    }
    return out;
  };
  for (const bool shop : {false, true}) {
    std::vector<std::string> m = {encodestart(warstart(levelfile, shop))};
    if (m[0].size() > 0xFFFF) throw std::runtime_error(levelfile + " is too long for a seed");
    NetInputs in;
    in.first = 3;
    for (int f = 3; f <= 12; ++f) in.bits.push_back(static_cast<NetBits>(f * 37));
    m.push_back(encodeinputs(in));
    m.push_back(encodehash(60, 12345));
    m.push_back(encodetext(msg::bye, "loppu"));
    std::ofstream(dir + (shop ? "/shop" : "/war"), std::ios::binary) << series(m);
  }
  return 0;
}

int hostwar(uint16_t port, const std::string& mode, Clock::time_point until, const std::string& levelfile) {
  auto s = Session::listen(port);
  std::printf("listening on port %u\n", static_cast<unsigned>(s->port()));
  std::fflush(stdout);
  Counts c;
  uint64_t far = 1000000000;
  bool started = false;
  while (!over(until)) {
    s->pump(1);
    while (!s->inbox.empty()) {
      const std::string m = std::move(s->inbox.front());
      s->inbox.pop_front();
      if (WireReader(m).kind() != msg::hello) continue;
      if (mode == "refuse") {
        s->send(encodetext(msg::refuse, std::string(4096, 'x')));
        s->close(500);
        continue;
      }
      s->send(encodetext(msg::welcome, netversion()));
      s->send(encodestart(warstart(levelfile, false)));
      started = true;
    }
    if (mode == "flood" && started && s->connected()) floodinputs(*s, far, c);
  }
  std::printf("hostile: %llu messages\n", static_cast<unsigned long long>(c.sent));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == "seeds") return seeds(argv[2], argv[3]);
  if (argc < 5) {
    std::fprintf(stderr, "usage: zarvo-hostilepeer join HOST:PORT MODE SECONDS | host PORT MODE SECONDS [LEVELFILE]\n");
    return 2;
  }
  const std::string role = argv[1], mode = argv[3];
  const auto until = Clock::now() + std::chrono::seconds(std::stoi(argv[4]));
  try {
    if (role == "join") return join(argv[2], mode, until);
    return hostwar(static_cast<uint16_t>(std::stoi(argv[2])), mode, until, argc > 5 ? argv[5] : "");
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zarvo-hostilepeer: %s\n", e.what());
    return 1;
  }
}
