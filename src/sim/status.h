// The in-game status display over both views: scores, time, money, the
// selected weapon, durability and readiness bars, weapon names.
#pragma once

struct Game;

void statusdisplay(Game& g);
