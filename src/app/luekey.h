// The keyboard routine: once per frame, the held keys become every
// key-driven change of every screen mode.
#pragma once

struct Game;

void luekey(Game& g);

// Its blocks, in the order luekey runs them; each tests screenmode as it
// finds it. The result block returns true when luekey is to stop there, the
// match block when it paused the match.
void helpkeys(Game& g);
void menukeys(Game& g);
bool resultkeys(Game& g);
void pausekeys(Game& g);
void editorkeys(Game& g);
void shopkeys(Game& g);
bool matchkeys(Game& g);
