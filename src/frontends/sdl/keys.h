// The keyboard map of the SDL back end: each virtual key the game asks about
// (platform/keys.h) is answered by one or two physical keys (scancodes), so
// the character keys sit in the same place on every keyboard layout.
#pragma once
#include <SDL.h>

#include <array>

// The physical keys of one virtual key; unused slots are SDL_SCANCODE_UNKNOWN.
using KeyScancodes = std::array<SDL_Scancode, 2>;

// The scancodes of a virtual key; both unknown for a key the game does not use
// and for the mouse button (the mouse answers that one).
KeyScancodes scancodesOf(int vk);
