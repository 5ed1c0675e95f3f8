// The game pads the game asks about: a fixed number of slots, each empty or
// holding one pad, with the buttons and axes of a standard game controller
// (in the order SDL's game controller API numbers them).
#pragma once

constexpr int padslots = 4;

enum class PadButton {
  A,
  B,
  X,
  Y,
  Back,
  Guide,
  Start,
  LeftStick,
  RightStick,
  LeftShoulder,
  RightShoulder,
  DpadUp,
  DpadDown,
  DpadLeft,
  DpadRight,
  Misc1,
  Paddle1,
  Paddle2,
  Paddle3,
  Paddle4,
  Touchpad,
  Count
};
constexpr int padbuttons = static_cast<int>(PadButton::Count);

// Sticks -32768 .. 32767 (right and down positive), triggers 0 .. 32767.
enum class PadAxis { LeftX, LeftY, RightX, RightY, TriggerLeft, TriggerRight, Count };
constexpr int padaxes = static_cast<int>(PadAxis::Count);
