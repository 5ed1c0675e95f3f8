// The split screen: where a map point lands in each player's view, and
// drawing a picture into one view only.
#pragma once
#include <cstdint>

#include "state/game.h"

// Screen position of map point (mx, my) in view v (0: the right half,
// player 0's; 1: the left half), with that view's shake. Inline: the
// particles, items and smoke ask for it thousands of times a frame.
inline int32_t viewx(const Game& g, int v, int32_t mx) {
  const Bike& b = g.bikes[v];
  const int32_t base = v == 0 ? g.app.vieww : 0;
  return mx - g.app.viewrect[v].left + base + b.shakex;
}
inline int32_t viewy(const Game& g, int v, int32_t my) {
  const Bike& b = g.bikes[v];
  return my - g.app.viewrect[v].top + b.shakey;
}
// Draws the whole source with its top-left corner at (x, y), cut to `clip`
// as well as to the destination's own clip rectangle.
void drawclipped(Surface& dst, const Rect& clip, int x, int y, bool keyed, const Surface& src);
// The same for the source rectangle sr of src.
void blitclipped(Surface& dst, const Rect& clip, int x, int y, bool keyed, Rect sr, const Surface& src);
