// A network war's stand-in for the machine, beside the replay tap: put in
// the game's platform seam and its control source while the war plays, it
// gives the war's virtual clock, both riders' controls from the frame's
// bits and the shared keys (Esc, Enter, F10, P) held when either rider holds
// them; no other key is held (but the frame-rate overlay's, which is this
// machine's own) and no pad shakes. The picture, the sound and
// the seed still go to the front end's platform.
#pragma once
#include "controls/source.h"
#include "platform/platform.h"
#include "state/net.h"

class NetTap : public Platform, public ControlSource {
 public:
  NetTap(Platform& inner, const NetState& net) : inner_(inner), net_(net) {}

  uint32_t tickCount() override { return net_.clock; }
  uint32_t randomSeed() override { return inner_.randomSeed(); }
  bool keyDown(int vk) override;
  // Quiet: frames played again on the way to the present are not shown.
  void present(const Surface& screen) override {
    if (!quiet) inner_.present(screen);
  }
  bool quiet = false;
  void beep() override { inner_.beep(); }
  void quit() override { inner_.quit(); }
  void startAudio(AudioSource& source) override { inner_.startAudio(source); }
  void stopAudio() override { inner_.stopAudio(); }
  bool padPresent(int slot) override { return inner_.padPresent(slot); }
  bool padButton(int slot, PadButton b) override { return inner_.padButton(slot, b); }
  int padAxis(int slot, PadAxis a) override { return inner_.padAxis(slot, a); }
  void padRumble(int, int, int, int) override {}

  bool controlheld(int p, Control k) override;
  bool sharedheld(Shared s) override;

 private:
  Platform& inner_;
  const NetState& net_;
};
