// The wall tests of small pictures (projectiles, persons) against the wall
// layer, passed over where the picture covers only blocks without a wall
// pixel; and the bookkeeping that keeps the blocks in step with changes to
// the layer.
#pragma once
#include <cstdint>

#include "match/collision.h"

struct Game;
class Surface;
struct Rect;

// CollisionTest of pic at (x, y) against the wall layer at (0, 0), exactly:
// the same result, the pixels read only where a block under the picture
// holds a wall pixel. No wall layer: no touch.
Overlap walltest(Game& g, int32_t x, int32_t y, const Surface& pic);

// A change to the wall layer confined to one rectangle: taken before the
// change, it notes whether the blocks were up to date; given to
// wallsredone after it, the blocks under the rectangle are made again from
// the pixels and the rest kept. Any other change makes them all again at
// the next test.
struct WallChange {
  bool current = false;
};
WallChange wallsbefore(const Game& g);
void wallsredone(Game& g, WallChange c, const Rect& r);
