// What a frame draws over the background in the menus, the help screen, the
// tuning shop and the level editor.
#pragma once

struct Game;

void drawmenupage(Game& g);     // the overlay of the menu page named by menupage
void drawhint(Game& g);         // the hint text under every menu page
void drawhelp(Game& g);         // the help lines
void drawshop(Game& g);         // the tuning shop overlay
void draweditor(Game& g);       // the editor overlay of its page and the mouse pointer
