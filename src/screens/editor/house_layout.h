// Where the house picker (the editor's page "talot") places each house
// picture: rows across the screen, a new row 100 pixels lower whenever the
// next picture would cross the right edge.
#pragma once
#include "state/house_layout.h"

struct Game;

// Lays out s_talo [0 ... 38] by their widths for the screen width 2 vieww.
void layouthouses(Game& g);
