// Setting up the tuning shop before a match: its backdrop with both
// players' gang emblems and item grids, the cursors and the shop's music.
#pragma once

struct Game;

// Readies the shop for the next match; the caller opens it (screen mode
// "viritys"). Both cursors go to "valmis"; the ground becomes the shop's
// 640 x 480 backdrop (shown scaled to the screen in the small display mode).
// A picture that cannot be read is told about and left out.
void buildviritys(Game& g);
