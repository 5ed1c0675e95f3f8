// Setting up the tuning shop before a match.
#pragma once

struct Game;

// Readies the shop for the next match and opens it (screen mode "viritys").
void buildviritys(Game& g);
