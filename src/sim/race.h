// The race ("kilpa"): checkpoints, laps, reviving destroyed bikes and the
// finish.
#pragma once

struct Game;

// The race rules of one frame.
void racerules(Game& g);
