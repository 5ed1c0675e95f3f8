#include "sim/race.h"

#include "app/game.h"

// Not written yet: no checkpoints are counted.
void racerules(Game& g) { (void)g; }
