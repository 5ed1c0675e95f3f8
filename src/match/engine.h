// The engine sound of each rider: started when it is not playing, its rate
// and volume following the bike's speed every frame.
#pragma once
#include <cstdint>

struct Game;

// Playback rate (Hz) at speed s (px/s, taken as its size).
int32_t enginerate(double s);
// Volume when the sound is started, and the volume set every frame.
int32_t enginestartvolume(double s, int32_t maxspeed);
int32_t enginevolume(double s, int32_t maxspeed);
// Both riders' engines, player 0 panned right and player 1 left.
void enginesound(Game& g);
