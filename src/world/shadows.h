// The ground picture of a level: street texture, shadows of the houses and
// the street decoration.
#pragma once

struct Game;

void varjotetc(Game& g);
