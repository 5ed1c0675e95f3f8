#include "sim/matchend.h"

#include "app/game.h"

// Not written yet: a slaughter has no time limit.
void timelimit(Game& g) { (void)g; }
// Not written yet: the match never ends this way.
void bothdestroyed(Game& g) { (void)g; }
