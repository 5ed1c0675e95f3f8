// Sound effects and music: start-up, shutdown, the effect voices (engines,
// crashes, menu clicks) and the music modules.
#pragma once
#include <cstdint>

struct Game;

// Makes the mixer, starts the sound output and loads the 24 effect samples
// ("äänet\...", the engine looping); a missing or broken file is named on
// stderr and its sound stays silent.
void audiostart(Game& g);
// Frees the music module and the samples and stops the sound output.
void audiostop(Game& g);
// Stops both players' engine sounds (outside a match).
void stopengines(Game& g);
// Starts music module `index` of the music list; 99 picks one at random
// from the pool, never the one picked last. Nothing without sound.
void kappale(Game& g, int index);
// Stops the playing music module and forgets its play handle.
void stopmusic(Game& g);
// Gives the playing music module the volume mvoima.
void setmusicvolume(Game& g);
// Plays sound sample `index` on an automatic channel at priority 0 with the
// rate (Hz), volume and panning (0 centre, +64 right, -64 left) given; the
// play handle, 0 for none.
uint32_t playsample(Game& g, int index, int rate, int volume, int panning);
// False once the sound of the play handle has finished.
bool sampleplaying(Game& g, uint32_t handle);
void setsamplerate(Game& g, uint32_t handle, int rate);
void setsamplevolume(Game& g, uint32_t handle, int volume);
// A sound's random choice 0 .. n - 1: from the sounds' own generator while
// they have one, else from the game's.
int32_t soundrandom(Game& g, int32_t n);
