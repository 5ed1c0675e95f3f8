// Items on the ground: litter blown by the wind, objects the bikes kick
// about and banknotes to pick up; moved and drawn.
#pragma once

struct Game;

void itemstep(Game& g);
// The drift's cosines and sines are kept by direction (on, as at start) or
// worked out for every item (off), the same numbers either way; the setting
// before. For the tests that hold the two to each other.
bool keptsines(bool on);
