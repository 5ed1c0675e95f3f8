// The result picture a match ends on: the scaled map, the gangs' emblems,
// victory and defeat and the score lines, drawn into the ground surface.
#pragma once
#include <string>

struct Game;

// Draws the result picture into the ground surface, which becomes screen
// sized; counts the win. Expects winner set (in "teurastus" it decides it
// itself from the kills); an undecided winner is shown as a draw.
void buildvoitto(Game& g);

// The two text lines of the result picture, as buildvoitto writes them.
std::string voittorivi(const Game& g);
std::string tilannerivi(const Game& g);
