// Mouse input: the pointer position and the button events of the menus and
// the level editor.
#pragma once

struct Game;

enum class MouseButton { Left, Right };

void FormMouseDown(Game& g, MouseButton b, int x, int y);
void FormMouseMove(Game& g, int x, int y);
void FormMouseUp(Game& g, MouseButton b, int x, int y);
