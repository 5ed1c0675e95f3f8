// The keyboard map of the SDL back end: each key code the game asks about
// (platform/keys.h) is answered by one or two physical keys (scancodes): a
// code below 512 is its own scancode, an alias stands for two.
#pragma once
#include <SDL.h>

#include <array>

// The physical keys of one virtual key; unused slots are SDL_SCANCODE_UNKNOWN.
using KeyScancodes = std::array<SDL_Scancode, 2>;

// The scancodes of a virtual key; both unknown for a key the game does not use
// and for the mouse button (the mouse answers that one).
KeyScancodes scancodesOf(int vk);
