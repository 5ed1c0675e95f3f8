// The menu pages' keys: F1, Escape, Enter, the arrows and F5 on the main,
// gang, set-up and settings pages.
#pragma once

struct Game;

// The menu block of the keyboard routine.
void menukeys(Game& g);
