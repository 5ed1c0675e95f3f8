// The game's own pixel routines on locked surfaces: the additive or
// subtractive blend of lights, glows and shadows, the solid fill, and the
// colour key taken from a pixel.
#pragma once
#include <cstdint>

struct Game;
class Surface;

// Blend src, centred at (x, y), into dst: added (saturating per field) or
// subtracted (floored at 0); black source pixels leave dst alone. Clip mode 0
// and 1 clip to that player's screen half, 2 to dst, others only at dst's top
// and left edges.
void transu(Game& g, int x, int y, Surface& src, Surface& dst, bool subtract, int clipmode);
// Blends go sixteen pixels at a time where the processor can (on, as at
// start) or eight (off), with the same pixels either way; true when it can.
// For the tests and benchmarks that hold the two to each other.
bool wideblends(bool on);
// Fill the whole surface with a raw pixel value.
void Erase(int colour, Surface& s);
// The surface's colour key becomes its pixel at (x, y).
void SetKey(Surface& s, int x, int y);
// Every pixel of the surface that is not `key` becomes `colour`.
void karsi(Surface& s, uint16_t colour, uint16_t key);
