#include "sim/personstep.h"

#include "app/game.h"

// Not written yet: persons stand still and are not drawn.
void personstep(Game& g) { (void)g; }
