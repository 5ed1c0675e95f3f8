// What the desktop does with a window that asks for full screen. Under X a
// window manager carries out that request; on a bare X display (a kiosk, a
// plain startx, some tiling set-ups) nobody does, and SDL would draw for the
// whole desktop while the window keeps its first size. There the game sizes
// and places the window over the desktop itself.
#pragma once
#include <SDL.h>

// True when a window manager that carries out full-screen requests runs for
// the window's X display (it announces itself on the root window), and on
// every other kind of desktop; false on a bare X display.
bool desktopManagesFullscreen(SDL_Window* window);
