#include "sim/deaths.h"

#include "app/game.h"

// Not written yet: bikes are never destroyed.
void deathcheck(Game& g) { (void)g; }
