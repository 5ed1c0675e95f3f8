#include "frontends/sdl/keys.h"

#include "platform/keys.h"

KeyScancodes scancodesOf(int key) {
  constexpr SDL_Scancode none = SDL_SCANCODE_UNKNOWN;
  if (key >= vk::F1 && key <= vk::F12) {
    // F1 ... F12 are consecutive in both numberings.
    return {static_cast<SDL_Scancode>(SDL_SCANCODE_F1 + (key - vk::F1)), none};
  }
  switch (key) {
    case vk::Tab: return {SDL_SCANCODE_TAB, none};
    case vk::Return: return {SDL_SCANCODE_RETURN, SDL_SCANCODE_KP_ENTER};
    case vk::Control: return {SDL_SCANCODE_LCTRL, SDL_SCANCODE_RCTRL};
    case vk::Escape: return {SDL_SCANCODE_ESCAPE, none};
    case vk::Left: return {SDL_SCANCODE_LEFT, none};
    case vk::Up: return {SDL_SCANCODE_UP, none};
    case vk::Right: return {SDL_SCANCODE_RIGHT, none};
    case vk::Down: return {SDL_SCANCODE_DOWN, none};
    case vk::Delete: return {SDL_SCANCODE_DELETE, none};
    case vk::D: return {SDL_SCANCODE_D, none};
    case vk::E: return {SDL_SCANCODE_E, none};
    case vk::F: return {SDL_SCANCODE_F, none};
    case vk::P: return {SDL_SCANCODE_P, none};
    case vk::S: return {SDL_SCANCODE_S, none};
    // The key left of 1, under Esc ("§" on Nordic keyboards, "`" on US ones).
    case vk::Section: return {SDL_SCANCODE_GRAVE, none};
    // The key right of L ("ö" on Nordic keyboards, ";" on US ones).
    case vk::Oe: return {SDL_SCANCODE_SEMICOLON, none};
    default: return {none, none};
  }
}
