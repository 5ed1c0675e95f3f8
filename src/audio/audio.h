// Sound effects and music: start-up, shutdown and the engine voices.
#pragma once
#include <cstdint>

struct Game;

void audiostart(Game& g);
void audiostop(Game& g);
// Stops both players' engine sounds (outside a match).
void stopengines(Game& g);
// Starts music module `index` of the music list; 99 picks one at random.
void kappale(Game& g, int index);
// Stops the playing music module and forgets its play handle.
void stopmusic(Game& g);
// Plays sound sample `index` on an automatic channel at priority 0 with the
// rate (Hz), volume and panning (0 centre, +64 right, -64 left) given; the
// play handle, 0 for none.
uint32_t playsample(Game& g, int index, int rate, int volume, int panning);
// False once the sound of the play handle has finished.
bool sampleplaying(Game& g, uint32_t handle);
void setsamplerate(Game& g, uint32_t handle, int rate);
void setsamplevolume(Game& g, uint32_t handle, int volume);
