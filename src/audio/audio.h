// Sound effects and music: start-up, shutdown and the engine voices.
#pragma once

struct Game;

void audiostart(Game& g);
void audiostop(Game& g);
// Stops both players' engine sounds (outside a match).
void stopengines(Game& g);
// Starts music module `index` of the music list; 99 picks one at random.
void kappale(Game& g, int index);
// Stops the playing music module and forgets its play handle.
void stopmusic(Game& g);
