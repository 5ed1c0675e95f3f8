/*
 * Opens the port in a worker thread that talks to the router through an Igd, here MiniUpnp over
 * miniupnpc. The thread goes through discover, outside and add, then renews until told to stop and
 * removes the forwarding. PortMap and the thread share one Shared block, whose mutex guards the
 * status and the stop flag. portmaplines turns a copied status into text, and tellportmap prints
 * it once.
 */
#include "net/portmap.h"


#include "lang/tr.h"
#include <arpa/inet.h>
#include <miniupnpc/miniupnpc.h>
#include <miniupnpc/upnpcommands.h>
#include <miniupnpc/upnperrors.h>

#include <chrono>
#include <cstdio>
#include <utility>

namespace {

// discover fills urls_, data_ and lan_, which the other router calls read, so it has to succeed
// before outside, add or remove is used.
class MiniUpnp : public Igd {
 public:
  ~MiniUpnp() override {
    if (found_) FreeUPNPUrls(&urls_);
  }

  bool discover(int ms, std::string& why) override {
    int err = 0;
    UPNPDev* devices = upnpDiscover(ms, nullptr, nullptr, UPNP_LOCAL_PORT_ANY, 0, 2, &err);
    if (!devices) {
      why = err == UPNPDISCOVER_SUCCESS ? "no UPnP device answered within " + std::to_string(ms) + " ms"
                                        : "UPnP discovery failed (error " + std::to_string(err) + ")";
      return false;
    }
#if MINIUPNPC_API_VERSION >= 18
    char wan[64] = {};
    const int r = UPNP_GetValidIGD(devices, &urls_, &data_, lan_, sizeof lan_, wan, sizeof wan);
    const bool ok = r == 1 || r == 2;  // 2: connected, with a private outside address
#else
    const int r = UPNP_GetValidIGD(devices, &urls_, &data_, lan_, sizeof lan_);
    const bool ok = r == 1;
#endif
    freeUPNPDevlist(devices);
    // Set even when the gateway is then turned down: with any result but 0 the library has filled
    // urls_, and the destructor must free them.
    if (r != 0) found_ = true;
    if (!ok) {
      why = r == 0 ? "no internet gateway among the UPnP devices that answered"
                   : "the UPnP gateway that answered is not connected or not a gateway (" + std::to_string(r) + ")";
      return false;
    }
    return true;
  }

  std::string outside() override {
    char ip[64] = {};
    if (UPNP_GetExternalIPAddress(urls_.controlURL, data_.first.servicetype, ip) != UPNPCOMMAND_SUCCESS) return "";
    return ip;
  }

  int add(uint16_t port, uint32_t leaseseconds) override {
    const std::string p = std::to_string(port), lease = std::to_string(leaseseconds);
    // The same port number is used outside and inside, and lan_ is this machine's own address as
    // discover found it. The null remote host lets any sender through; a lease of "0" asks for a
    // lasting forwarding.
    return UPNP_AddPortMapping(urls_.controlURL, data_.first.servicetype, p.c_str(), p.c_str(), lan_, "zarvo",
                               "UDP", nullptr, lease.c_str());
  }

  int remove(uint16_t port) override {
    const std::string p = std::to_string(port);
    return UPNP_DeletePortMapping(urls_.controlURL, data_.first.servicetype, p.c_str(), "UDP", nullptr);
  }

  std::string error(int code) override {
    const char* s = strupnperror(code);
    return s ? s : "error " + std::to_string(code);
  }

 private:
  UPNPUrls urls_{};
  IGDdatas data_{};
  char lan_[64] = {};
  bool found_ = false;
};

}  // namespace

std::unique_ptr<Igd> upnpigd() { return std::make_unique<MiniUpnp>(); }

// Shared is filled before the thread starts, so run may read igd, timing and port without the
// lock. The thread holds its own shared_ptr, which keeps the block alive after a detach.
PortMap::PortMap(uint16_t port, std::unique_ptr<Igd> igd, Timing t) : shared_(std::make_shared<Shared>()) {
  shared_->igd = std::move(igd);
  shared_->timing = t;
  shared_->status.port = port;
  thread_ = std::thread(run, shared_);
}

PortMap::~PortMap() {
  bool asking = false;
  {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    shared_->stop = true;
    // Read under the same lock that sets stop, so the choice between detach and join fits the
    // state at that moment. Asking lasts until the router has answered add, not just until it is
    // found.
    asking = shared_->status.state == State::Asking;
  }
  shared_->wake.notify_all();
  if (asking) thread_.detach();
  else thread_.join();
}

PortMap::Status PortMap::status() const {
  std::lock_guard<std::mutex> lock(shared_->mutex);
  return shared_->status;
}

// True once stop is set, otherwise false after ms. The predicate ignores spurious wake-ups, and ms
// 0 only looks at the flag.
bool PortMap::Shared::stopping(uint32_t ms) {
  std::unique_lock<std::mutex> lock(mutex);
  wake.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stop; });
  return stop;
}

void PortMap::run(const std::shared_ptr<Shared>& s) {
  Igd& igd = *s->igd;
  const Timing t = s->timing;
  const uint16_t port = s->status.port;
  // Sets state and why under one lock, so status() never returns a refusal without its reason.
  const auto settle = [&s](State state, std::string why) {
    std::lock_guard<std::mutex> lock(s->mutex);
    s->status.state = state;
    s->status.why = std::move(why);
  };
  std::string why;
  if (!igd.discover(t.discoverms, why)) return settle(State::NoRouter, why);
  // The search can take seconds; a stop that came meanwhile ends the thread before anything is
  // forwarded.
  if (s->stopping(0)) return;
  const std::string outside = igd.outside();
  uint32_t lease = t.leaseseconds;
  int rc = igd.add(port, lease);
  if (rc == kUpnpPermanentOnly) {
    // Such a router keeps the forwarding until it is taken away.
    lease = 0;
    rc = igd.add(port, lease);
  }
  if (rc != 0) return settle(State::Refused, igd.error(rc) + " (" + std::to_string(rc) + ")");
  {
    std::lock_guard<std::mutex> lock(s->mutex);
    s->status.outside = outside;
    s->status.reserved = reservedaddress(outside);
    s->status.state = State::Mapped;
  }
  // A renewal the router refuses is tried again at the next one: the
  // forwarding it has lasts until its lease ends.
  const uint32_t renew = lease > 0 ? t.renewms : 24u * 3600u * 1000u;
  while (!s->stopping(renew))
    if (lease > 0) igd.add(port, lease);
  // Reached only after a stop. A thread detached during add also comes through here, as its first
  // wait returns at once.
  igd.remove(port);
}

bool reservedaddress(const std::string& address) {
  in_addr a{};
  if (inet_pton(AF_INET, address.c_str(), &a) != 1) return true;
  // Host byte order puts the first number of the address in the top bits, as the shifts below
  // need.
  const uint32_t ip = ntohl(a.s_addr);
  struct Net {
    uint32_t base;
    int bits;
  };
  // The ranges no router forwards from: IANA's special-purpose registry.
  static const Net kReserved[] = {
      {0x00000000, 8},  {0x0A000000, 8},  {0x64400000, 10}, {0x7F000000, 8},  {0xA9FE0000, 16},
      {0xAC100000, 12}, {0xC0000000, 24}, {0xC0000200, 24}, {0xC01FC400, 24}, {0xC034C100, 24},
      {0xC0586300, 24}, {0xC0A80000, 16}, {0xC0AF3000, 24}, {0xC6120000, 15}, {0xC6336400, 24},
      {0xCB007100, 24}, {0xE0000000, 4},  {0xF0000000, 4},
  };
  // Compares only the network bits. For 0xAC140101 and the 12-bit range, both sides shifted right
  // by 20 give 0xAC1, a match. A range of 0 bits would shift by 32, which is undefined.
  for (const Net& n : kReserved)
    if ((ip >> (32 - n.bits)) == (n.base >> (32 - n.bits))) return true;
  return false;
}

std::vector<std::string> portmaplines(const PortMap::Status& s) {
  const std::string port = std::to_string(s.port);
  switch (s.state) {
    case PortMap::State::Asking: return {trf("kysytään reitittimeltä porttia {1}", {port})};
    case PortMap::State::Mapped:
      // Must come before the reserved test: an empty address also counts as reserved, and there
      // would be no address to print.
      if (s.outside.empty()) return {trf("reititin avasi portin {1} - osoite tuntematon", {port})};
      if (s.reserved)
        return {trf("liity: {1}:{2}", {s.outside, port}), _("toinen reititin välissä - osoite ei näy ulos")};
      return {trf("liity: {1}:{2}", {s.outside, port})};
    case PortMap::State::NoRouter: return {trf("reititin ei vastannut - avaa portti {1} käsin", {port})};
    case PortMap::State::Refused: return {trf("reititin ei avannut porttia {1} - avaa se käsin", {port})};
  }
  return {};
}

void tellportmap(const PortMap* m, bool& told, const char* program) {
  if (!m || told) return;
  const PortMap::Status s = m->status();
  // told stays false here, so the caller can ask again each frame until there is an answer.
  if (s.state == PortMap::State::Asking) return;
  told = true;
  for (const std::string& line : portmaplines(s)) std::printf("%s\n", line.c_str());
  std::fflush(stdout);
  if (!s.why.empty()) std::fprintf(stderr, "%s: UPnP: %s\n", program, s.why.c_str());
}
