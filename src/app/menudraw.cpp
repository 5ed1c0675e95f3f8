// Drawing of the menu pages and the help screen.
#include "app/game.h"
#include "app/screens.h"

void drawmenupage(Game& g) { (void)g; }
void drawhint(Game& g) { (void)g; }
void drawhelp(Game& g) { (void)g; }
