// The key binding page "näppäimet", opened with F3 from the settings page (its
// help under F1 names the key): each player's six riding keys and the pads'
// shaking. Enter on a key's line waits for the next key and binds it, a key
// another control has is refused, F2 puts every key back to its default, Esc
// returns to the settings page.
#pragma once

struct Game;

constexpr int bindinglines = 13;  // 12 keys (player 0's, then player 1's) and "tärinä"

// F3 on the settings page.
void openbindings(Game& g);
// The page's keys (from the menus' block of the keyboard routine).
void bindingkeys(Game& g);
void drawbindingpage(Game& g);
// The menus' line about which pad rides which bike.
void drawpadmessage(Game& g);
