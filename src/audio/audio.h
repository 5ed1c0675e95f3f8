// Sound effects and music: start-up, shutdown, the effect voices (engines,
// crashes, menu clicks) and the music modules.
#pragma once
#include <cstdint>

struct Game;

// The effect samples the game's code names, by their place in the sample
// list ("äänet\" + the name + ".wav").
namespace sound {
constexpr int pum = 0;       // an explosion
constexpr int kilkol = 2;    // a bike against a wall
constexpr int moottori = 3;  // the engine, looping
constexpr int piu = 4;       // a bullet's impact: soittele picks one of five
constexpr int kuolio = 8;    // the first of the four cries of a person killed, 8 .. 11
constexpr int tyhja = 17;    // an empty gun
constexpr int klak = 18;     // menus: the cursor moves
constexpr int klik = 19;     // menus: a value changes, a caption is clicked
constexpr int klok = 20;     // menus: Enter
}  // namespace sound
// kappale: a module drawn at random.
constexpr int kRandomTrack = 99;

// Makes the mixer, starts the sound output and loads the 24 effect samples
// ("äänet\...", the engine looping); a missing or broken file is named on
// stderr and its sound stays silent.
void audiostart(Game& g);
// Frees the music module and the samples and stops the sound output.
void audiostop(Game& g);
// Stops both players' engine sounds (outside a match).
void stopengines(Game& g);
// Starts music module `index` of the music list; kRandomTrack picks one at random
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
// A network war's frames that may be played again (rollback): frame f
// begins, for the first time or again; its end, where a frame played again
// stops the effects its earlier run started and this one did not; the
// frames up to f are final, their effects forgotten. While frames are
// logged, an effect a frame played again starts anew (the same sample) is
// the one already playing, and its handle is given.
void soundframe(Game& g, int64_t f, bool again);
void soundframeend(Game& g);
void soundsfinal(Game& g, int64_t f);
// False once the sound of the play handle has finished.
bool sampleplaying(Game& g, uint32_t handle);
void setsamplerate(Game& g, uint32_t handle, int rate);
void setsamplevolume(Game& g, uint32_t handle, int volume);
// A sound's random choice 0 .. n - 1: from the sounds' own generator while
// they have one, else from the game's.
int32_t soundrandom(Game& g, int32_t n);
