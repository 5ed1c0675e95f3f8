// The host's port opened on a home router by UPnP: a thread of its own finds
// the router (an IGD) and asks it to forward the port's UDP to this machine,
// renews the lease while the war lasts and takes the forwarding away when
// the PortMap goes, so the waiting screen never waits for a router. Only the
// front ends and the waiting screen see it; the game's state never does.
#pragma once
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// One router's calls, each of them blocking.
class Igd {
 public:
  virtual ~Igd() = default;
  // Looks for a router for up to `ms`; false, with why, when none answers.
  virtual bool discover(int ms, std::string& why) = 0;
  // The router's outside address ("" when it does not tell it).
  virtual std::string outside() = 0;
  // 0, or the router's UPnP error code (negative: no answer at all).
  virtual int add(uint16_t port, uint32_t leaseseconds) = 0;
  virtual int remove(uint16_t port) = 0;
  virtual std::string error(int code) = 0;
};

// The router on this machine's network, through miniupnpc.
std::unique_ptr<Igd> upnpigd();

// The router's answers: error codes of UPnP's port mapping.
constexpr int kUpnpConflict = 718;        // the port is another machine's already
constexpr int kUpnpPermanentOnly = 725;   // the router keeps no leases, only lasting forwardings

class PortMap {
 public:
  enum class State { Asking, Mapped, NoRouter, Refused };
  struct Status {
    State state = State::Asking;
    std::string outside;   // the router's outside address (Mapped)
    uint16_t port = 0;     // the port asked for
    bool reserved = false; // the outside address is not one the internet reaches
    std::string why;       // NoRouter, Refused: what the router said, for the log
  };
  struct Timing {
    int discoverms = 2000;
    // A forwarding left behind by a program that crashed goes when its lease
    // ends; the lease is renewed at half its time.
    uint32_t leaseseconds = 600;
    uint32_t renewms = 300000;
  };

  PortMap(uint16_t port, std::unique_ptr<Igd> igd, Timing t);
  explicit PortMap(uint16_t port) : PortMap(port, upnpigd(), Timing{}) {}
  // Takes the forwarding away, waiting for the router's answer. A router
  // still being looked for is not waited for: the thread ends by itself,
  // forwarding nothing.
  ~PortMap();
  PortMap(const PortMap&) = delete;
  PortMap& operator=(const PortMap&) = delete;

  Status status() const;

 private:
  // What the thread shares with the PortMap; it outlives a PortMap that
  // did not wait.
  struct Shared {
    std::unique_ptr<Igd> igd;
    Timing timing;
    std::mutex mutex;
    std::condition_variable wake;
    bool stop = false;
    Status status;
    bool stopping(uint32_t ms);
  };
  static void run(const std::shared_ptr<Shared>& s);

  std::shared_ptr<Shared> shared_;
  std::thread thread_;
};

// An IPv4 address the internet does not reach (private, shared, loopback,
// link-local, documentation, benchmarking, multicast, reserved), or not an
// address at all.
bool reservedaddress(const std::string& address);

// Once the router has answered (or no router has), prints the status's
// lines on stdout ("liity: ADDRESS:PORT") and what the router said on
// stderr after "PROGRAM: ", setting told; nothing for a null map.
void tellportmap(const PortMap* m, bool& told, const char* program);

// The lines the waiting screen and stdout show for a status, in the
// player's language: "liity: ADDRESS:PORT" once the router forwards the port.
std::vector<std::string> portmaplines(const PortMap::Status& s);
