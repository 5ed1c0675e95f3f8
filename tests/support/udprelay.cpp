#include "support/udprelay.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <deque>
#include <random>
#include <stdexcept>
#include <string>

namespace {

// Port 0 lets the system choose a free port, which portof() then reads back.
int loopsocket(uint16_t port) {
  const int s = socket(AF_INET, SOCK_DGRAM, 0);
  if (s < 0) throw std::runtime_error("relay: no socket");
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = htons(port);
  if (bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) throw std::runtime_error("relay: cannot bind");
  return s;
}

uint16_t portof(int s) {
  sockaddr_in a{};
  socklen_t n = sizeof a;
  getsockname(s, reinterpret_cast<sockaddr*>(&a), &n);
  return ntohs(a.sin_port);
}

struct Held {
  std::chrono::steady_clock::time_point due;
  bool up;  // towards the target
  std::string bytes;
};

}  // namespace

UdpRelay::UdpRelay(uint16_t target, double drop, std::chrono::milliseconds delay, std::chrono::seconds lifetime)
    : target_(target), drop_(drop), delay_(delay), until_(std::chrono::steady_clock::now() + lifetime) {
  sock_ = loopsocket(0);
  up_ = loopsocket(0);
  port_ = portof(sock_);
  // Started last, since run() uses the sockets at once.
  thread_ = std::thread([this] { run(); });
}

UdpRelay::~UdpRelay() {
  stop_ = true;
  thread_.join();
  close(sock_);
  close(up_);
}

void UdpRelay::run() {
  std::mt19937 rng(12345);
  std::uniform_real_distribution<double> u(0, 1);
  std::deque<Held> held;
  sockaddr_in client{};
  bool haveclient = false;
  sockaddr_in target{};
  target.sin_family = AF_INET;
  target.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  target.sin_port = htons(target_);
  char buf[65536];
  while (!stop_ && std::chrono::steady_clock::now() < until_) {
    pollfd fds[2] = {{sock_, POLLIN, 0}, {up_, POLLIN, 0}};
    poll(fds, 2, 2);
    const auto now = std::chrono::steady_clock::now();
    for (int i = 0; i < 2; ++i) {
      if (!(fds[i].revents & POLLIN)) continue;
      sockaddr_in from{};
      socklen_t n = sizeof from;
      const ssize_t got = recvfrom(fds[i].fd, buf, sizeof buf, 0, reinterpret_cast<sockaddr*>(&from), &n);
      if (got < 0) continue;
      if (i == 0) {
        client = from;
        haveclient = true;
      }
      if (u(rng) < drop_ || (i == 1 && cut_)) {
        ++dropped_;
        continue;
      }
      held.push_back({now + delay_, i == 0, std::string(buf, static_cast<size_t>(got))});
    }
    while (!held.empty() && held.front().due <= now) {
      const Held& h = held.front();
      if (h.up)
        sendto(up_, h.bytes.data(), h.bytes.size(), 0, reinterpret_cast<const sockaddr*>(&target), sizeof target);
      else if (haveclient)
        sendto(sock_, h.bytes.data(), h.bytes.size(), 0, reinterpret_cast<const sockaddr*>(&client), sizeof client);
      ++passed_;
      held.pop_front();
    }
  }
}
