#include "frontends/sdl/keys.h"

#include "platform/keys.h"

static_assert(vk::Escape == SDL_SCANCODE_ESCAPE && vk::Section == SDL_SCANCODE_GRAVE &&
              vk::F1 == SDL_SCANCODE_F1 && vk::F12 == SDL_SCANCODE_F12 && vk::LeftCtrl == SDL_SCANCODE_LCTRL &&
              vk::RightCtrl == SDL_SCANCODE_RCTRL && vk::KeypadEnter == SDL_SCANCODE_KP_ENTER &&
              vk::Physical == SDL_NUM_SCANCODES,
              "the game's key codes are SDL's scancodes");

KeyScancodes scancodesOf(int key) {
  constexpr SDL_Scancode none = SDL_SCANCODE_UNKNOWN;
  if (key > 0 && key < vk::Physical) return {static_cast<SDL_Scancode>(key), none};
  switch (key) {
    case vk::Return: return {SDL_SCANCODE_RETURN, SDL_SCANCODE_KP_ENTER};
    case vk::Control: return {SDL_SCANCODE_LCTRL, SDL_SCANCODE_RCTRL};
    default: return {none, none};
  }
}
