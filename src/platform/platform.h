// The game's view of the machine: millisecond clock, random seed, held keys,
// game pads and the screen. The SDL back end and the headless driver implement it; the
// game reaches time, randomness and input only through here.
#pragma once
#include <cstdint>
#include <string>

#include "platform/pad.h"

class Surface;

// What the sound output plays: the game's mixer. The output calls render
// from a thread of its own, asking for `frames` stereo frames (left, right)
// at `rate` Hz.
class AudioSource {
 public:
  virtual ~AudioSource() = default;
  virtual void render(float* out, int frames, int rate) = 0;
};

// A new call here must be passed on by the platforms that stand between
// the game and the front end: PlatformSeam (platform/seam.h), ReplayTap
// and NetTap (controls/).
class Platform {
 public:
  virtual ~Platform() = default;
  // Milliseconds since some fixed point (the game only takes differences).
  virtual uint32_t tickCount() = 0;
  // Seed of the game's random generator, asked once per load.
  virtual uint32_t randomSeed() = 0;
  // True while the key (a code of platform/keys.h) is held.
  virtual bool keyDown(int vk) = 0;
  // Shows a finished picture of the screen (the back buffer after a frame,
  // the visible buffer while loading).
  virtual void present(const Surface& screen) = 0;
  // The display could not carry out an operation inside a frame.
  virtual void beep() {}
  // The game asks to end (orderly shutdown finished).
  virtual void quit() = 0;
  // Starts playing the source on the sound device, if there is one; the
  // source stays in use until stopAudio. Without a device nothing is heard
  // and the game goes on the same.
  virtual void startAudio(AudioSource& source) { (void)source; }
  // Stops the sound device; the source is no longer called afterwards.
  virtual void stopAudio() {}
  // Game pads, slot 0 .. padslots - 1: whether the slot holds a pad, and its
  // buttons and axes as they are now. Without pads every slot is empty.
  virtual bool padPresent(int slot) { (void)slot; return false; }
  virtual bool padButton(int slot, PadButton b) { (void)slot; (void)b; return false; }
  virtual int padAxis(int slot, PadAxis a) { (void)slot; (void)a; return 0; }
  // Shakes the pad for ms milliseconds, each motor 0 .. 65535; a pad that
  // cannot does nothing.
  virtual void padRumble(int slot, int low, int high, int ms) { (void)slot; (void)low; (void)high; (void)ms; }
};
