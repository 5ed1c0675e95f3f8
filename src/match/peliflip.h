// One game frame of a running match, and the camera step that precedes it.
#pragma once

struct Game;

// The camera of each view and the ground copied under it (player 0, then 1).
void camerastep(Game& g);
// Advances the whole match by one frame and draws it into both views.
void peliflip(Game& g);

// Steps of the frame with rules of their own.
// Every running reload timer falls and keeps its magazine shown full.
void reloadclock(Game& g);
// One pass over the projectiles that are live when it begins, in slot order.
void projectilestep(Game& g);
