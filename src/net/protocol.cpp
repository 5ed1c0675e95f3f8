#include "net/protocol.h"

#include <algorithm>

#include "net/wire.h"

#ifndef ZARVO_VERSION
#define ZARVO_VERSION "0"
#endif

std::string netversion() { return ZARVO_VERSION; }

namespace {

constexpr size_t kMaxName = 4096;
constexpr size_t kMaxLevel = 16u << 20;

}  // namespace

std::string encodestart(const NetStart& s) {
  WireWriter w(msg::start);
  w.i32(s.delay).u32(s.seed).str(std::string(name(s.matchtype))).str(s.displaymode);
  w.i32(s.loppuaika).i32(s.rahat).i32(s.lataus).i32(s.seteli).i32(s.kierroksia).i32(s.jenginum);
  w.u8(s.savutukset).u8(s.varjot);
  for (const Gang& g : s.gangs)
    w.str(g.nimi).i32(g.kuva).i32(g.mekaanikot).i32(g.talous).i32(g.nopeutta).i32(g.kestoa).i32(g.points);
  w.i32(s.gang[0]).i32(s.gang[1]);
  for (double f : s.pricefactor) w.real(f);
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
  s.seed = r.u32();
  const std::string type = r.str(64);
  const std::optional<MatchType> m = named<MatchType>(type);
  if (!m || *m == MatchType::none) throw WireError("no match type '" + type + "'");
  s.matchtype = *m;
  s.displaymode = r.str(64);
  s.loppuaika = r.i32();
  s.rahat = r.i32();
  s.lataus = r.i32();
  s.seteli = r.i32();
  s.kierroksia = r.i32();
  s.jenginum = r.i32();
  s.savutukset = r.u8() != 0;
  s.varjot = r.u8() != 0;
  for (Gang& g : s.gangs) {
    g.nimi = r.str(kMaxName);
    g.kuva = r.i32();
    g.mekaanikot = r.i32();
    g.talous = r.i32();
    g.nopeutta = r.i32();
    g.kestoa = r.i32();
    g.points = r.i32();
  }
  s.gang[0] = r.i32();
  s.gang[1] = r.i32();
  for (double& f : s.pricefactor) f = r.real();
  const uint32_t nlevels = r.u32();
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
    if (k < 0 || k >= static_cast<int32_t>(s.levels.size())) throw WireError("a battle on a level not sent");
    s.order.push_back(k);
  }
  r.end();
  if (s.delay < 1 || s.delay > 120) throw WireError("an input delay of " + std::to_string(s.delay) + " frames");
  return s;
}

std::string encodeinput(int64_t frame, NetBits bits) { return WireWriter(msg::input).i64(frame).u16(bits).bytes(); }

std::string encodehash(int64_t frame, uint64_t hash) { return WireWriter(msg::hash).i64(frame).u64(hash).bytes(); }

std::string encodetext(char kind, const std::string& text) { return WireWriter(kind).str(text).bytes(); }

std::string encodehello(const std::string& version) {
  return WireWriter(msg::hello).u32(kNetProtocol).str(version).bytes();
}

int32_t choosedelay(uint32_t rttms) {
  // ceil(rtt / 2 / (1000 / 60)) = ceil(rtt * 60 / 2000)
  const int64_t half = (static_cast<int64_t>(rttms) * 60 + 1999) / 2000;
  return static_cast<int32_t>(std::clamp<int64_t>(half + 1, 2, 120));
}
