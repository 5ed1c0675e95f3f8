// Window events to the game, between frames: typed characters to the
// character-key handler, mouse events in back-buffer pixels to the mouse
// handlers, window focus to the platform, closing the window to the orderly
// shutdown.
#pragma once
#include <SDL.h>

struct Game;
class SdlPlatform;

// Hands one event on. An exception in a game handler is reported and the
// event dropped, as a failed frame is; the game goes on.
void handleEvent(Game& g, SdlPlatform& plat, const SDL_Event& e);
