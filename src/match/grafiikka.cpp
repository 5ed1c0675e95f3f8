/*
 * Draws both bikes, their headlights and a glow toward the opponent into the two halves of the
 * back buffer. Each item's map position is first turned into a position in the view it is drawn
 * for. The lights come after all the bodies so that they fall over them, and the separator goes
 * last, over the seam.
 */
#include "match/grafiikka.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "draw/pixels.h"
#include "draw/rotate.h"
#include "match/driving.h"
#include "match/view.h"
#include "state/game.h"

namespace {

struct Point {
  int32_t x, y;
};

// Where bike b's sprite corner lands in view v, shaken or not.
Point onscreen(const Game& g, int b, int v, bool shaken) {
  const Bike& k = g.bikes[b];
  Point p{viewx(g, v, rnd(k.x)), viewy(g, v, rnd(k.y))};
  if (!shaken) {
    const Bike& viewer = g.bikes[v];
    // The shake taken off is that of the view's own rider, not of the bike being placed.
    p.x -= viewer.shakex;
    p.y -= viewer.shakey;
  }
  return p;
}

void body(Game& g, int b, int v) {
  const Bike& k = g.bikes[b];
  const Surface* pic = g.dead[b]
                           ? k.wreck.get()
                           : g.a.s_bikerot[bikeframe(k)].get();
  if (!pic) return;
  const Point p = onscreen(g, b, v, true);
  drawclipped(*g.display.back, g.app.viewclip[v], p.x, p.y, true, *pic);
}

void headlight(Game& g, int b, int v) {
  if (!g.a.s_valo) return;
  const Bike& k = g.bikes[b];
  const Point p = onscreen(g, b, v, true);
  const Rd ahead = rotleft(k.angle, 20);
  transu(g, p.x + kBikeHalf + ahead.x, p.y + kBikeHalf + ahead.y, *g.a.s_valo, *g.display.back, false, v);
}

// The glow beside rider v's bike in view v, toward the other bike.
void pointer(Game& g, int v) {
  if (!g.a.s_valo2) return;
  const Bike& me = g.bikes[v];
  const Bike& them = g.bikes[1 - v];
  const Point p = onscreen(g, v, v, false);
  const Rd toward = rotleft(pointerangle(rnd(me.x - them.x), rnd(me.y - them.y)), 20);
  // View 0 is the right half, so the clamp keeps the glow's centre within the rider's own half.
  const int32_t left = v == 0 ? g.app.vieww : 0;
  const int32_t qx = std::clamp(p.x + kBikeHalf + toward.x, left, left + g.app.vieww);
  const int32_t qy = std::clamp(p.y + kBikeHalf + toward.y, 0, g.app.viewh);
  transu(g, qx, qy, *g.a.s_valo2, *g.display.back, false, v);
}

}  // namespace

int32_t pointerangle(int32_t dx, int32_t dy) {
  // Keeps the division below defined when the bikes share a column.
  if (dx == 0) dx = 1;
  if (dy == 0) dy = 1;
  int32_t a = rnd(std::atan(static_cast<double>(dy) / dx) * 180 / std::numbers::pi);
  // The arctangent covers only half a turn, so the half where the other bike is to the left is
  // added here: dx = 100, dy = 100 gives 45 + 180 = 225, up and to the left.
  if (dx >= 0) a += 180;
  return a;
}

void grafiikka(Game& g) {
  // In each view the opponent's bike is drawn over the rider's own.
  body(g, 0, 0);
  body(g, 1, 0);
  body(g, 1, 1);
  body(g, 0, 1);
  headlight(g, 0, 0);
  headlight(g, 1, 0);
  headlight(g, 1, 1);
  headlight(g, 0, 1);
  pointer(g, 0);
  pointer(g, 1);
  if (g.a.s_sep) draw(*g.display.back, g.app.vieww - 1, 0, false, *g.a.s_sep);
}
