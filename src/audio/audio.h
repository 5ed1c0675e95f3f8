// Sound effects and music: start-up, shutdown and the engine voices.
#pragma once

struct Game;

void audiostart(Game& g);
void audiostop(Game& g);
// Stops both players' engine sounds (outside a match).
void stopengines(Game& g);
