#include "menus/shopsetup.h"

#include "app/game.h"

// The shop's own set-up (its music, pictures and cursor) belongs with the
// shop; until it is there, this only opens the shop screen.
void buildviritys(Game& g) { g.app.screenmode = "viritys"; }
