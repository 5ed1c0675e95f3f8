#include "sim/smoke.h"

#include "app/game.h"

// Not written yet: puffs neither age nor show.
void smokestep(Game& g) { (void)g; }
