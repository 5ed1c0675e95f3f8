/*
 * Spares the pixel test where a picture lies only over empty parts of the wall layer. The layer is
 * divided into square blocks, each flagged when it holds a wall pixel; with the blocks enabled,
 * walltest calls CollisionTest only if a flag under the picture is set. The flags carry the
 * layer's id and version, and a mismatch makes walltest build them all again. A confined change
 * avoids that when wallsbefore runs ahead of it and wallsredone after it.
 */
#include "match/wallblocks.h"

#include <algorithm>

#include "gfx/surface.h"
#include "state/game.h"

namespace {

constexpr int32_t kB = WallBlocks::kBlock;

bool current(const WallBlocks& b, const Surface& walls) {
  return b.surface == walls.id() && b.version == walls.version();
}

// The blocks of columns [c0, c1) and rows [r0, r1) made from the pixels.
void scan(WallBlocks& b, const Surface& walls, int32_t c0, int32_t r0, int32_t c1, int32_t r1) {
  const int32_t w = walls.width(), h = walls.height();
  for (int32_t r = r0; r < r1; ++r) {
    uint8_t* any = b.any.data() + static_cast<size_t>(r) * b.cols;
    std::fill(any + c0, any + c1, uint8_t{0});
    const int32_t y1 = std::min(h, (r + 1) * kB);
    for (int32_t y = r * kB; y < y1; ++y) {
      const uint16_t* row = walls.row(y);
      for (int32_t c = c0; c < c1; ++c) {
        if (any[c]) continue;
        const int32_t x1 = std::min(w, (c + 1) * kB);
        uint16_t solid = 0;
        for (int32_t x = c * kB; x < x1; ++x) solid |= static_cast<uint16_t>(row[x] != kTransparent);
        any[c] = static_cast<uint8_t>(solid);
      }
    }
  }
}

void rebuild(WallBlocks& b, const Surface& walls) {
  // Rounded up, so that a last partial block still covers the pixels at the right and bottom
  // edges.
  b.cols = (walls.width() + kB - 1) / kB;
  b.rows = (walls.height() + kB - 1) / kB;
  b.any.assign(static_cast<size_t>(b.cols) * b.rows, 0);
  scan(b, walls, 0, 0, b.cols, b.rows);
  b.surface = walls.id();
  b.version = walls.version();
}

}  // namespace

Overlap walltest(Game& g, int32_t x, int32_t y, const Surface& pic) {
  if (!g.a.s_walls) return {};
  const Surface& walls = *g.a.s_walls;
  WallBlocks& b = g.wallblocks;
  if (b.enabled) {
    const Rect in = intersect(Rect{x, y, x + pic.width(), y + pic.height()}, walls.fullRect());
    if (in.empty()) return {};
    if (!current(b, walls)) rebuild(b, walls);
    bool any = false;
    for (int32_t r = in.top / kB; r <= (in.bottom - 1) / kB && !any; ++r)
      for (int32_t c = in.left / kB; c <= (in.right - 1) / kB; ++c) any |= b.any[static_cast<size_t>(r) * b.cols + c] != 0;
    if (!any) return {};
  }
  return CollisionTest(x, y, pic, 0, 0, walls, true);
}

WallChange wallsbefore(const Game& g) {
  return WallChange{g.a.s_walls && current(g.wallblocks, *g.a.s_walls)};
}

void wallsredone(Game& g, WallChange c, const Rect& r) {
  // Blocks already stale before the change keep their old version, so the next test rebuilds them
  // all; stamping them here would hide the earlier change.
  if (!c.current || !g.a.s_walls) return;
  const Surface& walls = *g.a.s_walls;
  WallBlocks& b = g.wallblocks;
  const Rect in = intersect(r, walls.fullRect());
  if (!in.empty()) scan(b, walls, in.left / kB, in.top / kB, (in.right - 1) / kB + 1, (in.bottom - 1) / kB + 1);
  b.version = walls.version();
}
