// Drawing of the menu pages and the hint: what a frame puts over the menu
// backdrop.
#pragma once

struct Game;

void drawmenupage(Game& g);  // the overlay of the menu page named by menupage
void drawhint(Game& g);      // the hint text under every menu page
