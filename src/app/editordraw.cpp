// Drawing of the level editor's pages and the mouse pointer.
#include "app/game.h"
#include "app/screens.h"

void draweditor(Game& g) { (void)g; }
