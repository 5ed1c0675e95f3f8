/*
 * Mouse presses, moves and releases are all accepted and ignored: each handler changes nothing.
 */
#include "world/mouse.h"

#include "app/game.h"

void FormMouseDown(Game& g, MouseButton b, int x, int y) { (void)g; (void)b; (void)x; (void)y; }
void FormMouseMove(Game& g, int x, int y) { (void)g; (void)x; (void)y; }
void FormMouseUp(Game& g, MouseButton b, int x, int y) { (void)g; (void)b; (void)x; (void)y; }
