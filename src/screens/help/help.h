// The help screens: while F1 is held on a menu page, the help lines of that
// page are filled every frame and drawn one below the other.
#pragma once
#include "state/help.h"

struct Game;

// Fills the help lines for the current menu page.
void avusta(Game& g);

// The help block of the keyboard routine: help shows only while F1 is held.
void helpkeys(Game& g);
// Draws the help lines.
void drawhelp(Game& g);
