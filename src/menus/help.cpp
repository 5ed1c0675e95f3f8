/*
 * Takes the request for help and leaves the game unchanged.
 */
#include "menus/help.h"

#include "app/game.h"

void avusta(Game& g) { (void)g; }
