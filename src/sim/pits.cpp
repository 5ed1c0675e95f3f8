#include "sim/pits.h"

#include "app/game.h"

// Not written yet: no bike is ever found in a pit.
void pitdetection(Game& g) { (void)g; }
// Not written yet: no repair, no pit victory.
void pitservice(Game& g) { (void)g; }
