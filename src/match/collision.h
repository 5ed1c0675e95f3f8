// The one overlap test of the game (two pictures placed on the map touch
// where both have a solid pixel), and the per-bike check of every frame
// against the map edges, the other bike and the walls.
#pragma once
#include <cstdint>

struct Game;
class Surface;

// Picture a at (xa, ya) against picture b at (xb, yb): by their rectangles
// alone, or pixel by pixel when `exact`. Sets and returns g.sim.hit; an
// exact test also leaves the overlap corner in b (overlapx, overlapy) and
// the first touching pixel, topmost then leftmost, counted from 1 inside
// the overlap (hitcol, hitrow).
bool CollisionTest(Game& g, int32_t xa, int32_t ya, const Surface& a, int32_t xb, int32_t yb,
                   const Surface& b, bool exact);

// The collision step of bike g.app.player, before its history is shifted:
// the map edges undo the blocked coordinate, the other bike is pushed along
// this bike's heading, a wall throws sparks, rolls the bike back two frames
// and bounces it.
void tsekkaa(Game& g);
