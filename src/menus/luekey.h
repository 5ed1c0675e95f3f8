// The keyboard routine: once per frame, the held keys become every
// key-driven change of every screen mode.
#pragma once

struct Game;

void luekey(Game& g);
