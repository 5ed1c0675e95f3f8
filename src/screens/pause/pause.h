// The pause screen ("paussi"): Escape or P goes back to the match, F10
// abandons the war for the menus.
#pragma once

struct Game;

// The pause block of the keyboard routine.
void pausekeys(Game& g);
// The pause picture in the middle of the screen, over the map window.
void drawpause(Game& g);
