// The end of a match: the result picture (buildvoitto) with the scaled
// map, the gangs' emblems, victory and defeat and the score lines, and
// what Enter does on it (the next match's shop, or the menus after the
// last match of the war).
#pragma once
#include <string>

struct Game;

// Draws the result picture into the ground surface, which becomes screen
// sized; counts the win. Expects winner set (in "teurastus" it decides it
// itself from the kills); an undecided winner is shown as a draw.
void buildvoitto(Game& g);
// Enter on the result screen: the shop of the next match while the war
// has matches left, otherwise the menus.
void jatkasota(Game& g);

// The two text lines of the result picture, as buildvoitto writes them.
std::string voittorivi(const Game& g);
std::string tilannerivi(const Game& g);
