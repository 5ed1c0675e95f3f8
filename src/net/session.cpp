#include "net/session.h"

#include <enet/enet.h>

#include <cstdlib>
#include <mutex>
#include <stdexcept>

namespace {

void startenet() {
  static std::once_flag once;
  // If starting ENet throws, the flag stays unset and the next call tries again.
  std::call_once(once, [] {
    if (enet_initialize() != 0) throw std::runtime_error("ENet cannot start");
    std::atexit(enet_deinitialize);
  });
}

// Every datagram that comes from a peer's address for that peer stamps the
// time into the peer's data (the Session's heardat_), before ENet reads it.
// One from the same address for no peer yet (a new connection, say from
// behind the same router) does not: the old link is silent all the same.
int ENET_CALLBACK heard(ENetHost* h, ENetEvent*) {
  if (h->receivedDataLength < 2) return 0;
  const uint16_t to = static_cast<uint16_t>(h->receivedData[0] << 8 | h->receivedData[1]) & ENET_PROTOCOL_MAXIMUM_PEER_ID;
  for (size_t i = 0; i < h->peerCount; ++i) {
    const ENetPeer& p = h->peers[i];
    if (p.data && p.address.host == h->receivedAddress.host && p.address.port == h->receivedAddress.port &&
        to == p.incomingPeerID)
      *static_cast<uint32_t*>(p.data) = enet_time_get();
  }
  return 0;
}

constexpr size_t kChannels = 2;  // reliable, unreliable
// ENet ends a link when a message was resent this often without answer and
// the first try lies kTimeoutMs back; so high a count leaves it to kGiveUpMs.
constexpr uint32_t kResends = 1u << 16;

// ENet drops unreliable packets of its own accord when the round trips
// vary (its throttle): on a line with jitter that would drop the riders'
// controls, each packet of which is small and needed. Neither side's
// throttle moves from its full value: set here on each side for its own
// sending, once the link is made (the handshake sets them), and not told
// to the other side in a message of ENet's.
void unthrottled(ENetPeer* p) {
  p->packetThrottle = ENET_PEER_PACKET_THROTTLE_SCALE;
  p->packetThrottleAcceleration = 0;
  p->packetThrottleDeceleration = 0;
}

// A small window of channels and no bandwidth limits: the war sends a few
// hundred bytes a second.
ENetHost* makehost(const ENetAddress* at) {
  ENetHost* h = enet_host_create(at, 1, kChannels, 0, 0);
  if (!h) throw std::runtime_error(at ? "cannot listen on port " + std::to_string(at->port) : "cannot open a UDP socket");
  h->intercept = heard;
  return h;
}

}  // namespace

Session::~Session() {
  // The peer lives inside the host, so it is reset before the host is destroyed.
  if (peer_) enet_peer_reset(peer_);
  if (host_) enet_host_destroy(host_);
}

std::unique_ptr<Session> Session::listen(uint16_t port) {
  startenet();
  ENetAddress at;
  at.host = ENET_HOST_ANY;
  at.port = port;
  std::unique_ptr<Session> s(new Session());
  s->host_ = makehost(&at);
  return s;
}

std::unique_ptr<Session> Session::join(const std::string& host, uint16_t port) {
  startenet();
  ENetAddress at;
  if (enet_address_set_host(&at, host.c_str()) != 0) throw std::runtime_error("no such host '" + host + "'");
  at.port = port;
  std::unique_ptr<Session> s(new Session());
  s->host_ = makehost(nullptr);
  s->peer_ = enet_host_connect(s->host_, &at, kChannels, 0);
  if (!s->peer_) throw std::runtime_error("cannot connect to " + host);
  enet_peer_timeout(s->peer_, kResends, kTimeoutMs, kGiveUpMs);
  s->heardat_ = enet_time_get();
  s->peer_->data = &s->heardat_;
  return s;
}

void Session::pump(uint32_t ms) {
  ENetEvent e;
  int r = enet_host_service(host_, &e, ms);
  while (r > 0) {
    switch (e.type) {
      case ENET_EVENT_TYPE_CONNECT:
        if (peer_ && peer_ != e.peer) {
          enet_peer_disconnect_now(e.peer, 0);  // one joiner only
          break;
        }
        // A new joiner: nothing of the one before stays.
        peer_ = e.peer;
        up_ = true;
        gone_ = false;
        inbox.clear();
        ++links_;
        enet_peer_timeout(peer_, kResends, kTimeoutMs, kGiveUpMs);
        unthrottled(peer_);
        heardat_ = enet_time_get();
        peer_->data = &heardat_;
        break;
      case ENET_EVENT_TYPE_RECEIVE:
        if (e.peer == peer_) {
          inbox.emplace_back(reinterpret_cast<const char*>(e.packet->data), e.packet->dataLength);
          received_ += e.packet->dataLength;
        }
        enet_packet_destroy(e.packet);
        break;
      case ENET_EVENT_TYPE_DISCONNECT:
        if (e.peer == peer_) {
          peer_->data = nullptr;
          peer_ = nullptr;
          up_ = false;
          gone_ = true;
        }
        break;
      case ENET_EVENT_TYPE_NONE: break;
    }
    r = enet_host_service(host_, &e, 0);
  }
  if (r < 0) {
    gone_ = true;
    up_ = false;
  }
}

void Session::drop() {
  if (!peer_) return;
  peer_->data = nullptr;
  enet_peer_disconnect_now(peer_, 0);
  peer_ = nullptr;
  up_ = false;
  gone_ = true;
  inbox.clear();
}

void Session::forgethalfmade() {
  for (size_t i = 0; i < host_->peerCount; ++i) {
    ENetPeer* p = &host_->peers[i];
    if (p != peer_ && p->state != ENET_PEER_STATE_DISCONNECTED && p->state != ENET_PEER_STATE_CONNECTED) {
      p->data = nullptr;
      enet_peer_reset(p);
    }
  }
}

void Session::send(const std::string& message, bool reliable) {
  if (!connected()) return;
  ENetPacket* p = enet_packet_create(message.data(), message.size(), reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
  // A peer that opened one channel only is sent everything on it.
  const uint8_t channel = reliable || peer_->channelCount < 2 ? 0 : 1;
  if (enet_peer_send(peer_, channel, p) != 0) {
    enet_packet_destroy(p);
    return;
  }
  sent_ += message.size();
}

void Session::flush() {
  if (host_) enet_host_flush(host_);
}

void Session::close(uint32_t ms) {
  if (!connected()) return;
  enet_peer_disconnect_later(peer_, 0);
  // The signed difference keeps the deadline right when the 32-bit millisecond clock wraps.
  const uint32_t until = enet_time_get() + ms;
  while (connected() && static_cast<int32_t>(until - enet_time_get()) > 0) pump(10);
}

uint16_t Session::port() const { return host_ ? host_->address.port : 0; }

uint32_t Session::rtt() const { return peer_ ? peer_->roundTripTime : 0; }

uint32_t Session::silentms() const {
  return peer_ ? enet_time_get() - heardat_ : 0;
}

void splithostport(const std::string& arg, std::string& host, uint16_t& port) {
  port = kDefaultPort;
  host = arg;
  const size_t colon = arg.rfind(':');
  if (colon == std::string::npos) return;
  host = arg.substr(0, colon);
  const std::string p = arg.substr(colon + 1);
  // The length test comes before stoi, so the number is at most 99999 and cannot overflow.
  if (p.empty() || p.size() > 5 || p.find_first_not_of("0123456789") != std::string::npos || std::stoi(p) < 1 ||
      std::stoi(p) > 65535)
    throw std::runtime_error("'" + arg + "': the port is a number 1 to 65535");
  port = static_cast<uint16_t>(std::stoi(p));
  if (host.empty()) throw std::runtime_error("'" + arg + "': the host is missing");
}
