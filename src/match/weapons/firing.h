// Firing: the selected entry of the weapon table of the current player
// launches its projectiles or hires a fighter.
#pragma once

struct Game;

// Fires the selected weapon of bike `player` (the caller has found the
// bike ready and set its reload to 0).
void ammu(Game& g, int player);
