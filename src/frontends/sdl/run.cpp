#include "frontends/sdl/run.h"

#include <cstdio>
#include <exception>
#include <memory>
#include <string>

#include "app/frame.h"
#include "app/startup.h"
#include "frontends/sdl/events.h"
#include "frontends/sdl/sdl_platform.h"
#include "frontends/sdl/startup.h"
#include "state/game.h"

namespace {

void reportStartFailure(SdlPlatform& plat, const std::string& msg) {
  std::fprintf(stderr, "zarvo: %s\n", msg.c_str());
  if (!plat.hasWindow()) return;
  // Out of full screen first, so the box is not hidden behind the game.
  SDL_SetWindowFullscreen(plat.window(), 0);
  SDL_ShowCursor(SDL_ENABLE);
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Zarvo", msg.c_str(), plat.window());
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
  Game g(plat);

  StartSteps steps;
  steps.formCreate = FormCreate;
  steps.startDisplay = startDisplay;
  steps.openWindow = [&plat, &opt](Game& game) {
    plat.openDisplay(game.display.back->width(), game.display.back->height(), opt.fullscreen);
  };
  steps.load = DGCScreen1Initialize;
  if (const auto failure = startUp(g, steps)) {
    reportStartFailure(plat, *failure);
    return 1;
  }

  SDL_StartTextInput();
  SDL_Event e;
  while (!g.quitRequested && !plat.quitRequested()) {
    if (!plat.active()) {
      // No frames while the window is inactive: wait for what happens next.
      if (SDL_WaitEvent(&e)) handleEvent(g, plat, e);
      continue;
    }
    plat.startFrame();
    while (!g.quitRequested && SDL_PollEvent(&e)) handleEvent(g, plat, e);
    if (g.quitRequested || plat.quitRequested() || !plat.active()) continue;
    AppIdle(g);
  }
  SDL_StopTextInput();
  return 0;
}
