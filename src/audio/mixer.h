// The game's own sound library: 16-bit mono samples played on a fixed set of
// effect channels (rate in Hz, volume 0 .. 64, panning -64 left .. +64
// right, looping for the engine), picked automatically, and one tracker
// module at a time through libopenmpt; render() mixes it all at the output
// device's rate. Every routine may be called from the game's thread while
// the output device renders from its own.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/platform.h"

struct LoadedModule;

class Mixer : public AudioSource {
 public:
  // `channels` effect channels for automatically placed sounds.
  explicit Mixer(int channels = 16);
  ~Mixer() override;
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  // A sample of 16-bit mono sound; `loop` repeats the whole of it until the
  // sound is stopped. The sample's handle; 0 (none) for an empty sample.
  uint32_t addSample(std::vector<int16_t> data, bool loop);
  // Forgets the sample; its sounds stop.
  void freeSample(uint32_t sample);

  // Plays a sample on a free effect channel or, when all are busy, on the
  // one holding the oldest sound of no higher priority. Rate in Hz (sample
  // frames per second), volume 0 .. 64 (more counts as 64), panning -64 ..
  // +64. The play handle; 0 when nothing plays (no such sample, no channel).
  uint32_t playSample(uint32_t sample, int priority, int rate, int volume, int panning);
  // False once the sound of the play handle has ended, was stopped or lost
  // its channel (and for handle 0).
  bool playing(uint32_t handle) const;
  void setRate(uint32_t handle, int rate);
  void setVolume(uint32_t handle, int volume);
  void setPanning(uint32_t handle, int panning);
  void stopSample(uint32_t handle);
  // The sounds playing, channel by channel, with the volume as asked for.
  struct VoiceInfo {
    uint32_t handle = 0, sample = 0;
    int rate = 0, volume = 0, panning = 0;
  };
  std::vector<VoiceInfo> voices() const;

  // A tracker module (.s3m, .it, ...) from the bytes of its file. The
  // module's handle, or 0 with the reason in `error`.
  uint32_t loadModule(const std::vector<uint8_t>& bytes, std::string& error);
  // Forgets the module; its play stops.
  void freeModule(uint32_t module);
  // Plays the module from its start, `loop` for ever; any other module that
  // was playing stops. The play handle; 0 for no such module.
  uint32_t playModule(uint32_t module, bool loop);
  // Music volume 0 .. 64 (more counts as 64).
  void setMusicVolume(uint32_t handle, int volume);
  void stopModule(uint32_t handle);
  // True while the play handle's module is playing.
  bool musicPlaying(uint32_t handle) const;

  // Mixes `frames` stereo frames (left, right) at `rate` Hz into `out`,
  // replacing what was there; values stay within -1 .. 1.
  void render(float* out, int frames, int rate) override;
  void render(int16_t* out, int frames, int rate);

 private:
  struct Sample {
    std::vector<int16_t> data;
    bool loop = false;
  };
  struct Voice {
    uint32_t handle = 0;  // 0: the channel is free
    uint32_t sample = 0;
    std::shared_ptr<const Sample> s;
    double pos = 0;
    int rate = 0, volume = 0, panning = 0, priority = 0;  // volume as asked for
    uint64_t started = 0;
  };
  struct Song {
    uint32_t handle = 0;  // 0: no music
    uint32_t module = 0;
    int volume = 64;
  };

  uint32_t nextHandle();
  Voice* find(uint32_t handle);
  const Voice* find(uint32_t handle) const;

  mutable std::mutex m_;
  std::vector<Voice> voices_;
  std::map<uint32_t, std::shared_ptr<const Sample>> samples_;
  std::map<uint32_t, std::unique_ptr<LoadedModule>> modules_;
  Song song_;
  uint32_t handles_ = 0;
  uint64_t starts_ = 0;
  std::vector<float> scratch_;
};
