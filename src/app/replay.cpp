/*
 * Writes a match to a replay frame by frame, and plays one back through the handlers that take
 * live input. While recording, replayframeend takes each finished frame from the tap and now and
 * then adds a hash of the whole state. For playback the ReplayPlayer constructor decodes all the
 * frames and builds the map as frame 0; each step then gives one frame to the tap, sends its
 * events and runs AppIdle. Both sides hash at a frame's end, so the first unequal hash shows by
 * which frame they had parted.
 */
#include "app/replay.h"

#include <cstdio>
#include <exception>

#include "app/frame.h"
#include "app/keypress.h"
#include "app/mouse.h"
#include "audio/audio.h"
#include "controls/replay.h"
#include "files/replaystate.h"
#include "match/statehash.h"
#include "screens/war/buildmap.h"
#include "state/game.h"

void replayframeend(Game& g) {
  ReplayTap* tap = g.replay.tap;
  if (!tap || tap->mode() != ReplayTap::Mode::Record) return;
  const std::string bytes = tap->endframe();
  ReplayWriter* w = tap->writer();
  if (!w) {
    tap->stop();
    return;
  }
  ReplayState& r = g.replay;
  try {
    w->chunk(ReplayChunk::Frame, bytes);
    // What the rest of the frame that built the map did (the frame timing,
    // the shop's prices) is taken as it stands after it.
    if (r.frames == 0) w->chunk(ReplayChunk::Start, savematchstart(g));
    ++r.frames;
    const ScreenMode mode = g.app.screenmode;
    const bool over = g.quitRequested || (mode != ScreenMode::peli && mode != ScreenMode::paussi);
    // Each second of play, by the clock the game was given.
    const int64_t second = static_cast<int32_t>(tap->lasttick() - g.war.starttick) / 1000;
    // With lasttick 3100 past starttick the second is 3, so a hash is due if the last was for
    // second 2. The frame that leaves the match is hashed whatever the clock says. The counter has
    // already gone up, so the frame's own number is r.frames - 1.
    if (over || (r.frames > 1 && second > r.hashsecond)) {
      r.hashsecond = std::max(r.hashsecond, second);
      w->chunk(ReplayChunk::Hash, encodehash(ReplayHash{r.frames - 1, hashstate(g)}));
      w->flush();
    }
  } catch (const std::exception& e) {
    // A failed write ends the recording only; the match itself plays on.
    std::fprintf(stderr, "zarvo: the replay stops: %s\n", e.what());
    tap->stop();
    return;
  }
  const ScreenMode mode = g.app.screenmode;
  if (g.quitRequested || (mode != ScreenMode::peli && mode != ScreenMode::paussi)) {
    // With holdclose set the end is only noted and the writer stays open.
    if (r.holdclose) r.closedue = true;
    else replayclose(g);
  }
}

void replaysettings(Game& g, const ReplayData& d) {
  g.replay.playing = true;
  g.replay.record = false;
  loadreplaysettings(g, d.header.state, "the replay's settings", d.header.version);
  g.display.displayMode = g.cfg.tarkkuus == "dm640x480x8" ? "dm640x480x8" : "dm320x240x8";
  if (g.cfg.soundon) audiostart(g);
}

// Needs g.replay.tap set, as it is dereferenced at once. The clock t runs on from frame to frame,
// so endtick_ holds running values, not steps.
ReplayPlayer::ReplayPlayer(Game& g, ReplayData d) : g_(g), tap_(*g.replay.tap), d_(std::move(d)) {
  uint32_t t = 0;
  for (size_t k = 0; k < d_.frames.size(); ++k) {
    decoded_.push_back(decodeframe(d_.frames[k], t, "frame " + std::to_string(k)));
    endtick_.push_back(t);
  }
  d_.frames.clear();
  if (decoded_.empty()) throw ReplayError("the replay has no frames");
  g.replay.playing = true;
  g.replay.record = false;
  // Frame 0: the state the match began from, and its map built again.
  loadmatchstart(g, d_.header.state, "the replay's starting state", d_.header.version);
  stopmusic(g);
  if (g.audio.ownrandom) {
    // Recorded in a network war (whose sounds draw numbers of their own):
    // the riders' controls are the war's, not keys.
    netsource_ = std::make_unique<NetTap>(tap_, net_);
    g.ctl.source = netsource_.get();
  }
  // The tap must hold frame 0 before the map is built, since the build belongs to that frame.
  tap_.play(decoded_[0]);
  netcontrols();
  g.replay.levelgiven = true;
  g.replay.leveltext = d_.header.leveltext;
  const bool built = buildlevel(g, d_.header.levelname);
  g.replay.levelgiven = false;
  if (!built) throw ReplayError("the replay's level cannot be built: " + g.war.menumessage);
  if (!d_.start.empty()) loadmatchstart(g, d_.start, "the replay's state after its first frame", d_.header.version);
  g.app.screenmode = ScreenMode::peli;
  check(0);
}

// The game outlives this player, so its pointer to netsource_ is cleared, unless another source
// has taken its place.
ReplayPlayer::~ReplayPlayer() {
  if (netsource_ && g_.ctl.source == netsource_.get()) g_.ctl.source = nullptr;
}

void ReplayPlayer::netcontrols() {
  if (netsource_) net_.bits = tap_.netheld();
}

uint32_t ReplayPlayer::nextstep() const {
  if (done()) return 0;
  // End ticks 1000 and 1033 give a step of 33. next_ starts at 1, so there is a frame before it.
  return endtick_[next_] - endtick_[next_ - 1];
}

// hashat_ only moves forward, so frames must be checked in rising order. Only the first difference
// is kept.
void ReplayPlayer::check(int32_t frame) {
  while (hashat_ < d_.hashes.size() && d_.hashes[hashat_].frame < frame) ++hashat_;
  if (hashat_ >= d_.hashes.size() || d_.hashes[hashat_].frame != frame) return;
  const ReplayHash& want = d_.hashes[hashat_++];
  const StateHashes got = hashstate(g_);
  if (got == want.parts) {
    ++matched_;
  } else if (!divergence_) {
    divergence_ = ReplayDivergence{frame, hashdifference(want.parts, got)};
  }
}

bool ReplayPlayer::step() {
  if (done() || g_.quitRequested) return false;
  const int32_t i = next_++;
  const ReplayFrame& f = decoded_[i];
  tap_.play(f);
  netcontrols();
  for (const ReplayEvent& e : f.events) {
    const MouseButton b = e.right ? MouseButton::Right : MouseButton::Left;
    switch (e.kind) {
      case ReplayEvent::Kind::Text: FormKeyPress(g_, e.code); break;
      case ReplayEvent::Kind::MouseMove: FormMouseMove(g_, e.x, e.y); break;
      case ReplayEvent::Kind::MouseDown: FormMouseDown(g_, b, e.x, e.y); break;
      case ReplayEvent::Kind::MouseUp: FormMouseUp(g_, b, e.x, e.y); break;
    }
  }
  // The events go in before the frame runs, in their recorded order.
  AppIdle(g_);
  check(i);
  return true;
}
