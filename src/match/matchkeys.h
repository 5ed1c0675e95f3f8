// The match's keys: pause, both riders' fire, driving and next weapon, read
// once a frame while the match is on.
#pragma once

struct Game;

// The match block of the keyboard routine; true when it paused the match.
bool matchkeys(Game& g);
// Pauses the match: the pause screen over a random window of the map
// (Escape or P in the match, or the pad of a rider taken away).
void pausematch(Game& g);
