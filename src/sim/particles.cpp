#include "sim/particles.h"

#include "app/game.h"

// Not written yet: particles neither fly nor show.
void particlestep(Game& g) { (void)g; }
