// The menu item table: the clickable rectangles of the menu pages with their
// action codes and pictures. Entries -5 ... 13 are fixed and built by the
// load; entries 14 ... 14 + lastlevel are the level buttons of the war set-up
// page, written each time that page is drawn.
#pragma once
#include "state/assets.h"
#include "state/menuitems.h"

struct Game;

// Builds entries -5 ... 13 from the picture sizes and the display geometry.
void buildmenuitems(Game& g);
