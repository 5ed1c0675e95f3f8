// The keys of the tuning shop.
#include "app/game.h"
#include "menus/luekey.h"

// Not written yet.
void shopkeys(Game& g) { (void)g; }
