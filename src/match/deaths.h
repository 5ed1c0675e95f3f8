// Deaths: a bike whose durability is used up is destroyed, explodes once
// and is left as its wreck.
#pragma once

struct Game;

// The death check and the explosion of bike `player`.
void deathcheck(Game& g, int player);
