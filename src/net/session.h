// One connection between two machines over ENet: the host listens for one
// joiner, the joiner connects; whole messages go both ways, on one reliable,
// ordered channel or, sent unreliably, on a second one. A peer that sends nothing at all (no message, ping,
// acknowledgement or resend: not one datagram) for `kTimeoutMs` is taken
// for lost; ENet itself gives up on a message resent without answer for up
// to `kGiveUpMs`, so that a few losses in a row on a poor line do not end
// the connection.
#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

constexpr uint16_t kDefaultPort = 27960;
constexpr uint32_t kTimeoutMs = 4000;
constexpr uint32_t kGiveUpMs = 20000;

class Session {
 public:
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // Listens on `port` (0: a free one) of every address of this machine.
  // Throws std::runtime_error saying why it cannot.
  static std::unique_ptr<Session> listen(uint16_t port);
  // Connects to `host` (a name or an address) at `port`; the connection
  // is made while pump runs. Throws std::runtime_error for a name that
  // does not resolve.
  static std::unique_ptr<Session> join(const std::string& host, uint16_t port);

  // Sends and takes in whatever is due, waiting at most `ms` for the first
  // event. Received messages go to inbox.
  void pump(uint32_t ms);
  // Reliable and in order, or unreliable: it may be lost, and one that
  // comes after a later one is dropped.
  void send(const std::string& message, bool reliable = true);
  // What is queued goes out now, not at the next pump.
  void flush();
  // Sends what is queued, says goodbye and waits at most `ms` for the other
  // side to take it.
  void close(uint32_t ms);

  uint16_t port() const;
  bool connected() const { return peer_ != nullptr && up_; }
  // The connection was made once and is now gone (closed, timed out,
  // dropped); a new joiner's connection clears it.
  bool gone() const { return gone_; }
  // Connections made so far: a host's joiner is a new one when it changes.
  uint32_t links() const { return links_; }
  // The host drops its joiner at once, forgetting what came from him.
  void drop();
  // The host forgets links still being made: one a joiner left half made
  // (his socket gone before the answer got through) holds the place a new
  // link of his needs.
  void forgethalfmade();
  // ENet's smoothed round trip, ms.
  uint32_t rtt() const;
  // Milliseconds since anything at all came from the other side. Not ENet's
  // own last-receive time: that one moves only when this side's messages
  // are acknowledged, so a message of ours held up by losses would make a
  // peer whose datagrams still arrive look silent.
  uint32_t silentms() const;
  // Bytes sent and received so far.
  uint64_t sentbytes() const { return sent_; }
  uint64_t receivedbytes() const { return received_; }
  std::deque<std::string> inbox;

 private:
  Session() = default;
  struct _ENetHost* host_ = nullptr;
  struct _ENetPeer* peer_ = nullptr;
  bool up_ = false, gone_ = false;
  uint32_t heardat_ = 0;  // ENet's clock when the other side's last datagram came
  uint32_t links_ = 0;
  uint64_t sent_ = 0, received_ = 0;
};

// "HOST[:PORT]" split; the port kDefaultPort when left out. Throws
// std::runtime_error for a bad port.
void splithostport(const std::string& arg, std::string& host, uint16_t& port);
