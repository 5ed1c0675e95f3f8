// Smoke puffs and explosion flashes: ageing and drawing them.
#pragma once

struct Game;

void smokestep(Game& g);
