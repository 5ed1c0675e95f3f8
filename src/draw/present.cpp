/*
 * The back buffer must exist before flip, which dereferences it directly.
 */
#include "draw/present.h"

#include "state/game.h"

void flip(Game& g) { g.plat.present(*g.display.back); }
