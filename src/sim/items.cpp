#include "sim/items.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>

#include "app/game.h"
#include "gfx/rotate.h"
#include "sim/collision.h"
#include "sim/driving.h"
#include "sim/race.h"
#include "sim/view.h"

namespace {

double rad(double deg) { return deg * (1.0 / 180.0) * std::numbers::pi; }

// v eases toward `to` by `step`: up when the target is greater, else down.
void ease(double& v, double to, double step) { v += to > v ? step : -step; }

// The drift of litter and banknotes: new targets once the old are reached
// (to the nearest ten), then a step toward them.
void drift(Game& g, Esine& e, int32_t reach) {
  const double fps = g.app.fps;
  if (rnd(e.wobble * 0.1) == rnd(e.wobbleto * 0.1)) e.wobbleto = Random(g, 2 * reach) - reach;
  if (rnd(e.wobbleangle * 0.1) == rnd(e.wobbleangleto * 0.1)) e.wobbleangleto = Random(g, 360);
  ease(e.wobble, e.wobbleto, 40 / fps);
  ease(e.wobbleangle, e.wobbleangleto, 50 / fps);
}

// Picture a at (xa, ya) against the item's one-frame picture at its place.
bool touching(Game& g, const Surface* a, int32_t xa, int32_t ya, const Surface& mask,
              const Esine& e) {
  return a && CollisionTest(g, xa, ya, *a, rnd(e.x), rnd(e.y), mask, true);
}

// A cone or the like: stopped dead by walls, slowed by the street, and
// kicked along by any bike (or wreck) that touches it.
void kickable(Game& g, Esine& e, const Surface& mask) {
  if (e.speed > 1 && g.a.s_walls &&
      CollisionTest(g, rnd(e.x), rnd(e.y), mask, 0, 0, *g.a.s_walls, true))
    e.speed = 0;
  e.speed -= e.speed * 5 / g.app.fps;
  for (const Bike& b : g.bikes) {
    const Surface* pic = g.a.s_bikerot[static_cast<size_t>(bikeframe(b))].get();
    if (touching(g, pic, rnd(b.x), rnd(b.y), mask, e)) {
      e.speed = b.speed * 3;
      e.heading = b.angle;
    }
  }
}

// A banknote touched by a bike: true when it is picked up. It pays only
// while both riders are whole and neither has finished a race.
bool pickedup(Game& g, const Esine& e, const Surface& mask) {
  int who = -1;
  for (int p = 0; p < 2 && who < 0; ++p) {
    const Bike& b = g.bikes[static_cast<size_t>(p)];
    if (touching(g, g.a.s_maskrot[static_cast<size_t>(bikeframe(b))].get(), rnd(b.x), rnd(b.y),
                 mask, e))
      who = p;
  }
  if (who < 0) return false;
  const int32_t done = racelaps(g) + 1;
  const bool pays = !g.dead[0] && !g.dead[1] && g.bikes[0].laps != done && g.bikes[1].laps != done;
  if (pays) {
    int32_t& money = g.bikes[static_cast<size_t>(who)].money;
    money = static_cast<int32_t>(std::clamp<int64_t>(static_cast<int64_t>(money) + g.cfg.seteli,
                                                     std::numeric_limits<int32_t>::min(),
                                                     std::numeric_limits<int32_t>::max()));
  }
  return true;
}

// Moves the item, wraps it round the map and turns its animation on.
void move(Game& g, Esine& e) {
  const double fps = g.app.fps;
  e.x += std::cos(rad(e.heading)) * e.speed / fps;
  e.y += std::sin(rad(e.heading)) * e.speed / fps;
  e.x += std::cos(rad(e.wobbleangle)) * e.wobble / fps;
  e.y += std::sin(rad(e.wobbleangle)) * e.wobble / fps;
  const int32_t mapw = g.lvl.mapw, maph = g.lvl.maph;
  if (e.x > mapw) e.x = 0;
  if (e.x < 0) e.x = mapw;
  if (e.y > maph) e.y = 0;
  if (e.y < 0) e.y = maph;
  // Faster items turn over faster: a new frame on average every N frames.
  bool animates = true;
  int32_t n = 0;
  if (e.kind == 1) {
    animates = e.speed > 10;
    if (animates) n = rnd(600 - e.speed) / g.app.fps;
  } else {
    n = rnd(600 - e.wobble - e.wobbleto) / g.app.fps;
  }
  if (animates && n >= 0 && (n == 0 || Random(g, n) == 0)) e.anim += 1;
  if (e.anim > 9) e.anim = 0;
}

// The current frame of the strip into the look's one-frame picture, which
// is drawn into both views.
void show(Game& g, const Esine& e, Surface& mask, const Surface& strip) {
  const int32_t fw = strip.width() / 10;
  const int32_t left = strip.width() * std::clamp(e.anim, 0, 9) / 10;
  blitClip(mask, 0, 0, false, Rect{left, 0, left + fw, strip.height()}, strip);
  if (!g.display.back) return;
  const int32_t x = rnd(e.x), y = rnd(e.y);
  for (int v = 0; v < 2; ++v)
    drawclipped(*g.display.back, g.app.viewclip[static_cast<size_t>(v)], viewx(g, v, x),
                viewy(g, v, y), true, mask);
}

}  // namespace

void itemstep(Game& g) {
  Tables& t = g.t;
  Assets& a = g.a;
  const Wind& w = t.wind;
  // Picked-up banknotes leave the table; the rest close up in one pass,
  // keeping their order.
  int32_t kept = 0;
  const int32_t n = std::min(t.nesine, kMaxEsine + 1);
  for (int32_t i = 0; i < n; ++i) {
    Esine& e = t.esineet[static_cast<size_t>(i)];
    const bool known = e.look >= 0 && e.look < static_cast<int32_t>(a.s_esine.size());
    Surface* mask = known ? a.s_esinemask[static_cast<size_t>(e.look)].get() : nullptr;
    const Surface* strip = known ? a.s_esine[static_cast<size_t>(e.look)].get() : nullptr;
    if (mask && strip) {
      if (e.kind == 1) {
        kickable(g, e, *mask);
      } else if (e.kind == 2) {
        if (pickedup(g, e, *mask)) continue;
        drift(g, e, 50);
        e.speed = rnd(w.wind * 0.25);
        e.heading = rnd(w.winddir);
      } else if (e.kind == 0) {
        drift(g, e, 200);
        e.speed = rnd(w.wind);
        e.heading = rnd(w.winddir);
      }
      move(g, e);
      show(g, e, *mask, *strip);
    }
    if (kept != i) t.esineet[static_cast<size_t>(kept)] = e;
    ++kept;
  }
  t.nesine = kept;
}
