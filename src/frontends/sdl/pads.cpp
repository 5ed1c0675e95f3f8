/*
 * Keeps the opened SDL controllers in a fixed array of slots and answers the game's questions by
 * slot number. Pads come in through add, from a scan of the connected devices or from an SDL
 * event, and leave through remove. When the subsystem did not start, init_ stays false, no slot is
 * ever filled, and the queries answer as for an absent pad.
 */
#include "frontends/sdl/pads.h"

#include <cstdio>
#include <filesystem>

// button() casts a PadButton straight to SDL's enum, so the two must keep the same numbers; a
// mismatch here stops the build instead of mixing up buttons.
static_assert(static_cast<int>(PadButton::A) == SDL_CONTROLLER_BUTTON_A &&
                  static_cast<int>(PadButton::Back) == SDL_CONTROLLER_BUTTON_BACK &&
                  static_cast<int>(PadButton::Start) == SDL_CONTROLLER_BUTTON_START &&
                  static_cast<int>(PadButton::LeftShoulder) == SDL_CONTROLLER_BUTTON_LEFTSHOULDER &&
                  static_cast<int>(PadButton::DpadUp) == SDL_CONTROLLER_BUTTON_DPAD_UP &&
                  static_cast<int>(PadButton::DpadRight) == SDL_CONTROLLER_BUTTON_DPAD_RIGHT &&
                  padbuttons == SDL_CONTROLLER_BUTTON_MAX,
              "pad buttons in SDL's order");
static_assert(static_cast<int>(PadAxis::LeftX) == SDL_CONTROLLER_AXIS_LEFTX &&
                  static_cast<int>(PadAxis::TriggerLeft) == SDL_CONTROLLER_AXIS_TRIGGERLEFT &&
                  static_cast<int>(PadAxis::TriggerRight) == SDL_CONTROLLER_AXIS_TRIGGERRIGHT &&
                  padaxes == SDL_CONTROLLER_AXIS_MAX,
              "pad axes in SDL's order");

SdlPads::SdlPads() {
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    std::fprintf(stderr, "zarvo: no game pads: %s\n", SDL_GetError());
    return;
  }
  init_ = true;
  scan();
}

// May run again at any time, since add passes over a pad that already has a slot.
void SdlPads::scan() {
  if (!init_) return;
  for (int i = 0; i < SDL_NumJoysticks(); ++i)
    if (SDL_IsGameController(i)) add(i);
}

// The controllers are closed before the subsystem that owns them is shut down.
SdlPads::~SdlPads() {
  for (SDL_GameController*& p : pads_) {
    if (p) SDL_GameControllerClose(p);
    p = nullptr;
  }
  if (init_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

int SdlPads::loadMappings(const std::string& file) {
  std::error_code ec;
  // The error_code form of exists does not throw; a file that cannot be looked up counts as
  // absent.
  if (!init_ || !std::filesystem::exists(file, ec)) return 0;
  const int n = SDL_GameControllerAddMappingsFromFile(file.c_str());
  if (n < 0) std::fprintf(stderr, "zarvo: %s: no pad mappings read: %s\n", file.c_str(), SDL_GetError());
  // A pad that only the file's mappings make a game pad was not told of.
  scan();
  return n < 0 ? 0 : n;
}

bool SdlPads::handle(const SDL_Event& e) {
  if (!init_) return false;
  if (e.type == SDL_CONTROLLERDEVICEADDED) {
    // For an added pad SDL gives a device index here, for a removed one the joystick instance id,
    // hence the different parameters of add and remove.
    add(e.cdevice.which);
    return true;
  }
  if (e.type == SDL_CONTROLLERDEVICEREMOVED) {
    remove(e.cdevice.which);
    return true;
  }
  return false;
}

void SdlPads::add(int deviceIndex) {
  // SDL tells of the pads already there when its subsystem starts, and a
  // pad may be told of twice: one slot each.
  if (slotOf(SDL_JoystickGetDeviceInstanceID(deviceIndex)) >= 0) return;
  // The lowest empty slot wins: with pads in 0 and 1, pulling out the first and plugging in
  // another puts the new one in 0, while the pad in 1 keeps its place.
  int free = -1;
  for (int s = 0; s < padslots && free < 0; ++s)
    if (!pads_[s]) free = s;
  if (free < 0) return;  // every slot taken: the pad is not used
  SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
  if (!c) {
    std::fprintf(stderr, "zarvo: a game pad could not be opened: %s\n", SDL_GetError());
    return;
  }
  pads_[free] = c;
}

void SdlPads::remove(SDL_JoystickID id) {
  const int s = slotOf(id);
  if (s < 0) return;
  SDL_GameControllerClose(pads_[s]);
  pads_[s] = nullptr;
}

int SdlPads::slotOf(SDL_JoystickID id) const {
  // SDL gives -1 for a device it has no id for, which must not match a slot.
  if (id < 0) return -1;
  for (int s = 0; s < padslots; ++s) {
    if (!pads_[s]) continue;
    if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pads_[s])) == id) return s;
  }
  return -1;
}

// The range test comes before the array is read; button, axis and rumble rely on it, so they take
// any slot number.
bool SdlPads::present(int slot) const { return slot >= 0 && slot < padslots && pads_[slot]; }

bool SdlPads::button(int slot, PadButton b) const {
  if (!present(slot)) return false;
  return SDL_GameControllerGetButton(pads_[slot], static_cast<SDL_GameControllerButton>(b)) != 0;
}

int SdlPads::axis(int slot, PadAxis a) const {
  if (!present(slot)) return 0;
  return SDL_GameControllerGetAxis(pads_[slot], static_cast<SDL_GameControllerAxis>(a));
}

void SdlPads::rumble(int slot, int low, int high, int ms) {
  if (!present(slot)) return;
  // The strengths must lie in 0 to 65535, as the cast keeps just the low 16 bits: 65536 would
  // become 0.
  SDL_GameControllerRumble(pads_[slot], static_cast<Uint16>(low), static_cast<Uint16>(high), static_cast<Uint32>(ms));
}
