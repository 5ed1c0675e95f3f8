#include "weapons/firing.h"

#include "app/game.h"

// Not written yet: the fire key does nothing but use up the readiness.
void ammu(Game& g) { (void)g; }
