// Drawing the two bikes into both views: bodies or wrecks, headlights, the
// glow beside each rider pointing toward the opponent, and the separator
// between the views.
#pragma once
#include <cstdint>

struct Game;

void grafiikka(Game& g);
// Whole degrees from a rider toward the opponent, from the rounded
// differences dx, dy (rider less opponent; each 0 taken as 1).
int32_t pointerangle(int32_t dx, int32_t dy);
