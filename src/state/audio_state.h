// The sound of one run: the effect samples, the music list and the module
// playing, and the mixer that plays them (none while sound is off).
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "state/random.h"

class Mixer;
class Platform;

struct AudioState {
  AudioState();
  ~AudioState();  // stops the sound output still playing the mixer
  AudioState(const AudioState&) = delete;
  AudioState& operator=(const AudioState&) = delete;

  std::array<uint32_t, 24> samples{};        // sample handles, 0 for none
  std::array<std::string, 6> musiclist{};    // the music module files
  int32_t musicpool = 0;                     // random choices from 0 .. musicpool - 1
  int32_t lasttrack = 0;                     // the module last drawn at random
  uint32_t musicmodule = 0;                  // the loaded module, 0 for none
  uint32_t musichandle = 0;                  // its play handle, 0 for none
  std::unique_ptr<Mixer> mixer;              // made by the audio start-up
  Platform* out = nullptr;                   // the output playing the mixer
  // While ownrandom, the sounds draw from rng of their own (a network war:
  // so that one machine's sound setting or device cannot change the war's
  // random numbers); else from the game's.
  bool ownrandom = false;
  Rng rng;

  // A network war that goes back and plays frames again: the effects each
  // frame not yet final started, so that a frame played again starts only
  // what it did not start before and stops what it starts no longer
  // (audio/audio: soundframe).
  struct Started {
    int64_t frame = 0;
    int32_t index = 0;
    uint32_t handle = 0;
    bool claimed = true;  // started, or found again, by the frame's latest run
  };
  bool logging = false;
  int64_t logframe = 0;
  std::vector<Started> started;
};
