#include "world/shadows.h"

#include "app/game.h"

void varjotetc(Game& g) { (void)g; }
