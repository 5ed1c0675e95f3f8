/*
 * Each overlay function takes the game and returns without drawing anything.
 */
#include "app/screens.h"

#include "app/game.h"

void drawmenupage(Game& g) { (void)g; }
void drawhint(Game& g) { (void)g; }
void drawhelp(Game& g) { (void)g; }
void drawshop(Game& g) { (void)g; }
void draweditor(Game& g) { (void)g; }
