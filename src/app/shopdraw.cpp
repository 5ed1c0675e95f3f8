// Drawing of the tuning shop.
#include "app/game.h"
#include "app/screens.h"

void drawshop(Game& g) { (void)g; }
