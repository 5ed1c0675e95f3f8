// Hiring a fighter: a new person at the end of the person table, armed with
// the gun of the "persoona" item, set down ahead of the hiring bike.
#pragma once
#include <cstdint>

struct Game;

// Player p hires one fighter of item `item` (a "persoona" entry): one unit
// of its stock is used up and the fighter stands 30 pixels ahead of the
// bike's centre. A full person table refuses the fighter: nothing is used
// up and the result is false.
bool palkkaa(Game& g, int32_t p, int32_t item);
