#include "frontends/sdl/watch.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <memory>
#include <optional>

#include "app/replay.h"
#include "app/replaybanner.h"
#include "app/startup.h"
#include "controls/replay.h"
#include "frontends/sdl/events.h"
#include "frontends/sdl/sdl_platform.h"
#include "frontends/sdl/startup.h"
#include "gfx/surface.h"
#include "state/game.h"

namespace {

// The speed comes in halves, so 1 is written as 0.5x and 4 as 2x. The end mark takes the place of
// the pause mark when both hold.
void title(SdlPlatform& plat, int halves, bool paused, bool ended) {
  if (!plat.hasWindow()) return;
  std::string t = "Zarvo - uusinta ";
  t += halves == 1 ? "0.5x" : std::to_string(halves / 2) + "x";
  if (ended) t += " - loppu (Esc)";
  else if (paused) t += " - tauko";
  SDL_SetWindowTitle(plat.window(), t.c_str());
}

}  // namespace

// Up takes the first table entry above halves and Down the last one below it, so 2 goes to 4 or to
// 1, and 8 and 1 are the limits. A key with no speed returns halves unchanged, which lets the
// caller pass in any key it has no other use for.
int replayspeed(int halves, int sc) {
  static constexpr int speeds[] = {1, 2, 4, 8};
  switch (sc) {
    case SDL_SCANCODE_5: return 1;
    case SDL_SCANCODE_1: return 2;
    case SDL_SCANCODE_2: return 4;
    case SDL_SCANCODE_4: return 8;
    case SDL_SCANCODE_UP:
      for (int s : speeds)
        if (s > halves) return s;
      return 8;
    case SDL_SCANCODE_DOWN:
      for (int i = 3; i >= 0; --i)
        if (speeds[i] < halves) return speeds[i];
      return 1;
    default: return halves;
  }
}

namespace {

// The replay read and its game started on a tap of its own, ready to play;
// null, with the failure told, when either cannot be.
struct Watched {
  ReplayTap tap;
  std::unique_ptr<Game> game;
  std::optional<ReplayPlayer> player;
  explicit Watched(SdlPlatform& plat) : tap(plat) {}
};

std::unique_ptr<Watched> startwatching(SdlPlatform& plat, const std::string& file, const WatchOptions& opt) {
  ReplayData data;
  try {
    data = readreplay(file);
  } catch (const std::exception& e) {
    tellfailure(plat, e.what());
    return nullptr;
  }
  if (data.header.build != replaybuild())
    std::fprintf(stderr, "zarvo: %s was recorded by %s, this is %s\n", file.c_str(), data.header.build.c_str(),
                 replaybuild().c_str());
  auto w = std::make_unique<Watched>(plat);
  w->tap.keepShown(true);  // the last picture, shown again after hidden frames
  w->game = std::make_unique<Game>(w->tap);
  Game& g = *w->game;
  g.replay.tap = &w->tap;
  StartSteps steps;
  steps.formCreate = [&data](Game& gg) {
    FormCreate(gg);
    replaysettings(gg, data);
  };
  steps.startDisplay = startDisplay;
  steps.openWindow = [&plat, &opt](Game& gg) {
    if (opt.openWindow) plat.openDisplay(gg.display.back->width(), gg.display.back->height(), opt.fullscreen);
  };
  steps.load = DGCScreen1Initialize;
  if (const auto failure = startUp(g, steps)) {
    tellfailure(plat, *failure);
    return nullptr;
  }
  try {
    w->player.emplace(g, std::move(data));
  } catch (const std::exception& e) {
    tellfailure(plat, file + ": " + e.what());
    return nullptr;
  }
  return w;
}

// The viewer's state between frames of the window.
struct Viewer {
  int halves = 2;  // the speed
  bool paused = false, stepone = false, leave = false, closed = false;
  bool ended = false, reported = false;
  double credit = 0;  // ms of the recording due to be played
  uint64_t last = 0;
  std::unique_ptr<Surface> marked;  // the picture with the paused or ended line on it

  // Paused or at its end the picture says so and names the keys, on a
  // copy, so the frame itself stays as it was played.
  const Surface& withbanner(Game& g, const Surface& f, const ReplayPlayer& p) {
    const std::string text = replaybannertext(halves, paused, p.done());
    if (text.empty()) return f;
    if (!marked || marked->width() != f.width() || marked->height() != f.height())
      marked = std::make_unique<Surface>(f.width(), f.height());
    draw(*marked, 0, 0, false, f);
    replaybanner(g, *marked, text);
    return *marked;
  }

  // The window's events: the viewer's keys, the window's own; the game's
  // input is the recording's.
  void events(Game& g, SdlPlatform& plat, const ReplayPlayer& p) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      switch (e.type) {
        case SDL_QUIT: leave = closed = true; break;
        case SDL_KEYDOWN: key(plat, e.key, p); break;
        case SDL_WINDOWEVENT:
        case SDL_RENDER_DEVICE_RESET:
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED: handleEvent(g, plat, e); break;
        default: break;
      }
    }
  }

  void key(SdlPlatform& plat, const SDL_KeyboardEvent& k, const ReplayPlayer& p) {
    const int sc = k.keysym.scancode;
    if (sc == SDL_SCANCODE_ESCAPE) leave = true;
    else if (sc == SDL_SCANCODE_SPACE && !k.repeat) paused = !paused;
    else if (sc == SDL_SCANCODE_RIGHT || sc == SDL_SCANCODE_PERIOD) stepone = paused = true;
    else halves = replayspeed(halves, sc);
    if ((k.keysym.sym == SDLK_RETURN) && (k.keysym.mod & KMOD_ALT) && !k.repeat) plat.toggleFullscreen();
    title(plat, halves, paused, p.done());
  }

  // The frames due now, all but the last unshown.
  void play(ReplayTap& tap, ReplayPlayer& p) {
    const uint64_t now = SDL_GetTicks64();
    if (!paused) credit += static_cast<double>(now - last) * halves / 2.0;
    last = now;
    int ran = 0;
    while (!p.done() && (stepone || (!paused && credit >= p.nextstep())) && ran < 16) {
      if (!stepone) credit -= p.nextstep();
      stepone = false;
      tap.hide(true);
      p.step();
      ++ran;
    }
    tap.hide(false);
    if (p.done()) credit = 0;
    else if (ran == 16) credit = std::min(credit, 100.0);
  }

  // The end and the first difference from the recording, each told once.
  void tell(SdlPlatform& plat, const ReplayPlayer& p, const std::string& file) {
    if (p.done() && !ended) {
      ended = true;
      title(plat, halves, paused, true);
    }
    if (const auto& d = p.divergence(); d && !reported) {
      std::fprintf(stderr, "zarvo: %s: frame %d differs from the recording: %s\n", file.c_str(), d->frame,
                   d->parts.c_str());
      reported = true;
    }
  }
};

}  // namespace

int watchReplay(SdlPlatform& plat, const std::string& file, const WatchOptions& opt) {
  std::unique_ptr<Watched> w = startwatching(plat, file, opt);
  if (!w) return 1;
  Game& g = *w->game;
  ReplayPlayer& p = *w->player;
  Viewer v;
  v.last = SDL_GetTicks64();
  title(plat, v.halves, v.paused, false);
  while (!v.leave) {
    if (!plat.active()) {
      // Hidden or minimised: only the window's events, until it is back.
      SDL_Event e;
      if (SDL_WaitEvent(&e) && (e.type == SDL_WINDOWEVENT || e.type == SDL_RENDER_DEVICE_RESET))
        handleEvent(g, plat, e);
      if (e.type == SDL_QUIT) v.leave = v.closed = true;
      v.last = SDL_GetTicks64();
      continue;
    }
    plat.startFrame();
    v.events(g, plat, p);
    if (v.leave) break;
    v.play(w->tap, p);
    if (const Surface* shown = w->tap.shown()) plat.present(v.withbanner(g, *shown, p));
    plat.endFrame();
    v.tell(plat, p, file);
  }
  if (plat.hasWindow()) SDL_SetWindowTitle(plat.window(), "Zarvo");
  // The replay's game ends without the shutdown: it writes nothing.
  w->player.reset();
  w->game.reset();
  return v.closed ? 2 : 0;
}
