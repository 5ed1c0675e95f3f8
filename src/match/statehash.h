// The hash of the game state in a match, part by part (bikes, persons,
// projectiles, items, particles, the random generator, the ground and wall
// pictures, the weapon table, the war and the frame timing), so that a
// replay that runs otherwise than it was recorded says where.
#pragma once
#include <string>

#include "files/replayfile.h"

struct Game;

StateHashes hashstate(Game& g);
// The names of the parts that differ, joined by ", ".
std::string hashdifference(const StateHashes& want, const StateHashes& got);
