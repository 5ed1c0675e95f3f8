// A lossy UDP relay on the loopback for network tests: packets between one
// client and a target port on 127.0.0.1, each direction delayed and a share
// of them dropped (by a seeded generator, so a run repeats). It stops by
// itself after `lifetime`, longer by default than any test waits for a war.
#pragma once
#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>

class UdpRelay {
 public:
  UdpRelay(uint16_t target, double drop, std::chrono::milliseconds delay,
           std::chrono::seconds lifetime = std::chrono::seconds(600));
  ~UdpRelay();
  uint16_t port() const { return port_; }
  uint64_t dropped() const { return dropped_; }
  uint64_t passed() const { return passed_; }
  // While set, every datagram towards the client is dropped (a line dead one
  // way); the other way still passes.
  void cuttoclient(bool cut) { cut_ = cut; }

 private:
  void run();
  int sock_ = -1;     // the client's side
  int up_ = -1;       // towards the target
  uint16_t port_ = 0, target_;
  double drop_;
  std::chrono::milliseconds delay_;
  std::chrono::steady_clock::time_point until_;
  std::atomic<bool> stop_{false}, cut_{false};
  std::atomic<uint64_t> dropped_{0}, passed_{0};
  std::thread thread_;
};
