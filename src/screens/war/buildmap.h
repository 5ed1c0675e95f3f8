// Building the map of the war's next battle: its level, the match set-up,
// the ground and wall layers with the houses, the race track, pedestrians,
// litter, the pit emblems, the music and the start time.
#pragma once
#include <cstdint>
#include <string>

struct Game;

// Builds the next battle's map; the caller then plays it (screenmode
// "peli"). When its level or a picture it needs cannot be loaded, the war
// ends instead: the reason is told, the game is back on the main menu with
// the layers of before, and the result is false.
bool buildmap(Game& g);
// The map of the level of that name, as buildmap builds it once the level
// is chosen (a replay builds its map here).
bool buildlevel(Game& g, const std::string& name);

// Pedestrians 0 .. lastperson of the level at random free places of the
// wall layer. One that finds no free place in a bounded number of tries is
// left out with all after it. Returns how many were placed (nhenki + 1).
int32_t placepersons(Game& g);
