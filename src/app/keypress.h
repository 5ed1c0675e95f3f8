// Typed characters: level file names, gang names and the debug toggle.
#pragma once

struct Game;

// key: one character of the Latin-1 set (8 Backspace, 13 Enter, 27 Escape).
void FormKeyPress(Game& g, int key);
