#include "controls/replay.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>

#include "controls/replaytap.h"
#include "files/paths.h"
#include "files/replayfile.h"
#include "files/replaystate.h"
#include "state/game.h"

#ifndef ZARVO_BUILD_ID
#define ZARVO_BUILD_ID "zarvo"
#endif

std::string replaybuild() { return ZARVO_BUILD_ID; }

bool replayrecording(const Game& g) { return g.replay.tap && g.replay.tap->mode() == ReplayTap::Mode::Record; }

bool replayoffered(const Game& g) {
  // The same while the match is played back, so its picture is the same.
  return g.replay.tap && g.replay.tap->mode() != ReplayTap::Mode::Off;
}

void replaybegin(Game& g) {
  ReplayState& r = g.replay;
  // A computer rider's or another source's controls are not the machine's
  // answers: not recorded. A network war's are, as its lockstep gives them,
  // on its own tap over the war's clock and controls.
  if (!r.tap || !r.record || r.playing || (g.ctl.source && !g.net.active)) return;
  if (r.tap->mode() == ReplayTap::Mode::Record) replayclose(g);
  g.replay.startstate = savematchstart(g);
  r.frames = 0;
  r.hashsecond = 0;
  r.tap->record(nullptr);
}

void replayfailed(Game& g) {
  if (!replayrecording(g)) return;
  g.replay.tap->stop();
  g.replay.startstate.clear();
}

void replaystarted(Game& g, const std::string& levelname) {
  if (!replayrecording(g)) return;
  ReplayHeader h;
  h.build = replaybuild();
  h.matchtype = g.app.matchtype;
  h.levelname = levelname;
  h.leveltext = g.replay.loadedlevel;
  h.state = std::move(g.replay.startstate);
  g.replay.startstate.clear();
  try {
    const std::filesystem::path dir = userFile(kReplayFolder);
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) throw ReplayError(dir.string() + ": cannot be made: " + ec.message());
    tidyreplays(dir);
    // A demonstration's match replaces the one before it, apart from the
    // players' own numbered recordings.
    const std::filesystem::path file = g.ai.demo ? dir / kDemoReplay : nextreplayname(dir, h.matchtype, levelname);
    g.replay.tap->attach(std::make_unique<ReplayWriter>(file, h));
  } catch (const std::exception& e) {
    // The match is played all the same, only not recorded.
    std::fprintf(stderr, "zarvo: no replay of this match: %s\n", e.what());
    g.replay.tap->stop();
  }
}

void replayclose(Game& g) {
  g.replay.closedue = false;
  if (!replayrecording(g)) return;
  std::unique_ptr<ReplayWriter> w = g.replay.tap->stop();
  if (!w) return;
  try {
    w->finish();
    g.replay.lastfile = w->file().string();
    prunereplays(w->file().parent_path(), kReplaysKept);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zarvo: %s\n", e.what());
  }
}
