/*
 * Sorts SDL events between the game's form handlers and the platform object, one event per call.
 * handleEvent wraps dispatch, which picks the receiver by event type and turns window coordinates
 * into buffer pixels before a mouse handler sees them. Key and left-button presses are also
 * latched in the platform, apart from the handler calls. Once g.quitRequested is set, keys and
 * mouse no longer reach the form handlers, while window, renderer and controller events still go
 * through.
 */
#include "frontends/sdl/events.h"

#include <cstdio>
#include <exception>

#include "app/keypress.h"
#include "app/mouse.h"
#include "frontends/sdl/sdl_platform.h"
#include "frontends/sdl/text.h"
#include "screens/shutdown.h"
#include "state/game.h"

namespace {

void windowEvent(SdlPlatform& plat, const SDL_WindowEvent& w) {
  switch (w.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED: plat.setFocus(true); break;
    case SDL_WINDOWEVENT_FOCUS_LOST: plat.setFocus(false); break;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN: plat.setMinimized(true); break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN: plat.setMinimized(false); break;
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      // While frames run the next one paints; while paused, the last picture.
      plat.damaged();
      if (!plat.active()) plat.redraw();
      break;
    case SDL_WINDOWEVENT_DISPLAY_CHANGED: plat.displayChanged(); break;
    default: break;
  }
}

bool isEnter(SDL_Keycode sym) { return sym == SDLK_RETURN || sym == SDLK_RETURN2 || sym == SDLK_KP_ENTER; }

// Tested for each character, so if one of them asks to quit, the rest of the same text event is
// dropped.
void keyPress(Game& g, int code) {
  if (!g.quitRequested) FormKeyPress(g, code);
}

void dispatch(Game& g, SdlPlatform& plat, const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT: sulje(g); break;
    case SDL_WINDOWEVENT: windowEvent(plat, e.window); break;
    case SDL_KEYDOWN:
      // Seen by the next frame even when let go before it.
      if (!e.key.repeat && !(isEnter(e.key.keysym.sym) && (e.key.keysym.mod & KMOD_ALT)))
        plat.latchKey(e.key.keysym.scancode);
      // Alt+Enter belongs to the window: it is neither latched nor passed on as a character. Its
      // repeats end here too, so holding the keys toggles once.
      if (isEnter(e.key.keysym.sym) && (e.key.keysym.mod & KMOD_ALT)) {
        if (!e.key.repeat) plat.toggleFullscreen();
      } else if (const int c = controlCharOf(e.key.keysym.sym, e.key.keysym.mod)) {
        // Control characters come from the key event and printable text from SDL_TEXTINPUT; a zero
        // from controlCharOf means there is nothing to send.
        keyPress(g, c);
      }
      break;
    case SDL_TEXTINPUT:
      // One text event may carry several characters, each handed on as its own key press.
      for (int c : latin1Codes(e.text.text)) keyPress(g, c);
      break;
    case SDL_MOUSEMOTION: {
      const BufferPoint p = plat.toBuffer(e.motion.x, e.motion.y);
      if (!g.quitRequested) FormMouseMove(g, p.x, p.y);
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.button != SDL_BUTTON_LEFT && e.button.button != SDL_BUTTON_RIGHT) break;
      if (g.quitRequested) break;
      const MouseButton b = e.button.button == SDL_BUTTON_LEFT ? MouseButton::Left : MouseButton::Right;
      const BufferPoint p = plat.toBuffer(e.button.x, e.button.y);
      if (e.type == SDL_MOUSEBUTTONDOWN && b == MouseButton::Left) plat.latchLeftButton();
      if (e.type == SDL_MOUSEBUTTONDOWN) FormMouseDown(g, b, p.x, p.y);
      else FormMouseUp(g, b, p.x, p.y);
      break;
    }
    case SDL_RENDER_DEVICE_RESET: plat.dropTexture(); break;
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED: plat.pads().handle(e); break;
    default: break;
  }
}

}  // namespace

// A throw ends the work on this event alone: if the second character of a text event fails, the
// third is not delivered.
void handleEvent(Game& g, SdlPlatform& plat, const SDL_Event& e) {
  try {
    dispatch(g, plat, e);
  } catch (const std::exception& ex) {
    std::fprintf(stderr, "zarvo: %s\n", ex.what());
    plat.beep();
  }
}
