// The game pads of the SDL back end: SDL's game controllers (with the
// mapping database SDL ships and an optional "gamecontrollerdb.txt" in the
// home or the data folder) in the platform's pad slots. A pad plugged in takes the
// first free slot; one pulled out frees its slot.
#pragma once
#include <SDL.h>

#include <array>
#include <string>

#include "platform/pad.h"

class SdlPads {
 public:
  // Starts SDL's game controller subsystem; without it (no joystick support)
  // every slot stays empty and a message goes to stderr.
  SdlPads();
  ~SdlPads();
  SdlPads(const SdlPads&) = delete;
  SdlPads& operator=(const SdlPads&) = delete;

  // Adds the mappings of a file in SDL's mapping format, if the file is
  // there; a file SDL cannot read is reported on stderr. The number added.
  int loadMappings(const std::string& file);
  // SDL_CONTROLLERDEVICEADDED and SDL_CONTROLLERDEVICEREMOVED; other events
  // are ignored. True when the event was a pad's.
  bool handle(const SDL_Event& e);
  // Takes in the game pads connected now that have no slot yet.
  void scan();

  bool present(int slot) const;
  bool button(int slot, PadButton b) const;
  int axis(int slot, PadAxis a) const;
  void rumble(int slot, int low, int high, int ms);
  // The slot of a controller by its joystick instance id, -1 for none.
  int slotOf(SDL_JoystickID id) const;

 private:
  void add(int deviceIndex);
  void remove(SDL_JoystickID id);

  bool init_ = false;
  std::array<SDL_GameController*, padslots> pads_{};
};
