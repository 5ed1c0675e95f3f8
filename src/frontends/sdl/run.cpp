#include "frontends/sdl/run.h"

#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "app/frame.h"
#include "app/netwar.h"
#include "app/startup.h"
#include "audio/mixer.h"
#include "controls/replaytap.h"
#include "frontends/sdl/events.h"
#include "frontends/sdl/sdl_platform.h"
#include "frontends/sdl/startup.h"
#include "frontends/sdl/watch.h"
#include "lang/tr.h"
#include "platform/keys.h"
#include "state/game.h"

namespace {

// What the screen says while a network war waits for the other side.
std::vector<std::string> waitlines(const NetWar& w, const RunOptions& opt) {
  std::vector<std::string> l;
  switch (w.phase()) {
    case NetWar::Phase::Connecting:
      l.push_back(w.ishost() ? trf("odotetaan toista pelaajaa porttiin {1}", {std::to_string(opt.port)})
                             : trf("yhdistetään isäntään {1}", {opt.joinhost}));
      if (w.portmap())
        for (const std::string& line : portmaplines(w.portmap()->status())) l.push_back(line);
      break;
    case NetWar::Phase::Measuring: l.push_back(_("yhdistetty - mitataan viivettä")); break;
    default: l.push_back(_("yhdistetty - odotetaan että isäntä aloittaa sodan")); break;
  }
  l.push_back(_("Esc peruu"));
  return l;
}

// A war frame that has waited this long for the other side says so, and
// Esc leaves the war.
constexpr uint32_t kStallShownMs = 1000;

// One frame of the game with a network war set up or on.
void netframe(Game& g, SdlPlatform& plat, std::unique_ptr<NetWar>& net, const RunOptions& opt, bool& told) {
  NetWar& w = *net;
  tellportmap(w.portmap(), told, "zarvo");
  if (w.phase() == NetWar::Phase::Playing) {
    if (w.needlocal()) w.sendlocal(g);
    // A frame still waiting for the other side shows the last picture.
    if (w.step(g, 0) == NetWar::Step::Stalled && w.stalledms() > kStallShownMs) {
      if (plat.keyDown(vk::Escape)) w.cancel(g, N_("verkkosota keskeytettiin"));
      else netwaitscreen(g, {w.dropped() ? w.pausetext() : _("odotetaan toista konetta"), _("Esc lopettaa sodan")});
    }
  } else if (!w.setupframe(g)) {
    netwaitscreen(g, waitlines(w, opt));
  }
  if (w.phase() == NetWar::Phase::Over) net.reset();
}

}  // namespace

int runZarvo(const RunOptions& opt) {
  setGameFolders(opt.folders);
  std::unique_ptr<SdlPlatform> platPtr;
  try {
    platPtr = std::make_unique<SdlPlatform>();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zarvo: %s\n", e.what());
    return 1;
  }
  SdlPlatform& plat = *platPtr;
  if (!opt.replay.empty()) {
    const int rc = watchReplay(plat, opt.replay, WatchOptions{true, opt.fullscreen});
    return rc == 1 ? 1 : 0;
  }
  // Every match is recorded through the tap.
  ReplayTap tap(plat);
  Game g(tap);
  g.replay.tap = &tap;
  g.replay.record = true;

  StartSteps steps;
  steps.formCreate = FormCreate;
  steps.startDisplay = startDisplay;
  steps.openWindow = [&plat, &opt](Game& game) {
    plat.openDisplay(game.display.back->width(), game.display.back->height(), opt.fullscreen);
  };
  steps.load = DGCScreen1Initialize;
  if (const auto failure = startUp(g, steps)) {
    tellfailure(plat, *failure);
    return 1;
  }

  std::unique_ptr<NetWar> net;
  try {
    if (opt.nethost) net = NetWar::host(opt.port, opt.upnp);
    else if (!opt.joinhost.empty()) net = NetWar::join(opt.joinhost, opt.port);
    if (net) net->rollback = opt.rollback;
  } catch (const std::exception& e) {
    netnotstarted(g, e.what());
  }

  bool told = false;  // the router's answer is on stdout
  SDL_StartTextInput();
  SDL_Event e;
  while (!g.quitRequested && !plat.quitRequested()) {
    // A network war goes on while the window is inactive: the other machine
    // waits for this one's frames, and would take a pause for a lost link.
    if (!plat.active() && !net) {
      // No frames while the window is inactive: wait for what happens next.
      if (SDL_WaitEvent(&e)) handleEvent(g, plat, e);
      continue;
    }
    plat.startFrame();
    while (!g.quitRequested && SDL_PollEvent(&e)) handleEvent(g, plat, e);
    if (g.quitRequested || plat.quitRequested() || (!plat.active() && !net)) continue;
    if (net) netframe(g, plat, net, opt, told);
    else AppIdle(g);
    plat.endFrame();
    if (g.replay.watch) {
      // "r" on the result screen: the match just recorded, then back here.
      g.replay.watch = false;
      if (watchReplay(plat, g.replay.lastfile, WatchOptions{}) == 2) break;
      if (g.cfg.soundon && g.audio.mixer) plat.startAudio(*g.audio.mixer);
    }
  }
  SDL_StopTextInput();
  return 0;
}
