// The headless platform: the test double of the game's platform, on a
// virtual millisecond clock with a seeded random generator, keys and pads
// set by a script or a test, and counts of what the game asked of it.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "platform/keys.h"
#include "platform/pad.h"
#include "platform/platform.h"

class HeadlessPlatform : public Platform {
 public:
  uint32_t tickCount() override { return now; }
  uint32_t randomSeed() override { return seed; }
  // Held, or pressed since a frame last asked about the key: a press shorter
  // than a frame is seen by the next frame, as the window's keyboard does.
  bool keyDown(int vk) override;
  void present(const Surface& screen) override;
  void beep() override { ++beeps; }
  void quit() override { quitCalled = true; }
  bool padPresent(int slot) override {
    if (padsource) return padsource->padPresent(slot);
    return pad(slot) && pad(slot)->present;
  }
  bool padButton(int slot, PadButton b) override {
    if (padsource) return padsource->padButton(slot, b);
    const Pad* p = pad(slot);
    return p && p->present && p->buttons[static_cast<size_t>(b)];
  }
  int padAxis(int slot, PadAxis a) override {
    if (padsource) return padsource->padAxis(slot, a);
    const Pad* p = pad(slot);
    return p && p->present ? p->axes[static_cast<size_t>(a)] : 0;
  }
  void padRumble(int slot, int low, int high, int ms) override {
    rumbles.push_back({slot, low, high, ms});
    if (padsource) padsource->padRumble(slot, low, high, ms);
  }

  // A pad as the script set it: present, buttons held, axes.
  struct Pad {
    bool present = false;
    std::array<bool, padbuttons> buttons{};
    std::array<int, padaxes> axes{};
  };
  struct RumbleCall {
    int slot, low, high, ms;
  };
  Pad* pad(int slot) { return slot >= 0 && slot < padslots ? &pads[slot] : nullptr; }

  uint32_t now = 1000;  // the virtual clock, ms
  uint32_t seed = 1;
  std::array<bool, vk::Count> keys{};
  // A script's key and left-button presses and releases.
  void press(int vk);
  void release(int vk);
  // After each frame: the presses a frame has asked about are let go.
  void endFrame();
  std::array<bool, vk::Count> latched{}, seen{};
  std::array<Pad, padslots> pads{};
  // When set, the pads are this platform's (a test's real pads) instead.
  Platform* padsource = nullptr;
  std::vector<RumbleCall> rumbles;
  int presents = 0;
  int beeps = 0;
  bool quitCalled = false;
};
