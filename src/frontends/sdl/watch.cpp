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

void tell(SdlPlatform& plat, const std::string& msg) {
  std::fprintf(stderr, "zarvo: %s\n", msg.c_str());
  if (!plat.hasWindow()) return;
  SDL_SetWindowFullscreen(plat.window(), 0);
  SDL_ShowCursor(SDL_ENABLE);
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Zarvo", msg.c_str(), plat.window());
}

void title(SdlPlatform& plat, int halves, bool paused, bool ended) {
  if (!plat.hasWindow()) return;
  std::string t = "Zarvo - uusinta ";
  t += halves == 1 ? "0.5x" : std::to_string(halves / 2) + "x";
  if (ended) t += " - loppu (Esc)";
  else if (paused) t += " - tauko";
  SDL_SetWindowTitle(plat.window(), t.c_str());
}

}  // namespace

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

int watchReplay(SdlPlatform& plat, const std::string& file, const WatchOptions& opt) {
  ReplayData data;
  try {
    data = readreplay(file);
  } catch (const std::exception& e) {
    tell(plat, e.what());
    return 1;
  }
  if (data.header.build != replaybuild())
    std::fprintf(stderr, "zarvo: %s was recorded by %s, this is %s\n", file.c_str(), data.header.build.c_str(),
                 replaybuild().c_str());

  ReplayTap tap(plat);
  auto game = std::make_unique<Game>(tap);
  Game& g = *game;
  g.replay.tap = &tap;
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
    tell(plat, *failure);
    return 1;
  }
  std::optional<ReplayPlayer> player;
  try {
    player.emplace(g, std::move(data));
  } catch (const std::exception& e) {
    tell(plat, file + ": " + e.what());
    return 1;
  }
  ReplayPlayer& p = *player;

  int halves = 2;
  bool paused = false, stepone = false, leave = false, closed = false;
  bool ended = false, reported = false;
  double credit = 0;  // ms of the recording due to be played
  std::unique_ptr<Surface> shown;  // the picture with the paused or ended line on it
  uint64_t last = SDL_GetTicks64();
  title(plat, halves, paused, false);
  SDL_Event e;
  while (!leave) {
    if (!plat.active()) {
      if (SDL_WaitEvent(&e) && (e.type == SDL_WINDOWEVENT || e.type == SDL_RENDER_DEVICE_RESET))
        handleEvent(g, plat, e);
      if (e.type == SDL_QUIT) leave = closed = true;
      last = SDL_GetTicks64();
      continue;
    }
    plat.startFrame();
    while (SDL_PollEvent(&e)) {
      switch (e.type) {
        case SDL_QUIT: leave = closed = true; break;
        case SDL_KEYDOWN: {
          const int sc = e.key.keysym.scancode;
          if (sc == SDL_SCANCODE_ESCAPE) leave = true;
          else if (sc == SDL_SCANCODE_SPACE && !e.key.repeat) paused = !paused;
          else if (sc == SDL_SCANCODE_RIGHT || sc == SDL_SCANCODE_PERIOD) stepone = paused = true;
          else halves = replayspeed(halves, sc);
          if ((e.key.keysym.sym == SDLK_RETURN) && (e.key.keysym.mod & KMOD_ALT) && !e.key.repeat)
            plat.toggleFullscreen();
          title(plat, halves, paused, p.done());
          break;
        }
        case SDL_WINDOWEVENT:
        case SDL_RENDER_DEVICE_RESET:
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED: handleEvent(g, plat, e); break;
        default: break;  // the game's own input is the recording's
      }
    }
    if (leave) break;
    const uint64_t now = SDL_GetTicks64();
    if (!paused) credit += static_cast<double>(now - last) * halves / 2.0;
    last = now;
    // The frames due now; all but the last unshown.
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
    // Paused or at its end, the picture says so and names the keys, on a
    // copy, so the frame itself stays as it was played.
    if (const std::string banner = replaybannertext(halves, paused, p.done()); g.display.front && !banner.empty()) {
      const Surface& f = *g.display.front;
      if (!shown || shown->width() != f.width() || shown->height() != f.height())
        shown = std::make_unique<Surface>(f.width(), f.height());
      draw(*shown, 0, 0, false, f);
      replaybanner(g, *shown, banner);
      plat.present(*shown);
    } else if (g.display.front) {
      plat.present(*g.display.front);
    }
    plat.endFrame();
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
  if (plat.hasWindow()) SDL_SetWindowTitle(plat.window(), "Zarvo");
  // The replay's game ends without the shutdown: it writes nothing.
  game.reset();
  return closed ? 2 : 0;
}
