// The persons of the match: each chooses a target bike, walks, flees or
// hunts, shoots and is drawn.
#pragma once

struct Game;

void personstep(Game& g);
