/*
 * Runs the start-up steps under two try blocks, so that only a failure past the first step leads
 * to sulje, and turns whatever is thrown into text that a caller can pass to tellfailure.
 */
#include "frontends/sdl/startup.h"

#include <SDL.h>

#include <cstdio>
#include <exception>

#include "frontends/sdl/sdl_platform.h"
#include "screens/shutdown.h"
#include "state/game.h"

namespace {

// Rethrows to regain the exception's type; p must not be null, which holds inside the catch blocks
// that call this.
std::string messageOf(std::exception_ptr p) {
  try {
    std::rethrow_exception(p);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown error";
  }
}

}  // namespace

std::optional<std::string> startUp(Game& g, const StartSteps& steps) {
  try {
    // An empty step is skipped, as calling an empty std::function would throw.
    if (steps.formCreate) steps.formCreate(g);
  } catch (...) {
    return messageOf(std::current_exception());
  }
  try {
    if (steps.startDisplay) steps.startDisplay(g);
    if (steps.openWindow) steps.openWindow(g);
    if (steps.load) steps.load(g);
    return std::nullopt;
  } catch (...) {
    const std::string msg = messageOf(std::current_exception());
    try {
      sulje(g);
    } catch (...) {
      // A second failure goes to stderr only, so the caller still gets the first one's message.
      std::fprintf(stderr, "zarvo: while shutting down: %s\n", messageOf(std::current_exception()).c_str());
    }
    return msg;
  }
}

void tellfailure(SdlPlatform& plat, const std::string& msg) {
  std::fprintf(stderr, "zarvo: %s\n", msg.c_str());
  if (!plat.hasWindow()) return;
  SDL_SetWindowFullscreen(plat.window(), 0);
  SDL_ShowCursor(SDL_ENABLE);
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Zarvo", msg.c_str(), plat.window());
}
