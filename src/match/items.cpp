#include "match/items.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>

#include "draw/rotate.h"
#include "match/closeup.h"
#include "match/collision.h"
#include "match/driving.h"
#include "match/race.h"
#include "match/stamp.h"
#include "match/view.h"
#include "state/game.h"

namespace {

double rad(double deg) { return deg * (1.0 / 180.0) * std::numbers::pi; }

// v eases toward `to` by `step`: up when the target is greater, else down.
void ease(double& v, double to, double step) { v += to > v ? step : -step; }

// The frame of a look's strip that an item shows.
Rect framerect(const Surface& strip, int32_t anim) {
  const int32_t left = strip.width() * std::clamp(anim, 0, 9) / 10;
  return Rect{left, 0, left + strip.width() / 10, strip.height()};
}

// The one-frame picture of each look holds the frame last shown of that
// look, and serves as the collision mask of every item of the look. The
// copy into it is put off until its pixels are needed (by an overlap test
// that gets as far as them) or the step ends; items are drawn straight from
// the strip, which shows the same pixels.
struct ItemPass {
  Game& g;
  std::array<int32_t, 3> due{-1, -1, -1};  // frame owed to the picture; -1 none

  Surface& mask(int32_t look) { return *g.a.s_esinemask[look]; }
  void settle(int32_t look) {
    int32_t& f = due[look];
    if (f < 0) return;
    const Surface& strip = *g.a.s_esine[look];
    blitClip(mask(look), 0, 0, false, framerect(strip, f), strip);
    f = -1;
  }
  // Picture a at (xa, ya) against the item's one-frame picture at its place.
  bool touching(const Surface* a, int32_t xa, int32_t ya, const Esine& e) {
    if (!a) return false;
    const int32_t x = rnd(e.x), y = rnd(e.y);
    const Surface& m = mask(e.look);
    const Rect ra{xa, ya, xa + a->width(), ya + a->height()};
    if (intersect(ra, Rect{x, y, x + m.width(), y + m.height()}).empty()) return false;
    settle(e.look);
    return CollisionTest(xa, ya, *a, x, y, m, true).hit;
  }
};

// The steps of a frame's drift, the same for every item.
struct DriftSteps {
  double wobble, angle;
  explicit DriftSteps(double fps) : wobble(40 / fps), angle(50 / fps) {}
};

// The drift of litter and banknotes: new targets once the old are reached
// (to the nearest ten), then a step toward them.
void drift(Game& g, Esine& e, int32_t reach, const DriftSteps& step) {
  if (rnd(e.wobble * 0.1) == rnd(e.wobbleto * 0.1)) e.wobbleto = Random(g, 2 * reach) - reach;
  if (rnd(e.wobbleangle * 0.1) == rnd(e.wobbleangleto * 0.1)) e.wobbleangleto = Random(g, 360);
  ease(e.wobble, e.wobbleto, step.wobble);
  ease(e.wobbleangle, e.wobbleangleto, step.angle);
}

// A cone or the like: stopped dead by walls, slowed by the street, and
// kicked along by any bike (or wreck) that touches it.
void kickable(ItemPass& pass, Esine& e) {
  Game& g = pass.g;
  if (e.speed > 1 && g.a.s_walls && pass.touching(g.a.s_walls.get(), 0, 0, e)) e.speed = 0;
  e.speed -= e.speed * 5 / g.app.fps;
  for (const Bike& b : g.bikes) {
    if (pass.touching(g.a.s_bikerot[bikeframe(b)].get(), rnd(b.x), rnd(b.y), e)) {
      e.speed = b.speed * 3;
      e.heading = b.angle;
    }
  }
}

// A banknote touched by a bike: true when it is picked up. It pays only
// while both riders are whole and neither has finished a race.
bool pickedup(ItemPass& pass, const Esine& e) {
  Game& g = pass.g;
  int who = -1;
  for (int p = 0; p < 2 && who < 0; ++p) {
    const Bike& b = g.bikes[p];
    if (pass.touching(g.a.s_maskrot[bikeframe(b)].get(), rnd(b.x), rnd(b.y), e))
      who = p;
  }
  if (who < 0) return false;
  const int32_t done = racelaps(g) + 1;
  const bool pays = !g.dead[0] && !g.dead[1] && g.bikes[0].laps != done && g.bikes[1].laps != done;
  if (pays) {
    int32_t& money = g.bikes[who].money;
    money = static_cast<int32_t>(std::clamp<int64_t>(static_cast<int64_t>(money) + g.cfg.seteli,
                                                     std::numeric_limits<int32_t>::min(),
                                                     std::numeric_limits<int32_t>::max()));
  }
  return true;
}

// The cosine and sine of the last heading asked for: litter and banknotes
// all go the wind's way, so most items of a step ask for the same one.
// (Compared bit for bit, so -0 and 0 keep sines of their own signs.)
struct Heading {
  bool set = false;
  uint64_t deg = 0;
  double c = 0, s = 0;
  void at(double d) {
    if (set && std::bit_cast<uint64_t>(d) == deg) return;
    set = true;
    deg = std::bit_cast<uint64_t>(d);
    c = std::cos(rad(d));
    s = std::sin(rad(d));
  }
};

// The cosine and sine of the drift directions asked for lately, kept by
// the bits of the direction (eased half a degree a frame at 100 frames a
// second, they take few values): the same numbers std::cos and std::sin
// give, without working them out again for each item.
bool keepsines = true;
struct DriftSines {
  // Every entry holds a direction and its own cosine and sine (at first 0).
  struct Entry {
    uint64_t deg;
    double c, s;
  };
  std::array<Entry, 2048> kept;
  DriftSines() { kept.fill(Entry{std::bit_cast<uint64_t>(0.0), std::cos(rad(0.0)), std::sin(rad(0.0))}); }
  void at(double d, double& c, double& s) {
    const uint64_t bits = std::bit_cast<uint64_t>(d);
    Entry& e = kept[(bits * 0x9E3779B97F4A7C15ull) >> 53];
    if (!keepsines || e.deg != bits) {
      e.deg = bits;
      e.c = std::cos(rad(d));
      e.s = std::sin(rad(d));
    }
    c = e.c;
    s = e.s;
  }
};
thread_local DriftSines driftsines;

// Moves the item, wraps it round the map and turns its animation on.
void move(Game& g, Esine& e, Heading& along) {
  const double fps = g.app.fps;
  // A term with no speed adds nothing: most cones lie still and have no
  // drift of their own.
  if (e.speed != 0) {
    along.at(e.heading);
    e.x += along.c * e.speed / fps;
    e.y += along.s * e.speed / fps;
  }
  if (e.wobble != 0) {
    double c, s;
    driftsines.at(e.wobbleangle, c, s);
    e.x += c * e.wobble / fps;
    e.y += s * e.wobble / fps;
  }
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

// The current frame, owed to the look's one-frame picture and drawn into
// both views.
void show(ItemPass& pass, const Esine& e, const Rect (&area)[2]) {
  Game& g = pass.g;
  pass.due[e.look] = std::clamp(e.anim, 0, 9);
  if (!g.display.back) return;
  const Surface& strip = *g.a.s_esine[e.look];
  const Rect r = framerect(strip, e.anim);
  const uint16_t key = pass.mask(e.look).colorKey();
  const int32_t x = rnd(e.x), y = rnd(e.y);
  for (int v = 0; v < 2; ++v) stamp(*g.display.back, area[v], viewx(g, v, x), viewy(g, v, y), strip, r, key);
}

}  // namespace

bool keptsines(bool on) {
  const bool was = keepsines;
  keepsines = on;
  return was;
}

void itemstep(Game& g) {
  Tables& t = g.t;
  Assets& a = g.a;
  const Wind& w = t.wind;
  ItemPass pass{g};
  Surface* back = g.display.back.get();
  const Rect area[2] = {back ? viewarea(g.app.viewclip[0], *back) : Rect{},
                        back ? viewarea(g.app.viewclip[1], *back) : Rect{}};
  // Picked-up banknotes leave the table; the rest close up in one pass,
  // keeping their order.
  Heading along;
  const DriftSteps steps(g.app.fps);
  const int32_t n = std::min(t.nesine, kMaxEsine + 1);
  CloseUp<Esine> table(t.esineet.data(), 0);
  for (int32_t i = 0; i < n; ++i) {
    Esine& e = t.esineet[i];
    const bool known = e.look >= 0 && e.look < static_cast<int32_t>(a.s_esine.size()) &&
                       a.s_esinemask[e.look] && a.s_esine[e.look];
    if (known) {
      if (e.kind == 1) {
        kickable(pass, e);
      } else if (e.kind == 2) {
        if (pickedup(pass, e)) {
          table.drop(i);
          continue;
        }
        drift(g, e, 50, steps);
        e.speed = rnd(w.wind * 0.25);
        e.heading = rnd(w.winddir);
      } else if (e.kind == 0) {
        drift(g, e, 200, steps);
        e.speed = rnd(w.wind);
        e.heading = rnd(w.winddir);
      }
      move(g, e, along);
      show(pass, e, area);
    }
  }
  t.nesine = table.finish(n);
  for (int32_t look = 0; look < 3; ++look) pass.settle(look);
}
