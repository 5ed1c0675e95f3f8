#include "sim/items.h"

#include "app/game.h"

// Not written yet: items neither move nor show.
void itemstep(Game& g) { (void)g; }
