// Items on the ground: litter blown by the wind, objects the bikes kick
// about and banknotes to pick up; moved and drawn.
#pragma once

struct Game;

void itemstep(Game& g);
