// Virtual-key codes the game asks the keyboard about. Character keys (p, e,
// d, s, f, the key left of 1 and the key right of L) are taken by their
// physical position.
#pragma once

namespace vk {
constexpr int LButton = 0x01;
constexpr int Tab = 0x09;
constexpr int Return = 0x0D;
constexpr int Control = 0x11;
constexpr int Escape = 0x1B;
constexpr int Left = 0x25;
constexpr int Up = 0x26;
constexpr int Right = 0x27;
constexpr int Down = 0x28;
constexpr int Delete = 0x2E;
constexpr int D = 'D';
constexpr int E = 'E';
constexpr int F = 'F';
constexpr int P = 'P';
constexpr int S = 'S';
constexpr int F1 = 0x70;  // F1 ... F12 are 0x70 ... 0x7B
constexpr int F2 = 0x71;
constexpr int F3 = 0x72;
constexpr int F4 = 0x73;
constexpr int F5 = 0x74;
constexpr int F10 = 0x79;
constexpr int F12 = 0x7B;
constexpr int Section = 0xDC;  // the key left of 1 ("§" on Nordic keyboards)
constexpr int Oe = 0xC0;       // the key right of L ("ö" on Nordic keyboards, ";" on US ones)
constexpr int Count = 256;
}  // namespace vk
