// A war between two machines on this one: the connection and its checks,
// the war's start shared from the host, then lockstep frame by frame. The
// front end owns one while a network war is set up or played and calls it
// in place of AppIdle while it plays.
#pragma once
#include <array>
#include <chrono>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "controls/nettap.h"
#include "controls/replaytap.h"
#include "match/savestate.h"
#include "net/lockstep.h"
#include "net/portmap.h"
#include "net/rollback.h"
#include "net/protocol.h"
#include "net/session.h"
#include "net/timesync.h"
#include "state/controls.h"
#include "state/gang.h"
#include "state/level.h"
#include "state/settings.h"

struct Game;

class NetWar {
 public:
  // Connecting: no other side yet (the joiner: not yet welcomed).
  // Measuring: the host times the round trip. Ready: the host may begin
  // a war; the joiner waits for it. Playing: the war is on. Over: it has
  // ended, message says why (empty after a war played to its end).
  enum class Phase { Connecting, Measuring, Ready, Playing, Over };
  // Held: no frame ran, on purpose: this machine runs ahead of the other
  // and lets a frame's time go by (the next call runs the frame).
  enum class Step { Ran, Stalled, Held, Over };

  // Throw std::runtime_error when the port cannot be had or the host not
  // found. A host with upnp asks the home router to forward its port until
  // the war or its wait is over.
  static std::unique_ptr<NetWar> host(uint16_t port, bool upnp = false);
  static std::unique_ptr<NetWar> join(const std::string& host, uint16_t port);
  // Both riders on this machine, the second one's controls given by
  // inject: the same war as a network one, without a network.
  static std::unique_ptr<NetWar> pair();

  Phase phase() const { return phase_; }
  bool ishost() const { return host_; }
  const std::string& message() const { return message_; }
  // Until Playing, once a frame: the connection, the versions, the round
  // trip; the joiner's war begins here when the host's start comes.
  Phase poll(Game& g, uint32_t waitms);
  // The host's war as set up on this machine (match type, war levels,
  // after startwar) begins on both machines: in its shop, or with shop
  // false straight into each match.
  void begin(Game& g, bool shop = true);
  // A frame of the game while the war is set up, not yet played: the
  // connection, then on the host, once the other side is ready, the menus,
  // where a war begun on the set-up page is the network war. Esc while
  // waiting gives up. False while waiting for the other side: the caller
  // shows what it waits for.
  bool setupframe(Game& g);

  // The next frame to run, and the frame whose local controls go now.
  // Each rider's controls go for every frame up to next() + delay(): due()
  // is the next frame this one's go for.
  int64_t next() const { return frame_ + 1; }
  int64_t due() const { return lock_.sent() + 1; }
  int32_t delay() const { return lock_.delay(); }
  bool needlocal() const { return phase_ == Phase::Playing && lock_.sent() < next() + delay(); }
  // The local rider's controls (player 0's keys here, his pad) go for due(),
  // or with `all` for every frame due now (after the delay went up).
  void sendlocal(Game& g, bool all = true);
  void sendbits(NetBits bits);
  // Pair: the second rider's controls for frame f.
  void inject(int64_t f, NetBits bits) {
    lock_.peer(f, bits);
    if (rb_) rb_->peer(f, bits, kWindow);
  }
  // The link is gone and the war waits for the other side to come back:
  // the joiner makes a new link to the host by itself, the host listens.
  bool dropped() const { return dropped_; }
  // What the screen says while the war waits for the link to come back
  // (empty when it does not wait).
  std::string pausetext() const;
  // The lockstep of the war (its delays, the controls of the frames run).
  const Lockstep& lockstep() const { return lock_; }
  // Runs the next frame once both riders' controls for it are here.
  Step step(Game& g, uint32_t waitms);
  // A message as if the other side had sent it (tests and fuzzing).
  void receive(Game& g, const std::string& message) { handle(g, message); }
  // Rollback: every frame run is final (its controls all here); settle
  // takes in the other side's words for up to `waitms` and makes final what
  // it can, running no new frame (the end of a war of a set length).
  bool allfinal() const { return !rb_ || rb_->confirmed() >= frame_; }
  void settle(Game& g, uint32_t waitms);
  // Ends the war or its wait on this machine and tells the other side.
  void cancel(Game& g, const std::string& why);
  // How long the next frame has waited for the other side, ms (0: it is not
  // waiting).
  uint32_t stalledms() const;

  // Tests and measures.
  int32_t forcedelay = 0;          // > 0: the delay, whatever the round trip
  std::string version = netversion();  // the version told to the other side
  std::vector<std::pair<int64_t, uint64_t>> hashes;  // this side's, each second
  int64_t stalls = 0;              // frames held back over a frame's time by the other side
  uint32_t measuredrtt = 0;        // ms, the round trip the delay came from
  // Rollback, set before the war begins: >= 0 runs each frame at once on a
  // guess of the other rider's controls and plays frames again from the
  // first wrong guess, up to Rollback::kWindow frames ahead of him (beyond
  // it the war waits as the lockstep does); a host gives it as the input
  // delay (0 .. 2) when no delay is forced. -1: the lockstep alone.
  int32_t rollback = -1;
  int64_t rollbacks = 0;  // times frames were played again
  int64_t replayed = 0;   // frames played again
  int64_t longest = 0;    // the most frames played again at once
  // Rollback: how far this machine runs ahead of the other, frames, and the
  // frames it held back to keep in step.
  double ahead() const { return sync_.ahead(); }
  int64_t held() const { return sync_.held(); }
  bool everyhash = false;  // tests: hashes holds every final frame's hash
  Session* session() { return session_.get(); }
  // The host's forwarding on the router (null: not asked for, or over).
  const PortMap* portmap() const { return portmap_.get(); }

 private:
  NetWar() : lock_(0, 2) {}
  // A message from the other side; one that breaks the protocol ends the
  // war, or before it drops the host's joiner.
  void handle(Game& g, const std::string& m);
  void take(Game& g, const std::string& m);
  void pong(uint64_t stamp);
  // The host: the joiner is refused with a text shown to him, and dropped.
  void dropjoiner(const std::string& refusal, const std::string& why);
  void freshjoiner();
  // While a frame waits: the other side's goodbye ends the war.
  bool waitover(Game& g);
  // Frame f waits for controls: held from the first time it waits; Over
  // once the wait has lasted too long.
  Step holdframe(Game& g, int64_t f);
  // Frame f runs: a stall if it was held longer than a frame's time.
  void countstall(int64_t f);
  // The link in the war: lost after kTimeoutMs of silence, made again (the
  // joiner) or waited for (the host) until kResumeMs from the last word
  // heard, then the war ends.
  void linkcheck(Game& g);
  void resumed(const NetResume& m);
  // This rider's controls the other side has not acknowledged go out, at
  // once when `now` or new ones were given, else every kResendMs.
  void flush(bool now);
  void inputs(const NetInputs& m);
  // The host: the delay follows the round trips measured on the controls.
  void adapt();
  // Half the round trip, frames: the middle of the acknowledgement times.
  double halfrtt() const;
  void over(Game& g, const std::string& why, bool tell);
  // The two machines' state hashes differed: the war ends on both, naming
  // the frame and this machine's recording.
  void endonmismatch(Game& g);
  void apply(Game& g, const NetStart& s);
  void keepown(Game& g);
  void usehosts(Game& g, const NetStart& s);
  void startclock(Game& g, const NetStart& s);
  void startlockstep(const NetStart& s);
  void restore(Game& g);
  void pings();
  void takein(Game& g, uint32_t ms);
  // Rollback: its frame, its frames played again from the first wrong
  // guess, the hashes of the frames made final.
  Step steprollback(Game& g, uint32_t waitms);
  void runframe(Game& g, int64_t f, bool shown);
  void mend(Game& g);
  void finals(Game& g);

  bool host_ = false, pair_ = false;
  Phase phase_ = Phase::Connecting;
  std::unique_ptr<Session> session_;
  std::unique_ptr<PortMap> portmap_;
  Lockstep lock_;
  std::unique_ptr<Rollback> rb_;
  std::unique_ptr<FrameRing> ring_;
  TimeSync sync_;
  int64_t heldat_ = -1;     // the frame last held back to keep in step
  int64_t peerran_ = 0;     // the latest frame the other side said it had run
  std::map<int64_t, uint64_t> pending_;  // hashes of frames run, not yet final
  int64_t ran_ = 0;  // the furthest frame run
  int64_t frame_ = 0, stalledat_ = -1;
  bool adaptive_ = false;
  uint64_t warid_ = 0;
  int64_t peeracked_ = 0;   // the last frame up to which the other side has this rider's controls
  int64_t flushed_ = 0;     // the last frame of this rider's sent so far
  std::chrono::steady_clock::time_point flushat_;
  // This rider's frames not yet acknowledged, with when each first went;
  // the time to its acknowledgement, ms, of the last few seconds.
  std::deque<std::pair<int64_t, std::chrono::steady_clock::time_point>> unacked_;
  std::deque<std::pair<std::chrono::steady_clock::time_point, uint32_t>> acktimes_;
  int64_t decideat_ = 0;    // the host's next look at the delay
  uint32_t waited_ = 0, peerwaited_ = 0;  // ms waited past a frame's time, this side's and the other's
  uint32_t lookwaited_ = 0, lookpeerwaited_ = 0;  // the same at the host's last look
  int lowfor_ = 0;          // looks in a row that found the delay too high
  int64_t annfrom_ = 0;     // the host's latest word on the delay
  int32_t ann_ = 0;
  bool dropped_ = false, awaitresume_ = false, sentresume_ = false;
  std::chrono::steady_clock::time_point lostat_, retryat_, resumeby_;
  std::string joinhost_;
  uint16_t joinport_ = 0;
  std::string message_, peerbye_;
  bool peersaidbye_ = false;
  std::chrono::steady_clock::time_point stallstart_;
  // The host's first frame waits half a round trip, for the joiner, who
  // starts when the start record reaches him, to begin at the same time.
  std::chrono::steady_clock::time_point startat_;  // the last message from the other side
  std::vector<uint32_t> rtts_;
  struct Ping {
    uint64_t stamp = 0;
    bool answered = false, lost = false;
  };
  std::vector<Ping> pings_;  // sent to this joiner
  int lostpings_ = 0;
  std::chrono::steady_clock::time_point lastping_;
  uint32_t link_ = 0;  // the host's joiner: the session's connection count
  std::chrono::steady_clock::time_point helloby_;  // a joiner says hello by then
  ControlsState pads_;  // the local rider's pads
  Platform* local_ = nullptr;  // this machine's platform, whose keys and pads the local rider holds
  std::unique_ptr<NetTap> tap_;  // the war's clock and controls, in the game's seam while it plays
  // While this machine records: the recording's tap over tap_, and the
  // front end's, given back after.
  std::unique_ptr<ReplayTap> rec_;
  ReplayTap* ownrec_ = nullptr;
  // Rollback: the recording as each frame not yet final began, to take it
  // back to when the frame is played again (final frames only are kept).
  struct RecMark {
    ReplayTap::Mark tap;
    int64_t hashsecond = 0;
    int32_t frames = 0;
    bool closedue = false;
  };
  std::map<int64_t, RecMark> marks_;
  void recback(Game& g, int64_t f);
  // The recording under way ends; its file (empty: none).
  std::string endrecording(Game& g);
  bool shop_ = true;    // the war's shop opens before each match
  // This machine's own, given back when the war is over.
  struct Own {
    Settings cfg;
    GangTable gangs{};
    std::array<int32_t, 2> gang{};
    PriceFactors pricefactor{};
    std::array<std::string, kLevelSlots> levelnames{};
    int32_t lastlevel = -1;
    std::string displaymode;
    std::array<bool, 2> computer{};
  } own_;
};

// The network war could not be set up (no port, no host): the game goes on
// on this machine alone, the reason told on stderr and on the menus.
void netnotstarted(Game& g, const std::string& why);

// Prints "yhteys ..." style waiting text over a black screen and shows it:
// the screen while a network war waits for the other side.
void netwaitscreen(Game& g, const std::vector<std::string>& lines);
