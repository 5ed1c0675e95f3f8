#include "app/netwar.h"

#include <xxhash.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <optional>

#include "app/frame.h"
#include "app/startup.h"
#include "audio/audio.h"
#include "controls/controls.h"
#include "controls/replay.h"
#include "draw/font.h"
#include "draw/present.h"
#include "lang/tr.h"
#include "platform/keys.h"
#include "files/prices.h"
#include "files/settingtable.h"
#include "gfx/utf8.h"
#include "match/statehash.h"
#include "net/wire.h"
#include "screens/menu/buildmenu.h"
#include "screens/shop/shopsetup.h"
#include "screens/war/startwar.h"
#include "screens/war/war.h"
#include "state/game.h"
#include "world/level.h"

namespace {

// How long a machine that ends the war waits for its last messages to be taken.
constexpr uint32_t kCloseMs = 3000;
// A war whose link is lost waits this long from the last word heard for
// the other side to come back; the joiner tries a new link this often.
constexpr uint32_t kResumeMs = 30000;
constexpr uint32_t kRejoinMs = 2500;
// Unacknowledged controls go again this often while nothing new goes.
constexpr uint32_t kResendMs = 15;
// The host looks at the delay every kDecideFrames; it goes down by a frame
// only after kLowLooks looks in a row found it higher than needed, and
// round trips of the last kAckWindowMs count, their kAckQuantile.
constexpr int64_t kDecideFrames = 30;
constexpr int kLowLooks = 6;
constexpr uint32_t kAckWindowMs = 3000;
constexpr double kAckQuantile = 0.95;


using Clock = std::chrono::steady_clock;

const char* const kLost = N_("yhteys toiseen koneeseen katkesi");
// The round trip is measured over kPings answered pings; one unanswered
// within kMaxRoundTripMs is lost, and kLostPings of them drop the joiner.
constexpr int kPings = 5;
constexpr uint64_t kMaxRoundTripMs = 2000;
constexpr int kLostPings = 5;
// The most of a text from the other side shown on the menus, in characters.
constexpr int kMaxShown = 100;

// A steady clock has no common origin between machines. That does no harm here, as the pong
// returns the pinging side's own value and the two clocks are never compared.
uint64_t micros() {
  return static_cast<uint64_t>(
      std::chrono::duration_cast<std::chrono::microseconds>(Clock::now().time_since_epoch()).count());
}

// A text from the other side as the menus show it: control characters as
// spaces, cut at kMaxShown characters.
std::string fromother(const std::string& text) {
  std::string out;
  int n = 0;
  for (uint32_t c : utf8Decode(text)) {
    if (++n > kMaxShown) break;
    out += utf8Encode(c < 32 || c == 127 ? ' ' : c);
  }
  return out;
}

std::string versionproblem(const std::string& host, const std::string& joiner) {
  return fill(N_("versiot eivät sovi yhteen - isäntä {1} ja liittyjä {2}"), {host, joiner});
}

}  // namespace

std::unique_ptr<NetWar> NetWar::host(uint16_t port, bool upnp) {
  std::unique_ptr<NetWar> w(new NetWar());
  w->host_ = true;
  w->session_ = Session::listen(port);
  if (upnp) w->portmap_ = std::make_unique<PortMap>(w->session_->port());
  return w;
}

std::unique_ptr<NetWar> NetWar::join(const std::string& host, uint16_t port) {
  std::unique_ptr<NetWar> w(new NetWar());
  w->session_ = Session::join(host, port);
  w->joinhost_ = host;
  w->joinport_ = port;
  return w;
}

// Starts at Ready with session_ left null, so poll returns at once and begin and sendbits skip
// sending. The second rider's bits must come through inject before the frame that needs them is
// stepped.
std::unique_ptr<NetWar> NetWar::pair() {
  std::unique_ptr<NetWar> w(new NetWar());
  w->host_ = w->pair_ = true;
  w->phase_ = Phase::Ready;
  return w;
}

NetWar::Phase NetWar::poll(Game& g, uint32_t waitms) {
  if (pair_ || phase_ == Phase::Over || phase_ == Phase::Playing) return phase_;
  const bool wasup = session_->connected();
  session_->pump(waitms);
  if (host_ && session_->links() != link_) {
    // A new joiner: he starts from the beginning.
    link_ = session_->links();
    freshjoiner();
  }
  if (!host_ && !wasup && session_->connected()) session_->send(encodehello(version));
  while (!session_->inbox.empty() && phase_ != Phase::Over) {
    const std::string m = std::move(session_->inbox.front());
    session_->inbox.pop_front();
    handle(g, m);
  }
  if (phase_ == Phase::Over || phase_ == Phase::Playing) return phase_;
  if (host_ && phase_ == Phase::Connecting && session_->connected() && Clock::now() > helloby_)
    dropjoiner(N_("liittyjä ei esittäytynyt"), "no hello within " + std::to_string(kTimeoutMs) + " ms");
  if (host_ && phase_ == Phase::Measuring) pings();
  // A lost link, in whatever phase.
  const bool lost = session_->gone() || (session_->connected() && session_->silentms() > kTimeoutMs);
  g.net.joined = host_ && phase_ == Phase::Ready && !lost;
  if (lost) {
    if (host_) {
      // The joiner went before the war: wait for another.
      session_->drop();
      freshjoiner();
    } else {
      over(g, phase_ == Phase::Connecting ? N_("isäntään ei saatu yhteyttä") : kLost, false);
    }
  }
  return phase_;
}

void NetWar::freshjoiner() {
  phase_ = Phase::Connecting;
  rtts_.clear();
  pings_.clear();
  lostpings_ = 0;
  peersaidbye_ = false;
  peerbye_.clear();
  helloby_ = Clock::now() + std::chrono::milliseconds(kTimeoutMs);
}

void NetWar::dropjoiner(const std::string& refusal, const std::string& why) {
  std::fprintf(stderr, "zarvo: %s\n", trf("liittyjä pudotettiin: {1}", {why}).c_str());
  session_->send(encodetext(msg::refuse, refusal));
  session_->close(500);
  session_->drop();
  freshjoiner();
}

void NetWar::pings() {
  if (static_cast<int>(rtts_.size()) >= kPings) {
    // The middle one: a ping lost and sent again says nothing of the line's
    // own time, and the war's delay follows the line from its start on.
    std::nth_element(rtts_.begin(), rtts_.begin() + kPings / 2, rtts_.end());
    measuredrtt = rtts_[kPings / 2];
    phase_ = Phase::Ready;
    return;
  }
  const auto now = Clock::now();
  if (!pings_.empty()) {
    Ping& last = pings_.back();
    if (!last.answered && !last.lost) {
      if (now - lastping_ <= std::chrono::milliseconds(kMaxRoundTripMs)) return;
      last.lost = true;
      ++lostpings_;
    }
  }
  if (lostpings_ >= kLostPings)
    return dropjoiner(N_("yhteys on liian hidas"), std::to_string(lostpings_) + " pings without an answer within " +
                                                   std::to_string(kMaxRoundTripMs) + " ms");
  if (now - lastping_ < std::chrono::milliseconds(30)) return;
  lastping_ = now;
  pings_.push_back(Ping{micros()});
  session_->send(WireWriter(msg::ping).u64(pings_.back().stamp).bytes());
}

void NetWar::pong(uint64_t stamp) {
  const auto at = std::find_if(pings_.begin(), pings_.end(), [&](const Ping& p) { return p.stamp == stamp; });
  if (at == pings_.end() || at->answered) throw WireError("an answer to a ping that was not sent");
  at->answered = true;
  // A round trip outside 0 .. 2000 ms is taken as lost (counted in pings).
  const uint64_t ms = (micros() - stamp + 999) / 1000;
  if (!at->lost && ms <= kMaxRoundTripMs && phase_ == Phase::Measuring) rtts_.push_back(static_cast<uint32_t>(ms));
}

void NetWar::handle(Game& g, const std::string& m) {
  try {
    take(g, m);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zarvo: a network message from the other side: %s\n", e.what());
    // A link that comes to the host during a drop and is not the joiner
    // coming back is dropped; the war waits on.
    if (host_ && dropped_) {
      session_->drop();
      awaitresume_ = false;
      return;
    }
    // Before the war a host drops such a joiner and waits for the next.
    if (host_ && phase_ != Phase::Playing) return dropjoiner(N_("isäntä katkaisi yhteyden - viallinen viesti"), e.what());
    over(g, fromother(fill(N_("toinen kone lähetti viallisen viestin - {1}"), {e.what()})), true);
  }
}

void NetWar::take(Game& g, const std::string& m) {
  WireReader r(m);
  const bool playing = phase_ == Phase::Playing;
  const auto expect = [&](bool ok, const char* what) {
    if (!ok) throw WireError(std::string(what) + " now");
  };
  switch (r.kind()) {
    case msg::hello: {
      expect(host_ && phase_ == Phase::Connecting, "a hello");
      const uint32_t protocol = r.u32();
      const std::string theirs = r.str(256);
      if (protocol != kNetProtocol || theirs != version) {
        const std::string why = versionproblem(
            version, protocol != kNetProtocol ? fill(N_("{1} (verkkoversio {2})"), {theirs, std::to_string(protocol)}) : theirs);
        return dropjoiner(why, why);
      }
      session_->send(encodetext(msg::welcome, version));
      phase_ = Phase::Measuring;
      return;
    }
    case msg::welcome: {
      expect(!host_ && phase_ == Phase::Connecting, "a welcome");
      const std::string theirs = r.str(256);
      if (theirs != version) return over(g, versionproblem(fromother(theirs), version), true);
      phase_ = Phase::Ready;
      return;
    }
    case msg::refuse: expect(!host_ && !playing, "a refusal"); return over(g, fromother(r.str(4096)), false);
    case msg::ping: session_->send(WireWriter(msg::pong).u64(r.u64()).bytes()); return;
    case msg::pong: expect(host_, "an answer to a ping"); return pong(r.u64());
    case msg::start:
      expect(!host_ && phase_ == Phase::Ready, "a war start");
      apply(g, decodestart(m));
      return;
    case msg::inputs:
      // The host's first controls may overtake his war's start, which went
      // reliably: they come again.
      if (!host_ && phase_ == Phase::Ready) return;
      expect(playing, "an input");
      // A link to the host during a drop says first which war it is in.
      if (host_ && dropped_) throw WireError("controls before the resumption");
      return inputs(decodeinputs(m));
    case msg::resume:
      // The host may hear it in the pump that made the new link.
      expect(playing && dropped_ && (host_ ? session_->connected() : sentresume_), "a resumption");
      return resumed(decoderesume(m));
    case msg::hash: {
      expect(playing, "a state hash");
      if (host_ && dropped_) throw WireError("a state hash before the resumption");
      const int64_t f = r.i64();
      const uint64_t h = r.u64();
      r.end();
      if (!lock_.peerhash(f, h)) throw WireError("a state hash of frame " + std::to_string(f) + " at frame " + std::to_string(frame_));
      return;
    }
    case msg::bye:
      if (host_ && dropped_) throw WireError("a goodbye before the resumption");
      peersaidbye_ = true;
      peerbye_ = fromother(r.str(4096));
      // Before the war the host's goodbye ends the wait.
      if (!host_ && !playing) over(g, peerbye_.empty() ? kLost : peerbye_, false);
      return;
    default: throw WireError("an unknown message '" + std::to_string(static_cast<unsigned char>(r.kind())) + "'");
  }
}

bool NetWar::setupframe(Game& g) {
  const Phase before = phase_;
  poll(g, 0);
  if (phase_ == Phase::Playing || phase_ == Phase::Over) return true;
  if (host_ && phase_ == Phase::Ready) {
    if (before != Phase::Ready) g.war.menumessage = N_("verkkopeli - toinen pelaaja on mukana - aloita sota");
    AppIdle(g);
    // A war begun on the set-up page is the network war.
    if (g.app.screenmode == ScreenMode::viritys) begin(g);
    return true;
  }
  if (keydown(g, vk::Escape)) {
    cancel(g, N_("verkkopeli peruttiin"));
    g.app.anim1 = 0;
    return true;
  }
  return false;
}

void NetWar::begin(Game& g, bool shop) {
  if (!host_ || phase_ != Phase::Ready) return;
  NetStart s;
  s.shop = shop;
  s.delay = forcedelay > 0 ? forcedelay : rollback >= 0 ? std::min(rollback, 2) : choosedelay(measuredrtt);
  // Names the war for a joiner coming back after a drop: no two alike.
  s.warid = XXH3_64bits_withSeed(&s.seed, sizeof s.seed, micros()) | 1;
  s.seed = g.rng.seed;
  s.matchtype = g.app.matchtype;
  s.displaymode = g.display.displayMode;
  s.cfg = g.cfg;
  s.gangs = g.gangs;
  for (int p = 0; p < 2; ++p) s.gang[p] = g.bikes[p].gang;
  s.pricefactor = pricefactors(g.weapons);
  for (int i = 0; i < WeaponTable::shopitems; ++i) s.stock[i] = g.weapons[i].stock;
  const War& w = g.war;
  for (int32_t n = 1; n <= std::min(w.warlen, kMaxWarLevels); ++n) {
    const int32_t k = w.warlevels[n];
    const std::string name = k >= 0 && k <= g.lvl.lastlevel ? g.lvl.levelnames[k] : "";
    auto at = std::find_if(s.levels.begin(), s.levels.end(), [&](const auto& l) { return l.first == name; });
    if (at == s.levels.end()) {
      std::string text;
      // A level that cannot be read goes as nothing: its map then fails to
      // build on both machines alike and the war ends there.
      if (!leveltext(name, text)) text.clear();
      s.levels.emplace_back(name, std::move(text));
      at = s.levels.end() - 1;
    }
    s.order.push_back(static_cast<int32_t>(at - s.levels.begin()));
  }
  if (s.order.empty()) return over(g, N_("sodassa ei ole kenttiä"), true);
  const std::string bytes = encodestart(s);
  if (!pair_) {
    session_->send(bytes);
    // Out before this machine builds its first map: the joiner builds his
    // meanwhile, and both begin half a round trip apart, not a map apart.
    session_->flush();
  }
  apply(g, decodestart(bytes));
}

// The war's start, alike on both machines.
void NetWar::apply(Game& g, const NetStart& s) {
  keepown(g);
  // 1. The host's display mode, with the complete load it takes.
  if (s.displaymode != g.display.displayMode) {
    g.display.displayMode = s.displaymode == "dm640x480x8" ? "dm640x480x8" : "dm320x240x8";
    startDisplay(g);
    DGCScreen1Initialize(g);
  }
  // 2. The host's settings, gangs, prices and levels.
  usehosts(g, s);
  // 3. Nothing left of earlier matches on either machine; both riders are
  // people, one on each machine.
  freshwar(g);
  for (int p = 0; p < 2; ++p) g.bikes[p].gang = s.gang[p];
  for (ComputerRider& r : g.ai.riders) r.on = false;
  // 4. One seed, one clock, one frame rate; the war's controls.
  startclock(g, s);
  // 5. The war, into the shop or its first match.
  shop_ = s.shop;
  startwar(g, s.matchtype, s.order);
  for (int i = 0; i < WeaponTable::shopitems; ++i) g.weapons[i].stock = s.stock[i];
  if (shop_) openshop(g);
  else passshop(g);
  startlockstep(s);
}

void NetWar::keepown(Game& g) {
  own_.cfg = g.cfg;
  own_.gangs = g.gangs;
  for (int p = 0; p < 2; ++p) own_.gang[p] = g.bikes[p].gang;
  own_.pricefactor = pricefactors(g.weapons);
  own_.levelnames = g.lvl.levelnames;
  own_.lastlevel = g.lvl.lastlevel;
  own_.displaymode = g.display.displayMode;
  for (int p = 0; p < 2; ++p) own_.computer[p] = g.ai.riders[p].on;
}

void NetWar::usehosts(Game& g, const NetStart& s) {
  usetravelling(g.cfg, s.cfg);
  g.gangs = s.gangs;
  usepricefactors(g, s.pricefactor, !host_);
  // The war's levels are the ones sent, and only they.
  sendlevels(g.lvl, s.levels);
}

void NetWar::startclock(Game& g, const NetStart& s) {
  g.rng.seed = s.seed;
  g.audio.ownrandom = true;
  g.audio.rng.seed = s.seed ^ 0x5A17C0DEu;
  NetState& n = g.net;
  n = NetState{};
  n.active = true;
  n.host = host_;
  n.clock = 1000;
  n.delay = s.delay;
  n.rollback = rollback >= 0;
  restartframes(g, n.clock);
  local_ = &g.seam.inner();
  tap_ = std::make_unique<NetTap>(*local_, g.net);
  g.ctl.source = tap_.get();
  marks_.clear();
  if (g.replay.tap && g.replay.record && !g.replay.playing) {
    // Each match is recorded as the war plays it: the war's clock, the
    // shared keys and both riders' controls.
    rec_ = std::make_unique<ReplayTap>(*tap_);
    ownrec_ = g.replay.tap;
    g.replay.tap = rec_.get();
    g.seam.divert(rec_.get());
    // Rollback's frames are recorded as they run and taken back as they are
    // played again; the match's recording closes once its last frame is final.
    g.replay.holdclose = rollback >= 0;
  } else {
    g.seam.divert(tap_.get());
  }
}

void NetWar::startlockstep(const NetStart& s) {
  lock_ = Lockstep(host_ ? 0 : 1, s.delay);
  if (rollback >= 0) {
    rb_ = std::make_unique<Rollback>(host_ ? 0 : 1, s.delay);
    ring_ = std::make_unique<FrameRing>();
  } else {
    rb_.reset();
    ring_.reset();
  }
  pending_.clear();
  ran_ = 0;
  sync_ = TimeSync();
  heldat_ = -1;
  peerran_ = 0;
  pads_ = ControlsState{};
  frame_ = 0;
  stalledat_ = -1;
  // Rollback keeps its short delay: its frames do not wait for the line.
  adaptive_ = !pair_ && forcedelay <= 0 && rollback < 0;
  waited_ = peerwaited_ = lookwaited_ = lookpeerwaited_ = 0;
  warid_ = s.warid;
  peeracked_ = flushed_ = s.delay;
  unacked_.clear();
  acktimes_.clear();
  decideat_ = kDecideFrames;
  lowfor_ = 0;
  annfrom_ = ann_ = 0;
  dropped_ = awaitresume_ = sentresume_ = false;
  hashes.clear();
  startat_ = Clock::now() + std::chrono::milliseconds(host_ && !pair_ ? measuredrtt / 2 : 0);
  phase_ = Phase::Playing;
}

std::string NetWar::endrecording(Game& g) {
  if (!rec_) return "";
  // Frames not yet final are not the war's: the recording ends before them.
  try {
    if (!marks_.empty()) recback(g, marks_.begin()->first);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zarvo: %s\n", e.what());
  }
  marks_.clear();
  g.replay.holdclose = g.replay.closedue = false;
  const std::string before = g.replay.lastfile;
  replayclose(g);
  g.replay.tap = ownrec_;
  g.seam.divert(tap_.get());
  rec_.reset();
  return g.replay.lastfile != before ? g.replay.lastfile : "";
}

void NetWar::restore(Game& g) {
  if (!g.net.active) return;
  endrecording(g);
  g.seam.divert(nullptr);
  g.ctl.source = nullptr;
  if (ring_) ring_->clear();
  g.a.s_replaced.clear();
  g.audio.logging = false;
  g.audio.started.clear();
  g.audio.ownrandom = false;
  g.net = NetState{};
  g.lvl.sent.clear();
  g.lvl.levelnames = own_.levelnames;
  g.lvl.lastlevel = own_.lastlevel;
  for (int p = 0; p < 2; ++p) g.ai.riders[p].on = own_.computer[p];
  if (!host_) {
    g.cfg = own_.cfg;
    g.gangs = own_.gangs;
    for (int p = 0; p < 2; ++p) g.bikes[p].gang = own_.gang[p];
    usepricefactors(g, own_.pricefactor, false);
  }
  if (g.app.screenmode != ScreenMode::menu && !g.quitRequested) buildmenu(g);
  if (g.display.displayMode != own_.displaymode && !g.quitRequested) {
    g.display.displayMode = own_.displaymode;
    startDisplay(g);
    DGCScreen1Initialize(g);
  }
  g.app.lasttick = tickcount(g);
}

void NetWar::over(Game& g, const std::string& why, bool tell) {
  if (phase_ == Phase::Over) return;
  if (tell && session_ && session_->connected()) {
    session_->send(encodetext(msg::bye, why));
    // The other machine may still need this one's last frames of input:
    // they go out before the goodbye, and on a lossy line resending them
    // can take a few of ENet's retry rounds.
    session_->close(kCloseMs);
  }
  // The router forwards nothing once the war is over.
  portmap_.reset();
  g.net.joined = false;
  restore(g);
  message_ = why;
  phase_ = Phase::Over;
  if (!why.empty()) {
    g.war.menumessage = why;
    std::fprintf(stderr, "zarvo: %s\n", trf("verkkosota: {1}", {shown(why)}).c_str());
  }
}

void NetWar::cancel(Game& g, const std::string& why) { over(g, why, true); }

void NetWar::sendlocal(Game& g, bool all) {
  pads_.keys = g.ctl.keys;
  Platform& local = local_ ? *local_ : g.plat;
  padstep(pads_, local, g.app.screenmode);
  const NetBits bits = localcontrols(pads_, local);
  do sendbits(bits);
  while (all && needlocal());
}

void NetWar::sendbits(NetBits bits) {
  if (!needlocal()) return;
  const int64_t f = due();
  lock_.own(f, bits);
  // Rollback keeps this rider's controls of every frame, the ones the
  // lockstep filled in after the delay went up too.
  if (rb_)
    for (int64_t t = std::max<int64_t>(1, f - kMaxDelay); t <= lock_.sent(); ++t) rb_->own(t, lock_.mine(t));
  if (pair_) return;
  unacked_.emplace_back(f, Clock::now());
  flush(true);
}

void NetWar::flush(bool now) {
  if (pair_ || dropped_ || !session_ || !session_->connected()) return;
  const auto t = Clock::now();
  if (!now && lock_.sent() <= flushed_ && t - flushat_ < std::chrono::milliseconds(kResendMs)) return;
  NetInputs m;
  m.ack = lock_.heard();
  m.first = peeracked_ + 1;
  for (int64_t f = m.first; f <= lock_.sent() && m.bits.size() < kMaxInputsSent; ++f) m.bits.push_back(lock_.mine(f));
  if (host_) {
    m.delayfrom = annfrom_;
    m.delay = ann_;
  }
  m.waited = waited_;
  m.ran = frame_;
  session_->send(encodeinputs(m), false);
  // Controls are the other machine's guesses: they go now, not when this
  // machine next takes in.
  session_->flush();
  flushed_ = lock_.sent();
  flushat_ = t;
}

void NetWar::inputs(const NetInputs& m) {
  if (m.ack > lock_.sent())
    throw WireError("an acknowledgement of frame " + std::to_string(m.ack) + " of " + std::to_string(lock_.sent()) +
                    " sent");
  if (m.ack > peeracked_) {
    peeracked_ = m.ack;
    const auto t = Clock::now();
    std::optional<Clock::time_point> first;
    while (!unacked_.empty() && unacked_.front().first <= m.ack) {
      first = unacked_.front().second;
      unacked_.pop_front();
    }
    if (first)
      acktimes_.emplace_back(
          t, static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(t - *first).count()));
    while (!acktimes_.empty() && t - acktimes_.front().first > std::chrono::milliseconds(kAckWindowMs))
      acktimes_.pop_front();
  }
  for (size_t i = 0; i < m.bits.size(); ++i) {
    const int64_t f = m.first + static_cast<int64_t>(i);
    if (!lock_.peer(f, m.bits[i]) || (rb_ && !rb_->peer(f, m.bits[i], kWindow)))
      throw WireError("an input for frame " + std::to_string(f) + " at frame " + std::to_string(frame_));
  }
  peerwaited_ = std::max(peerwaited_, m.waited);
  // A word overtaken by a later one says nothing of the pace now.
  if (rb_ && m.ran >= peerran_) {
    peerran_ = m.ran;
    sync_.heard(frame_, m.ran, halfrtt());
  }
  // The host's word on the delay; the joiner's says nothing.
  if (!host_ && m.delay != 0 && (m.delayfrom != annfrom_ || m.delay != ann_)) {
    annfrom_ = m.delayfrom;
    ann_ = m.delay;
    lock_.schedule(m.delayfrom, m.delay);
  }
}

double NetWar::halfrtt() const {
  if (acktimes_.empty()) return measuredrtt * 60.0 / 2000;
  std::vector<uint32_t> ms;
  for (const auto& a : acktimes_) ms.push_back(a.second);
  const auto mid = ms.begin() + static_cast<std::ptrdiff_t>(ms.size() / 2);
  std::nth_element(ms.begin(), mid, ms.end());
  return *mid * 60.0 / 2000;
}

void NetWar::adapt() {
  if (!host_ || !adaptive_ || next() < decideat_) return;
  decideat_ = next() + kDecideFrames;
  if (acktimes_.empty()) return;
  std::vector<uint32_t> ms;
  for (const auto& a : acktimes_) ms.push_back(a.second);
  const size_t k = std::min(ms.size() - 1, static_cast<size_t>(kAckQuantile * static_cast<double>(ms.size())));
  std::nth_element(ms.begin(), ms.begin() + static_cast<std::ptrdiff_t>(k), ms.end());
  const int32_t floor = choosedelay(ms[k]);
  const int32_t now = ann_ != 0 ? ann_ : lock_.delay();
  // Frames that waited since the last look, on either side: the delay was
  // too short for the line as it is, whatever the round trips say.
  const uint32_t wait = std::max(waited_ - lookwaited_, peerwaited_ - lookpeerwaited_);
  lookwaited_ = waited_;
  lookpeerwaited_ = peerwaited_;
  const int32_t want = std::min(
      kMaxDelay, wait > 0 ? std::max(floor, now + std::clamp<int32_t>(static_cast<int32_t>(wait * 60 / 1000) + 1, 1, 8))
                          : floor);
  int32_t to = now;
  if (want > now) {
    to = want;  // up at once
    lowfor_ = 0;
  } else if (want < now) {
    if (++lowfor_ >= kLowLooks) {
      to = now - 1;  // down a frame at a time
      lowfor_ = 0;
    }
  } else {
    lowfor_ = 0;
  }
  if (to == now) return;
  // Far enough ahead for the joiner to hear of it before he gets there.
  annfrom_ = next() + 2 * static_cast<int64_t>(lock_.delay()) + 4;
  ann_ = to;
  lock_.schedule(annfrom_, ann_);
  flush(true);
}

void NetWar::takein(Game& g, uint32_t ms) {
  if (pair_ || !session_) return;
  session_->pump(ms);
  while (!session_->inbox.empty() && phase_ == Phase::Playing) {
    const std::string m = std::move(session_->inbox.front());
    session_->inbox.pop_front();
    handle(g, m);
  }
}

NetWar::Step NetWar::step(Game& g, uint32_t waitms) {
  if (phase_ != Phase::Playing) return Step::Over;
  if (rb_) return steprollback(g, waitms);
  const int64_t f = next();
  const auto takein = [&](uint32_t ms) { this->takein(g, ms); };
  takein(0);
  linkcheck(g);
  if (phase_ != Phase::Playing) return Step::Over;
  flush(false);
  // The host's first frame waits for the joiner's start; every frame for
  // both riders' controls.
  const auto waiting = [&] { return Clock::now() < startat_ || !lock_.ready(f); };
  if (waiting()) {
    takein(waitms);
    linkcheck(g);
    if (phase_ != Phase::Playing) return Step::Over;
    flush(false);
    if (waiting()) return holdframe(g, f);
  }
  countstall(f);
  NetState& n = g.net;
  n.bits = lock_.take(f);
  if (rec_) rec_->netbits(n.bits);
  // The virtual clock: exactly 1000 / 60 ms a frame on both machines.
  const uint64_t before = n.clockmicros / 1000;
  n.clockmicros += 1000000 / 60;
  n.clock += static_cast<uint32_t>(n.clockmicros / 1000 - before);
  AppIdle(g);
  // A war without its shop goes from one result screen into the next match.
  if (!shop_ && g.app.screenmode == ScreenMode::viritys && !g.quitRequested) passshop(g);
  frame_ = f;
  n.frame = f;
  adapt();
  n.delay = lock_.delay(next());
  if (g.quitRequested) {
    over(g, "", true);
    return Step::Over;
  }
  if (f % kHashEvery == 0 || everyhash) {
    // The replays' hash of the whole state, its parts folded into one.
    const StateHashes parts = hashstate(g);
    const uint64_t h = XXH3_64bits(parts.data(), sizeof parts);
    hashes.emplace_back(f, h);
    if (f % kHashEvery == 0) {
      if (!pair_) session_->send(encodehash(f, h));
      lock_.ownhash(f, h);
    }
  }
  if (lock_.mismatch() >= 0) {
    endonmismatch(g);
    return Step::Over;
  }
  // Played to its end or abandoned: both machines come here in one frame.
  if (g.app.screenmode == ScreenMode::menu) {
    over(g, "", true);
    return Step::Over;
  }
  return Step::Ran;
}

void NetWar::endonmismatch(Game& g) {
  // The match's recording is kept, up to its last final frame: it shows
  // this machine's war.
  const std::string file = endrecording(g);
  const std::string at = std::to_string(lock_.mismatch());
  over(g,
       file.empty() ? fill(N_("koneiden pelitilat erosivat ruudussa {1} - sota pysäytettiin"), {at})
                    : fill(N_("koneiden pelitilat erosivat ruudussa {1} - sota pysäytettiin - tallenne {2}"), {at, file}),
       true);
}

// A frame of rollback: the other rider's controls taken in, the frames run
// on a guess he has proved wrong played again up to the present, the
// frames now final hashed; then the next frame runs at once on a guess of
// his controls, in a match within the window, and elsewhere (the shop, the
// pause, the result screen, whose frames cannot be taken back) once his
// controls are here.
NetWar::Step NetWar::steprollback(Game& g, uint32_t waitms) {
  const auto settle = [&] {
    mend(g);
    if (phase_ == Phase::Playing) finals(g);
    if (phase_ == Phase::Playing && lock_.mismatch() >= 0) endonmismatch(g);
    return phase_ == Phase::Playing;
  };
  takein(g, 0);
  linkcheck(g);
  if (phase_ != Phase::Playing || !settle()) return Step::Over;
  flush(false);
  const int64_t f = next();
  const auto waiting = [&] {
    // A frame on a guess needs the ring on the pictures in play.
    return Clock::now() < startat_ || !rb_->canrun(f) ||
           (f > rb_->confirmed() && (g.app.screenmode != ScreenMode::peli || !ring_->follows(g)));
  };
  if (waiting()) {
    takein(g, waitms);
    linkcheck(g);
    if (phase_ != Phase::Playing || !settle()) return Step::Over;
    flush(false);
    if (waiting()) return holdframe(g, f);
  }
  // Ahead of the other machine: a frame's time goes by without a frame, so
  // his words come sooner in this one's frames and fewer guesses are wrong.
  if (heldat_ != f && sync_.hold(f)) {
    heldat_ = f;
    // A wait for him before it is his; the frame's time held is not.
    countstall(f);
    stalledat_ = -1;
    return Step::Held;
  }
  countstall(f);
  runframe(g, f, true);
  g.net.delay = lock_.delay(next());
  if (phase_ != Phase::Playing || !settle()) return Step::Over;
  if (g.quitRequested) {
    over(g, "", true);
    return Step::Over;
  }
  if (g.app.screenmode == ScreenMode::menu) {
    over(g, "", true);
    return Step::Over;
  }
  return Step::Ran;
}

void NetWar::settle(Game& g, uint32_t waitms) {
  if (!rb_ || phase_ != Phase::Playing) return;
  takein(g, waitms);
  if (phase_ == Phase::Playing) mend(g);
  if (phase_ == Phase::Playing) finals(g);
}

// The recording as frame f began (kept in marks_).
void NetWar::recback(Game& g, int64_t f) {
  const auto m = marks_.find(f);
  if (m == marks_.end()) return;
  ReplayState& r = g.replay;
  r.hashsecond = m->second.hashsecond;
  r.frames = m->second.frames;
  r.closedue = m->second.closedue;
  rec_->back(m->second.tap);
  marks_.erase(m, marks_.end());
}

// Frame f, the first time or again: kept in the ring before it runs, its
// sounds logged, shown only when it is the present.
void NetWar::runframe(Game& g, int64_t f, bool shown) {
  ring_->save(g, f);
  if (rec_) marks_[f] = RecMark{rec_->mark(), g.replay.hashsecond, g.replay.frames, g.replay.closedue};
  soundframe(g, f, f <= ran_);
  tap_->quiet = !shown;
  NetState& n = g.net;
  n.bits = rb_->bits(f);
  if (rec_) rec_->netbits(n.bits);
  const uint64_t before = n.clockmicros / 1000;
  n.clockmicros += 1000000 / 60;
  n.clock += static_cast<uint32_t>(n.clockmicros / 1000 - before);
  AppIdle(g);
  if (!shop_ && g.app.screenmode == ScreenMode::viritys && !g.quitRequested) passshop(g);
  tap_->quiet = false;
  soundframeend(g);
  frame_ = f;
  n.frame = f;
  ran_ = std::max(ran_, f);
  if (f % kHashEvery == 0 || everyhash) {
    const StateHashes parts = hashstate(g);
    pending_[f] = XXH3_64bits(parts.data(), sizeof parts);
  }
}

// Back to the first frame run on a wrong guess, and on again to where the
// game was, within this one frame's time.
void NetWar::mend(Game& g) {
  const int64_t w = rb_->wrong();
  if (w < 0) return;
  const int64_t upto = frame_;
  rb_->mended();
  if (w > upto) return;
  if (!ring_->restore(g, w)) {
    over(g, fill(N_("pelitilaa ei saatu takaisin ruutuun {1} - sota pysäytettiin"), {std::to_string(w)}), true);
    return;
  }
  if (rec_) {
    try {
      recback(g, w);
    } catch (const std::exception& e) {
      // The war goes on, only not recorded.
      std::fprintf(stderr, "zarvo: %s\n", e.what());
      rec_->stop();
      marks_.clear();
    }
  }
  ++rollbacks;
  replayed += upto - w + 1;
  longest = std::max(longest, upto - w + 1);
  for (int64_t f = w; f <= upto && phase_ == Phase::Playing; ++f) {
    // Played again, the match may end sooner: the frames after it wait for
    // the other rider's controls, as any outside a match do.
    if (f > rb_->confirmed() && (g.app.screenmode != ScreenMode::peli || !ring_->follows(g))) {
      pending_.erase(pending_.upper_bound(frame_), pending_.end());
      if (g.display.back) g.plat.present(*g.display.back);
      break;
    }
    runframe(g, f, f == upto);
  }
}

// The frames run whose controls are all here are final: their hashes go
// to the other side, and what was kept to take them back is let go.
void NetWar::finals(Game& g) {
  const int64_t last = std::min(rb_->confirmed(), frame_);
  // The lockstep's log holds the final frames, both riders' controls.
  while (lock_.taken() < last && lock_.ready(lock_.taken() + 1)) lock_.take(lock_.taken() + 1);
  while (!pending_.empty() && pending_.begin()->first <= last) {
    const auto [f, h] = *pending_.begin();
    pending_.erase(pending_.begin());
    if (f % kHashEvery == 0) {
      if (!pair_ && session_) session_->send(encodehash(f, h));
      lock_.ownhash(f, h);
    }
    if (f % kHashEvery == 0 || everyhash) hashes.emplace_back(f, h);
  }
  rb_->forget(last);
  soundsfinal(g, last);
  marks_.erase(marks_.begin(), marks_.upper_bound(last));
  // The match's last frame is final: its recording is whole.
  if (g.replay.closedue && frame_ <= last) {
    marks_.clear();
    replayclose(g);
  }
}

NetWar::Step NetWar::holdframe(Game& g, int64_t f) {
  if (stalledat_ != f) {
    stalledat_ = f;
    stallstart_ = Clock::now();
  }
  return waitover(g) ? Step::Over : Step::Stalled;
}

void NetWar::countstall(int64_t f) {
  // A frame held back longer than a frame's time is one the screen shows twice.
  if (stalledat_ == f && Clock::now() - stallstart_ > std::chrono::microseconds(1000000 / 60)) {
    ++stalls;
    waited_ += static_cast<uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - stallstart_).count() - 1000 / 60);
  }
}

bool NetWar::waitover(Game& g) {
  if (pair_) return false;
  if (peersaidbye_) {
    over(g, peerbye_.empty() ? N_("toinen pelaaja lopetti sodan") : peerbye_, false);
    return true;
  }
  return phase_ != Phase::Playing;
}

void NetWar::linkcheck(Game& g) {
  if (pair_ || phase_ != Phase::Playing) return;
  const auto now = Clock::now();
  if (!dropped_) {
    // Lost when nothing at all comes from the other side: a message held up
    // by a loss still lets the acknowledgements and controls through.
    const uint32_t silent = session_->connected() ? session_->silentms() : 0;
    if (!session_->gone() && silent <= kTimeoutMs) return;
    if (peersaidbye_) return;  // the goodbye ends the war at its frame
    dropped_ = true;
    lostat_ = now - std::chrono::milliseconds(silent);
    std::fprintf(stderr, "zarvo: %s\n",
                 trf("verkkosota: yhteys katkesi ruudussa {1} - odotetaan", {std::to_string(next())}).c_str());
    if (host_) {
      session_->drop();
      link_ = session_->links();
      awaitresume_ = false;
      retryat_ = now + std::chrono::milliseconds(kRejoinMs + 500);
    } else {
      session_.reset();
      retryat_ = now;
    }
  }
  if (now - lostat_ > std::chrono::milliseconds(kResumeMs)) return over(g, kLost, false);
  if (host_) {
    if (session_->links() != link_) {
      // Someone came: the joiner, if he names the war.
      link_ = session_->links();
      awaitresume_ = true;
      resumeby_ = now + std::chrono::milliseconds(kTimeoutMs);
    }
    if (awaitresume_ && (session_->gone() || now > resumeby_)) {
      session_->drop();
      awaitresume_ = false;
    }
    // The joiner tries a new link every kRejoinMs; one he left half made
    // goes a little less often.
    if (!awaitresume_ && now >= retryat_) {
      session_->forgethalfmade();
      retryat_ = now + std::chrono::milliseconds(kRejoinMs + 500);
    }
    return;
  }
  if (session_ && session_->connected() && !sentresume_) {
    session_->send(encoderesume(NetResume{warid_, lock_.heard(), frame_}));
    sentresume_ = true;
  }
  if ((!session_ || !session_->connected() || session_->gone()) && now >= retryat_) {
    retryat_ = now + std::chrono::milliseconds(kRejoinMs);
    sentresume_ = false;
    session_.reset();
    try {
      session_ = Session::join(joinhost_, joinport_);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "zarvo: verkkosota: %s\n", e.what());
    }
  }
}

void NetWar::resumed(const NetResume& m) {
  if (m.warid != warid_) throw WireError("a resumption of another war");
  if (m.heard > lock_.sent())
    throw WireError("a resumption that has frame " + std::to_string(m.heard) + " of " +
                    std::to_string(lock_.sent()) + " sent");
  if (host_) {
    link_ = session_->links();
    session_->send(encoderesume(NetResume{warid_, lock_.heard(), frame_}));
  }
  dropped_ = awaitresume_ = sentresume_ = false;
  stallstart_ = Clock::now();  // the wait for the link is not the line's
  sync_.clear();
  // What the other side missed goes again: the controls it has not, the
  // hashes of the frames it may still compare.
  peeracked_ = std::max<int64_t>(m.heard, lock_.start());
  unacked_.clear();
  for (const auto& [f, h] : hashes)
    if (f % kHashEvery == 0 && f + kWindow > m.ran) session_->send(encodehash(f, h));
  std::fprintf(stderr, "zarvo: %s\n", trf("verkkosota: yhteys palasi ruudussa {1}", {std::to_string(next())}).c_str());
  flush(true);
}

std::string NetWar::pausetext() const {
  if (!dropped_ || phase_ != Phase::Playing) return "";
  const auto waited =
      std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - lostat_).count();
  const long long left = std::max<long long>(0, (kResumeMs - waited + 999) / 1000);
  return trf("yhteys katkesi - odotetaan {1} s", {std::to_string(left)});
}

uint32_t NetWar::stalledms() const {
  if (phase_ != Phase::Playing || stalledat_ != next()) return 0;
  return static_cast<uint32_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - stallstart_).count());
}

void netnotstarted(Game& g, const std::string& why) {
  std::fprintf(stderr, "zarvo: %s\n", shown(why).c_str());
  g.war.menumessage = fill(N_("verkkopeli ei käynnisty - {1}"), {why});
}

void netwaitscreen(Game& g, const std::vector<std::string>& lines) {
  if (!g.display.back) return;
  // Drawn apart from the back buffer, which keeps the game's own picture.
  Surface screen(g.display.back->width(), g.display.back->height());
  fillColor(screen, 0);
  int y = g.app.viewh / 2 - static_cast<int>(lines.size()) * g.app.linestep;
  for (const std::string& l : lines) {
    kirjotacolons(g, g.app.linestep, y, l, screen, 0);
    y += 2 * g.app.linestep;
  }
  g.plat.present(screen);
}
