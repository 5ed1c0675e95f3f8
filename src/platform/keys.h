// Key codes the game asks the keyboard about: the USB HID usage numbers of
// the physical keys (0 .. 511, the numbering SDL's scancodes use), so every
// key sits in the same place on every keyboard layout, plus a few codes above
// 511 for what the game treats as one key though it is two (either Enter,
// either Ctrl) and for the left mouse button.
#pragma once

namespace vk {
constexpr int Tab = 43;
constexpr int Escape = 41;
constexpr int Right = 79;
constexpr int Left = 80;
constexpr int Down = 81;
constexpr int Up = 82;
constexpr int Delete = 76;
constexpr int D = 7;
constexpr int E = 8;
constexpr int F = 9;
constexpr int P = 19;
constexpr int R = 21;
constexpr int S = 22;
constexpr int F1 = 58;  // F1 ... F12 are 58 ... 69
constexpr int F2 = 59;
constexpr int F3 = 60;
constexpr int F4 = 61;
constexpr int F5 = 62;
constexpr int F10 = 67;
constexpr int F12 = 69;
constexpr int Section = 53;  // the key left of 1 ("§" on Nordic keyboards, "`" on US ones)
constexpr int Oe = 51;       // the key right of L ("ö" on Nordic keyboards, ";" on US ones)
// The physical keys the aliases stand for.
constexpr int ReturnKey = 40;
constexpr int KeypadEnter = 88;
constexpr int LeftCtrl = 224;
constexpr int RightCtrl = 228;

constexpr int Physical = 512;  // codes below are physical keys
constexpr int Return = 512;    // Return or the keypad's Enter
constexpr int Control = 513;   // left or right Ctrl
constexpr int LButton = 514;   // the left mouse button
constexpr int Count = 515;

// True when the two codes share a physical key (an alias and one of its
// keys, or the same code).
constexpr bool overlaps(int a, int b) {
  if (a == b) return true;
  if (a > b) return overlaps(b, a);
  if (b == Return) return a == ReturnKey || a == KeypadEnter;
  if (b == Control) return a == LeftCtrl || a == RightCtrl;
  return false;
}
}  // namespace vk
