// The messages of a network war and the war's start record. Every message
// is one ENet packet on the reliable channel, its first byte its kind.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "state/gang.h"
#include "state/modes.h"
#include "state/net.h"
#include "state/settings.h"
#include "state/weapon.h"

// Raised when two builds could not ride one war together.
constexpr uint32_t kNetProtocol = 4;

// The version this build tells the other side (the game's version).
std::string netversion();

namespace msg {
constexpr char hello = 'H';    // joiner: protocol, version
constexpr char welcome = 'W';  // host: version
constexpr char refuse = 'R';   // host: why (Finnish, shown to the joiner)
constexpr char ping = 'P';     // host: a stamp, echoed back as pong
constexpr char pong = 'Q';
constexpr char start = 'S';    // host: the war's start record
constexpr char inputs = 'J';   // a rider's controls for frames, unreliable (NetInputs)
constexpr char resume = 'U';   // after a drop, on the new link: the war, what this side has (NetResume)
constexpr char hash = 'X';     // the state hash after a frame
constexpr char bye = 'B';      // the war is over on this side: why
}  // namespace msg

// What the host's war is made of, sent once as it starts; both machines
// then set their game up from it alike.
struct NetStart {
  int32_t delay = 2;  // the input delay, frames
  uint64_t warid = 0;  // names the war to a joiner coming back after a drop
  uint32_t seed = 1;
  MatchType matchtype = MatchType::deathmatch;
  std::string displaymode = "dm640x480x8";
  // The settings that rule a war: those of the settings table that travel.
  Settings cfg;
  GangTable gangs{};
  std::array<int32_t, 2> gang{};           // the gang each player rides for
  PriceFactors pricefactor = [] {          // the shop's price factors
    PriceFactors f{};
    f.fill(1.0);
    return f;
  }();
  bool shop = true;                        // the shop opens before each match (else passed by)
  // What each player owns of each shop item as the war begins (a pistol
  // each, or what the host's war was given).
  std::array<std::array<int32_t, 2>, WeaponTable::shopitems> stock{};
  // The war's levels, each once: name and the text of its file.
  std::vector<std::pair<std::string, std::string>> levels;
  std::vector<int32_t> order;              // the battles, indices into levels
};

// The most of one shop item a start record may give a player.
constexpr int32_t kMaxStartStock = 999999;

std::string encodestart(const NetStart& s);
// Throws WireError for a record that does not read.
NetStart decodestart(const std::string& message);

// A rider's controls for the frames first .. first + bits.size() - 1, the
// last frame up to which the sender has all of the other rider's, and, from
// the host, the delay the war takes from frame delayfrom on (0: none said),
// how long the sender has waited for the other side, and the last frame it
// had run as it sent them (the two machines' frames are kept in step by it).
struct NetInputs {
  int64_t ack = 0;
  int64_t first = 1;
  std::vector<NetBits> bits;
  int64_t delayfrom = 0;
  int32_t delay = 0;
  // The milliseconds the sender's frames have waited for this side's
  // controls so far, past a frame's time each: the host's delay follows them.
  uint32_t waited = 0;
  int64_t ran = 0;
};
// The most frames one inputs message holds.
constexpr size_t kMaxInputsSent = 255;
std::string encodeinputs(const NetInputs& m);
// Throws WireError for a message that does not read or holds values no
// sender makes.
NetInputs decodeinputs(const std::string& message);

// A link made again after a drop: which war, the last frame up to which
// this side has all of the other rider's controls, the last frame it ran.
struct NetResume {
  uint64_t warid = 0;
  int64_t heard = 0;
  int64_t ran = 0;
};
std::string encoderesume(const NetResume& m);
NetResume decoderesume(const std::string& message);

std::string encodehash(int64_t frame, uint64_t hash);
std::string encodetext(char kind, const std::string& text);
std::string encodehello(const std::string& version);

// The input delay for a measured round trip: half of it in 60 Hz frames,
// rounded up, plus one; at least 2 (at most kMaxDelay).
int32_t choosedelay(uint32_t rttms);
