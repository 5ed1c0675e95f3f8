// The result picture a match ends on: the scaled map, the gangs' emblems,
// victory and defeat drawn into the ground surface, and the score lines
// drawn over it every frame in the player's language (so the words never
// reach the game's state).
#pragma once
#include <string>

struct Game;
class Surface;

// Draws the result picture into the ground surface, which becomes screen
// sized; counts the win. Expects winner set (in "teurastus" it decides it
// itself from the kills); an undecided winner is shown as a draw.
void buildvoitto(Game& g);

// The result screen's lines over its picture in dst (the screen).
void drawvoitto(Game& g, Surface& dst);

// The two text lines of the result picture, in Finnish.
std::string voittorivi(const Game& g);
std::string tilannerivi(const Game& g);
