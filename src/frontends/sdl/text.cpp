/*
 * Filters decoded UTF-8 down to Latin-1 codes and maps a few keys to control codes by plain
 * comparison, keeping no state.
 */
#include "frontends/sdl/text.h"

#include "gfx/utf8.h"

std::vector<int> latin1Codes(const char* utf8) {
  std::vector<int> out;
  // A null pointer counts as empty text.
  if (!utf8) return out;
  for (uint32_t c : utf8Decode(utf8)) {
    if ((c >= 32 && c <= 126) || (c >= 160 && c <= 255)) out.push_back(static_cast<int>(c));
  }
  return out;
}

int controlCharOf(SDL_Keycode sym, Uint16 mod) {
  switch (sym) {
    case SDLK_BACKSPACE: return 8;
    case SDLK_RETURN:
    case SDLK_RETURN2:
    case SDLK_KP_ENTER: return (mod & KMOD_ALT) ? 0 : 13;
    case SDLK_ESCAPE: return 27;
    default: return 0;
  }
}
