// The game's platform as the game sees it: every call goes to the front
// end's platform, or, while a stand-in is put in its place (a network war's
// clock and keys), to the stand-in.
#pragma once
#include "platform/platform.h"

class PlatformSeam : public Platform {
 public:
  explicit PlatformSeam(Platform& inner) : inner_(inner) {}

  // The stand-in answers from now on; null gives the front end's back.
  void divert(Platform* over) { over_ = over; }
  // The front end's platform, whatever answers now.
  Platform& inner() { return inner_; }

  uint32_t tickCount() override { return at().tickCount(); }
  uint32_t randomSeed() override { return at().randomSeed(); }
  bool keyDown(int vk) override { return at().keyDown(vk); }
  void present(const Surface& screen) override { at().present(screen); }
  void beep() override { at().beep(); }
  void quit() override { at().quit(); }
  void startAudio(AudioSource& source) override { at().startAudio(source); }
  void stopAudio() override { at().stopAudio(); }
  bool padPresent(int slot) override { return at().padPresent(slot); }
  bool padButton(int slot, PadButton b) override { return at().padButton(slot, b); }
  int padAxis(int slot, PadAxis a) override { return at().padAxis(slot, a); }
  void padRumble(int slot, int low, int high, int ms) override { at().padRumble(slot, low, high, ms); }

 private:
  Platform& at() { return over_ ? *over_ : inner_; }
  Platform& inner_;
  Platform* over_ = nullptr;
};
