// Building the map of the war's next battle: its level, the match set-up,
// the ground and wall layers with the houses, the race track, pedestrians,
// litter, the pit emblems, the music and the start time.
#pragma once

struct Game;

// Builds the next battle's map; the caller then plays it (screenmode
// "peli"). When its level or a picture it needs cannot be loaded, the war
// ends instead: the reason is told, the game is back on the main menu with
// the layers of before, and the result is false.
bool buildmap(Game& g);
