/*
 * Both functions return at once, changing nothing in the game and drawing nothing.
 */
#include "sim/peliflip.h"

#include "app/game.h"

void camerastep(Game& g) { (void)g; }
void peliflip(Game& g) { (void)g; }
