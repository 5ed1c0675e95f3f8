// The one overlap test of the game (two pictures placed on the map touch
// where both have a solid pixel), and the per-bike check of every frame
// against the map edges, the other bike and the walls.
#pragma once
#include <cstdint>

struct Game;
class Surface;

// What CollisionTest found: whether the pictures touch and, for an exact
// test that found a touch, the overlap's corner in the second picture
// (overlapx, overlapy) and the first touching pixel, topmost then leftmost,
// counted from 1 inside the overlap (hitcol, hitrow).
struct Overlap {
  bool hit = false;
  int32_t overlapx = 0, overlapy = 0;
  int32_t hitcol = 0, hitrow = 0;
  explicit operator bool() const { return hit; }
};

// Picture a at (xa, ya) against picture b at (xb, yb): by their rectangles
// alone, or pixel by pixel when `exact`.
Overlap CollisionTest(int32_t xa, int32_t ya, const Surface& a, int32_t xb, int32_t yb, const Surface& b,
                      bool exact);

// The collision step of bike p, before its history is shifted:
// the map edges undo the blocked coordinate, the other bike is pushed along
// this bike's heading, a wall throws sparks, rolls the bike back two frames
// and bounces it.
void tsekkaa(Game& g, int p);
