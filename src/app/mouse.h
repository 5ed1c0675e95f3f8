// Mouse input: the pointer position, handed to the screen under it with the
// button events (the menus and the level editor).
#pragma once
#include "platform/mouse.h"

struct Game;

void FormMouseDown(Game& g, MouseButton b, int x, int y);
void FormMouseMove(Game& g, int x, int y);
void FormMouseUp(Game& g, MouseButton b, int x, int y);
