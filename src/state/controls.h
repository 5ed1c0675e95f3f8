// The riders' controls: each player's keys, the pad riding each bike, the
// pads' state between frames and the key binding page "näppäimet".
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/keys.h"
#include "platform/pad.h"
#include "state/modes.h"

// A player's own controls: the six riding ones, then the shop's (on the
// keyboard the shop's are the riding keys: Prev on Throttle, Next on Brake,
// FiveOn on Right, FiveBack on Left, Buy on Fire, Sell on NextWeapon).
enum class Control { Left, Right, Throttle, Brake, Fire, NextWeapon, Prev, Next, FiveOn, FiveBack, Buy, Sell };
constexpr int ridingcontrols = 6;

// The controls both players share: Escape (Esc, a riding pad's Start),
// Continue (Enter, a riding pad's A or Start), Abandon (F10, a riding pad's
// Back).
enum class Shared { Escape, Continue, Abandon };

using KeyBindings = std::array<int, ridingcontrols>;

// Today's keys: player 0 on the arrows, Ctrl and Enter; player 1 on s, f, e,
// d, Tab and the key left of 1.
constexpr std::array<KeyBindings, 2> defaultkeys{{
    {vk::Left, vk::Right, vk::Up, vk::Down, vk::Control, vk::Return},
    {vk::S, vk::F, vk::E, vk::D, vk::Tab, vk::Section},
}};

// A stick counts as held past `stickon` and lets go only under `stickoff`,
// so a stick resting on the boundary does not chatter; triggers the same.
constexpr int stickon = 12000;
constexpr int stickoff = 8000;

// The held state of a pad's directions and triggers, kept between frames.
struct PadHeld {
  bool left = false, right = false, up = false, down = false;
  bool triggerleft = false, triggerright = false;
};

class ControlSource;

struct ControlsState {
  // Answers for both riders in place of the keys, pads and computer riders
  // while set (controls/source.h).
  ControlSource* source = nullptr;
  std::array<KeyBindings, 2> keys = defaultkeys;
  std::array<int, 2> pad{-1, -1};           // the slot riding each bike, -1 none
  std::array<PadHeld, padslots> held{};     // per slot, updated once a frame
  std::array<bool, padslots> present{};     // last frame's look at the slots
  // Each slot's buttons this frame and the frame before, and those held
  // since the screen changed to the result screen or the shop, which count
  // only once let go.
  std::array<std::array<bool, padbuttons>, padslots> buttons{};
  std::array<std::array<bool, padbuttons>, padslots> prevbuttons{};
  std::array<std::array<bool, padbuttons>, padslots> masked{};
  std::optional<ScreenMode> lastmode;       // the screen mode padstep last saw (none before its first frame)
  std::string padmessage;                   // which pad rides which bike, for the menus
  bool rumble = true;                       // "tärinä": pads shake on hits and deaths
  // The pointer on the menu pages: the pad whose A went down, -1 none.
  int pointerpad = -1;
  double pointerx = 0, pointery = 0;

  // The binding page: the line under the cursor (0 .. 11 the keys, player 0
  // first, then the rumble line), whether a key is awaited for it, the keys
  // held when the wait began (they must be let go first), what the page says.
  int32_t bindsel = 0;
  bool waiting = false;
  std::array<bool, vk::Count> heldatwait{};
  std::string bindmessage;
};
