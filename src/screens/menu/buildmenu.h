// Builds the menu backdrops and captions and puts the game on the main page.
#pragma once

struct Game;

void buildmenu(Game& g);
