// The wind of the match easing toward its targets.
#pragma once

struct Game;

void windstep(Game& g);
