// The keyboard routine: once per frame, the held keys become every
// key-driven change of every screen mode, each screen's block in turn.
#pragma once

struct Game;

void luekey(Game& g);
