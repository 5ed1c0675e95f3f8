/*
 * Turns the messages of a network war into bytes and back. Each encoder writes its fields in a
 * fixed order without names, and the decoder must read the same fields in the same order and
 * width, so the two change together. Decoders throw WireError for a wrong kind or a value out of
 * range, and return a message only after its checks have passed. choosedelay stands apart and
 * derives the input delay from the round trip time.
 */
#include "net/protocol.h"

#include <algorithm>

#include "files/prices.h"
#include "files/settingtable.h"
#include "net/lockstep.h"
#include "net/wire.h"

#ifndef ZARVO_VERSION
// Used when the build defines no version.
#define ZARVO_VERSION "0"
#endif

std::string netversion() { return ZARVO_VERSION; }

namespace {

constexpr size_t kMaxName = 4096;
// 16 * 2^20 = 16777216, the most accepted for one level's text.
constexpr size_t kMaxLevel = 16u << 20;

}  // namespace

std::string encodestart(const NetStart& s) {
  WireWriter w(msg::start);
  w.i32(s.delay).u64(s.warid).u32(s.seed).str(std::string(name(s.matchtype))).str(s.displaymode);
  // The setting tables drive the format: both sides must have the same travelling rows in the same
  // order, or every later field is read from the wrong place.
  for (const SettingRow& row : settingrows()) {
    if (!row.travels) continue;
    if (row.flag) w.u8(s.cfg.*row.flag);
    if (row.number) w.i32(s.cfg.*row.number);
  }
  for (const Gang& g : s.gangs)
    for (const GangRow& row : gangrows()) {
      if (row.text) w.str(g.*row.text);
      else w.i32(g.*row.number);
    }
  w.i32(s.gang[0]).i32(s.gang[1]);
  // Price factors, like gangs and stock, go without a count, since their number is fixed by the
  // type. Levels and battles vary and carry one.
  for (double f : s.pricefactor) w.real(f);
  w.u8(s.shop);
  for (const auto& owned : s.stock) w.i32(owned[0]).i32(owned[1]);
  w.u32(static_cast<uint32_t>(s.levels.size()));
  for (const auto& [name, text] : s.levels) w.str(name).str(text);
  w.u32(static_cast<uint32_t>(s.order.size()));
  for (int32_t k : s.order) w.i32(k);
  return w.bytes();
}

NetStart decodestart(const std::string& message) {
  WireReader r(message);
  if (r.kind() != msg::start) throw WireError("not a war start");
  NetStart s;
  s.delay = r.i32();
  s.warid = r.u64();
  s.seed = r.u32();
  const std::string type = r.str(64);
  const std::optional<MatchType> m = named<MatchType>(type);
  // A known name is not enough: none is a valid MatchType but no match to start.
  if (!m || *m == MatchType::none) throw WireError("a war start with the match type '" + type + "'");
  s.matchtype = *m;
  s.displaymode = r.str(64);
  for (const SettingRow& row : settingrows()) {
    if (!row.travels) continue;
    if (row.flag) s.cfg.*row.flag = r.u8() != 0;
    if (row.number) s.cfg.*row.number = r.i32();
  }
  for (Gang& g : s.gangs)
    for (const GangRow& row : gangrows()) {
      if (row.text) g.*row.text = r.str(kMaxName);
      else g.*row.number = r.i32();
    }
  s.gang[0] = r.i32();
  s.gang[1] = r.i32();
  for (double& f : s.pricefactor) f = r.real();
  s.shop = r.u8() != 0;
  for (auto& owned : s.stock)
    for (int32_t& n : owned) {
      n = r.i32();
      if (n < 0 || n > kMaxStartStock) throw WireError("a war start with a stock of " + std::to_string(n));
    }
  const uint32_t nlevels = r.u32();
  // Checked before the loop, so a wrong count is refused before any level is read. Zero passes
  // here but fails below, as at least one battle is needed and each must name a level sent.
  if (nlevels > 100) throw WireError("a war start with " + std::to_string(nlevels) + " levels");
  for (uint32_t i = 0; i < nlevels; ++i) {
    std::string name = r.str(kMaxName);
    std::string text = r.str(kMaxLevel);
    s.levels.emplace_back(std::move(name), std::move(text));
  }
  const uint32_t n = r.u32();
  if (n < 1 || n > 100) throw WireError("a war start with " + std::to_string(n) + " battles");
  for (uint32_t i = 0; i < n; ++i) {
    const int32_t k = r.i32();
    // Battles refer to levels by index from 0: with 3 levels sent, 0 to 2 are accepted. The same
    // level may be played more than once.
    if (k < 0 || k >= static_cast<int32_t>(s.levels.size())) throw WireError("a battle on a level not sent");
    s.order.push_back(k);
  }
  r.end();
  // The host's settings and gangs, kept as this machine's settings file
  // would keep them.
  if (std::string p = settingsproblem(s.cfg, true); !p.empty()) throw WireError("a war start with " + p);
  if (std::string p = gangsproblem(s.gangs); !p.empty()) throw WireError("a war start with " + p);
  // The chosen gang numbers are held to the rules of the setting rows "jengi0" and "jengi1". Those
  // rows must exist, as the result of settingrow is dereferenced unchecked.
  for (int p = 0; p < 2; ++p) {
    const std::string key = "jengi" + std::to_string(p);
    if (std::string why = settingproblem(*settingrow(key), s.gang[p]); !why.empty())
      throw WireError("a war start with " + why);
  }
  // The range test is written as a negation so that NaN, which fails every comparison, is refused
  // too.
  for (size_t i = 0; i < s.pricefactor.size(); ++i)
    if (!(s.pricefactor[i] >= kLowestPriceFactor && s.pricefactor[i] <= kHighestPriceFactor))
      throw WireError("a war start with the price factor of item " + std::to_string(i) + " " +
                      std::to_string(s.pricefactor[i]) + " outside 0.5 .. 1.5");
  const std::string modes[] = {"dm640x480x8", "dm320x240x8"};
  if (std::find(std::begin(modes), std::end(modes), s.displaymode) == std::end(modes))
    throw WireError("a war start with the display mode '" + s.displaymode + "'");
  if (s.delay < 0 || s.delay > kMaxDelay) throw WireError("an input delay of " + std::to_string(s.delay) + " frames");
  return s;
}

std::string encodeinputs(const NetInputs& m) {
  WireWriter w(msg::inputs);
  // The count goes in one byte, so kMaxInputsSent must stay at 255 or below. Controls past that
  // limit are left out from the end, and the loop below stops at the same place.
  w.i64(m.ack).i64(m.first).u8(static_cast<uint8_t>(std::min(m.bits.size(), kMaxInputsSent)));
  for (size_t i = 0; i < m.bits.size() && i < kMaxInputsSent; ++i) w.u16(m.bits[i]);
  w.i64(m.delayfrom).i32(m.delay).u32(m.waited).i64(m.ran);
  return w.bytes();
}

NetInputs decodeinputs(const std::string& message) {
  WireReader r(message);
  if (r.kind() != msg::inputs) throw WireError("not a rider's controls");
  NetInputs m;
  m.ack = r.i64();
  m.first = r.i64();
  const uint8_t n = r.u8();
  for (uint8_t i = 0; i < n; ++i) m.bits.push_back(r.u16());
  m.delayfrom = r.i64();
  m.delay = r.i32();
  m.waited = r.u32();
  m.ran = r.i64();
  r.end();
  // Frames are counted from 1; a war of 2^40 frames lasts 580 years.
  constexpr int64_t kFar = int64_t{1} << 40;
  if (m.first < 1 || m.first > kFar) throw WireError("controls from frame " + std::to_string(m.first));
  if (m.ack < 0 || m.ack > kFar) throw WireError("an acknowledgement of frame " + std::to_string(m.ack));
  if (m.ran < 0 || m.ran > kFar) throw WireError("controls sent at frame " + std::to_string(m.ran));
  // A delay of 0 means no change is announced, and delayfrom is then not checked. Otherwise the
  // delay must be 1 to kMaxDelay.
  if (m.delay != 0 && (m.delay < 1 || m.delay > kMaxDelay || m.delayfrom < 0 || m.delayfrom > kFar))
    throw WireError("an input delay of " + std::to_string(m.delay) + " frames");
  return m;
}

std::string encoderesume(const NetResume& m) {
  return WireWriter(msg::resume).u64(m.warid).i64(m.heard).i64(m.ran).bytes();
}

NetResume decoderesume(const std::string& message) {
  WireReader r(message);
  if (r.kind() != msg::resume) throw WireError("not a resumption");
  NetResume m;
  m.warid = r.u64();
  m.heard = r.i64();
  m.ran = r.i64();
  r.end();
  if (m.heard < 0 || m.ran < 0 || m.heard > (int64_t{1} << 40) || m.ran > (int64_t{1} << 40))
    throw WireError("a resumption at frame " + std::to_string(m.ran));
  return m;
}

std::string encodehash(int64_t frame, uint64_t hash) { return WireWriter(msg::hash).i64(frame).u64(hash).bytes(); }

// The caller picks the kind, so one encoder serves every message that is a single text.
std::string encodetext(char kind, const std::string& text) { return WireWriter(kind).str(text).bytes(); }

std::string encodehello(const std::string& version) {
  return WireWriter(msg::hello).u32(kNetProtocol).str(version).bytes();
}

// Half the round trip in frames of 1/60 second, rounded up, plus one spare frame, held within 2 to
// kMaxDelay. 100 ms gives (6000 + 1999) / 2000 = 3, so the delay is 4; 0 ms gives 1, raised to 2.
// The 64-bit product keeps a huge rttms from overflowing.
int32_t choosedelay(uint32_t rttms) {
  // ceil(rtt / 2 / (1000 / 60)) = ceil(rtt * 60 / 2000)
  const int64_t half = (static_cast<int64_t>(rttms) * 60 + 1999) / 2000;
  return static_cast<int32_t>(std::clamp<int64_t>(half + 1, 2, kMaxDelay));
}
