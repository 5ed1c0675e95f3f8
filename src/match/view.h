// The split screen: where a map point lands in each player's view, and
// drawing a picture into one view only.
#pragma once
#include <cstdint>

struct Game;
struct Rect;
class Surface;

// Screen position of map point (mx, my) in view v (0: the right half,
// player 0's; 1: the left half), with that view's shake.
int32_t viewx(const Game& g, int v, int32_t mx);
int32_t viewy(const Game& g, int v, int32_t my);
// Draws the whole source with its top-left corner at (x, y), cut to `clip`
// as well as to the destination's own clip rectangle.
void drawclipped(Surface& dst, const Rect& clip, int x, int y, bool keyed, const Surface& src);
// The same for the source rectangle sr of src.
void blitclipped(Surface& dst, const Rect& clip, int x, int y, bool keyed, Rect sr, const Surface& src);
