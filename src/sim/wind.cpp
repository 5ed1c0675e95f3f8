#include "sim/wind.h"

#include "app/game.h"

// Not written yet: the wind stays as the match began.
void windstep(Game& g) { (void)g; }
