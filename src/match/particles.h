// Blood drops and sparks in flight: moving, landing and drawing them.
#pragma once

struct Game;

void particlestep(Game& g);
