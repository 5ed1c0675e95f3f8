/*
 * Both functions return at once, leaving the settings and the disk untouched.
 */
#include "app/game.h"
#include "settings/settings.h"

void lueini(Game& g) { (void)g; }
void writeini(Game& g) { (void)g; }
