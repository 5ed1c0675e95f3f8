#include "sim/status.h"

#include "app/game.h"

// Not written yet: nothing is shown over the views.
void statusdisplay(Game& g) { (void)g; }
