// Typed text for the character-key handler: SDL's UTF-8 text as Latin-1
// codes, and the three editing keys that reach it as control characters.
#pragma once
#include <SDL.h>

#include <vector>

// The characters of a text-input event that belong to the Latin-1 set, as
// codes 32 ... 126 and 160 ... 255; anything else (control codes, characters
// beyond Latin-1) is dropped.
std::vector<int> latin1Codes(const char* utf8);

// The control character a key press stands for: 8 for Backspace, 13 for
// either Enter, 27 for Escape; 0 for any other key and for Alt+Enter (which
// switches between window and full screen). Text input never carries these,
// so each arrives once.
int controlCharOf(SDL_Keycode sym, Uint16 mod);
