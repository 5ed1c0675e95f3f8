#include "match/weapons/projectiles.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "audio/audio.h"
#include "controls/controls.h"
#include "draw/pixels.h"
#include "draw/rotate.h"
#include "match/closeup.h"
#include "match/collision.h"
#include "match/soittele.h"
#include "match/view.h"
#include "match/wallblocks.h"
#include "match/weapons/corpses.h"
#include "match/weapons/crowdgrid.h"
#include "match/weapons/effects.h"
#include "match/weapons/persons.h"
#include "state/game.h"

namespace {

constexpr double kDeg = std::numbers::pi / 180.0;

int32_t clampframe(int32_t f) { return std::clamp(f, 0, 36); }

// Rectangles of two pictures placed on the map meet (the quick test that
// decides most overlap tests before any pixel is read).
inline bool boxesmeet(int32_t xa, int32_t ya, const Surface& a, int32_t xb, int32_t yb,
                      const Surface& b) {
  return xa < xb + b.width() && xb < xa + a.width() && ya < yb + b.height() && yb < ya + a.height();
}

// The projectile as it lies in its slot while the step works on it.
struct Step {
  Projectile& p;
  const Weapon& w;
  const Surface* pic = nullptr;  // the sprite frame of its heading
  int32_t px = 0, py = 0;        // the sprite's top-left corner
};

// How the flight ended: not at all, at the end (shrapnel first when the
// round explodes) or straight at the blast.
enum class Exit { None, End, Blast };

void kill(Game& g, const Step& s, int32_t i) {
  Tables& t = g.t;
  const Henki h = t.persons[i];
  const double hx = h.x, hy = h.y;
  Bike& credited = g.bikes[s.p.owner == 1 ? 1 : 0];
  ++credited.victims;
  // Blood.
  const int32_t count = s.w.blast == 1 ? Random(g, 50) + 200 : Random(g, 50) + 50;
  vertaa(g, rnd(hx), rnd(hy), count, s.w.speed / 2, s.p.angle, 0, 50);
  // The corpse, baked into the ground for the rest of the match.
  const int32_t kind = std::clamp(s.w.corpse, 0, 2);
  if (g.a.s_ttk[kind] && g.a.s_ground)
    draw(*g.a.s_ground, rnd(hx) - 7, rnd(hy) - 7, true, turnedcorpse(g, kind, rnd(-h.heading)));
  // Money, unless a rider is dead.
  if (!g.dead[0] && !g.dead[1]) {
    const int32_t n = Random(g, 2) + 1;
    for (int32_t k = 0; k < n; ++k) {
      Esine e;
      e.x = rnd(hx + 3);
      e.y = rnd(hy + 3);
      e.kind = 2;
      e.look = 2;
      e.heading = Random(g, 360);
      e.speed = 0;
      lisaaesine(g, e);
    }
  }
  poistahenki(g, i);
  soittele(g, s.px, s.py, sound::kuolio + Random(g, 4), 0);
}

// The hit tests of a test frame; the exit they lead to.
Exit collide(Game& g, const Step& s, bool visible) {
  Tables& t = g.t;
  Assets& a = g.a;
  const Weapon& w = s.w;
  // Persons, only near a view; the first one hit dies.
  if (visible) {
    const double left = s.px, top = s.py, right = s.px + s.pic->width(), bottom = s.py + s.pic->height();
    const auto hits = [&](int32_t i) {
      const Henki& h = t.persons[i];
      // Rounding moves the person's corner by half a pixel at most, so one
      // whose sprite cannot reach the projectile's is passed over at once.
      if (h.x - 0.5 >= right || h.y - 0.5 >= bottom) return false;
      const SurfacePtr& hp =
          a.s_person[std::clamp(h.look, 0, 6)][clampframe(h.frame)];
      if (!hp) return false;
      if (h.x + 0.5 + hp->width() <= left || h.y + 0.5 + hp->height() <= top) return false;
      const int32_t hx = rnd(h.x), hy = rnd(h.y);
      if (!boxesmeet(s.px, s.py, *s.pic, hx, hy, *hp)) return false;
      return CollisionTest(s.px, s.py, *s.pic, hx, hy, *hp, true).hit;
    };
    // The same tests in the same order, over the persons of the cells
    // round the projectile or, without the cells, over all of them.
    int32_t victim = -1;
    if (crowdgridusable(g)) {
      for (int32_t i : nearpersons(g, s.px, s.py, s.px + s.pic->width(), s.py + s.pic->height()))
        if (hits(i)) {
          victim = i;
          break;
        }
    } else {
      for (int32_t i = 0; i <= t.nhenki; ++i)
        if (hits(i)) {
          victim = i;
          break;
        }
    }
    if (victim >= 0) {
      kill(g, s, victim);
      return Exit::End;
    }
  }
  // Walls.
  if (walltest(g, s.px, s.py, *s.pic)) {
    if (w.sparks > 0) {
      const int32_t count = w.blast == 1 ? 360 : Random(g, 25);
      vertaa(g, s.px, s.py, count, w.speed / 5, s.p.angle - 180, 1, 200);
    }
    soittele(g, s.px, s.py, w.hitsound, 0);
    return Exit::End;
  }
  // The bikes, only near a view.
  if (visible) {
    for (size_t k = 0; k < 2; ++k) {
      Bike& b = g.bikes[k];
      const SurfacePtr& mask = a.s_maskrot[clampframe(b.frame)];
      if (!mask) continue;
      const int32_t bx = rnd(b.x), by = rnd(b.y);
      if (!boxesmeet(s.px, s.py, *s.pic, bx, by, *mask)) continue;
      if (!CollisionTest(s.px, s.py, *s.pic, bx, by, *mask, true)) continue;
      if (w.sparks > 0) vertaa(g, s.px, s.py, Random(g, 25), w.speed / 5, s.p.angle - 180, 1, 200);
      b.health -= w.pierce > 0 ? w.damage / g.app.fps : w.damage;
      rumble(g, static_cast<int>(k), Rumble::Hit);
      soittele(g, s.px, s.py, w.hitsound, 0);
      vertaa(g, s.px, s.py, Random(g, 25), w.speed / 2, s.p.angle, 0, 50);
      return w.blast <= 3 ? Exit::Blast : Exit::End;
    }
  }
  // Smoke trail.
  if (w.trail > 0 && Random(g, 7) == 5) savuta(g, 0, s.px, s.py, 10);
  return Exit::None;
}

void drawinviews(Game& g, const Step& s) {
  Surface& back = *g.display.back;
  for (int v = 0; v < 2; ++v)
    drawclipped(back, g.app.viewclip[v], viewx(g, v, s.px), viewy(g, v, s.py), true,
                *s.pic);
}

// Inside the blast rectangle every wall pixel takes the colour of the same
// pixel of the damage picture (or keeps its own where that picture is
// transparent); where there is no wall there stays none.
void walldamage(Game& g, int32_t k, int32_t px, int32_t py) {
  Assets& a = g.a;
  const SurfacePtr& blank = a.s_blank[k - 1];
  const SurfacePtr& dmg = a.s_const[k - 1];
  if (!blank || !dmg || !a.s_walls) return;
  Surface& walls = *a.s_walls;
  const int w = blank->width(), h = blank->height();
  const int x0 = px - w / 2, y0 = py - h / 2;
  const Rect r{std::max(x0, 0), std::max(y0, 0), std::min(x0 + w, g.lvl.mapw), std::min(y0 + h, g.lvl.maph)};
  // A: the walls of the rectangle, each wall pixel made colour 2. The part
  // of the wall layer goes to its own place in A, so that A lies under B
  // exactly where B is laid back, also when the rectangle was cut at the
  // map's top or left edge.
  SurfacePtr A = createSurface(w, h);
  A->setColorKey(2);
  Erase(kTransparent, *A);
  if (!r.empty()) {
    const Rect wr = intersect(r, walls.fullRect());
    if (!wr.empty()) blitClip(*A, wr.left - x0, wr.top - y0, true, wr, walls);
  }
  karsi(*A, 2, kTransparent);
  // B: the damage picture, cut to the walls of A.
  SurfacePtr B = createSurface(w, h);
  B->setColorKey(kTransparent);
  draw(*B, 0, 0, false, *dmg);
  draw(*B, 0, 0, true, *A);
  const WallChange change = wallsbefore(g);
  draw(walls, x0, y0, true, *B);
  wallsredone(g, change, Rect{x0, y0, x0 + w, y0 + h});
}

void blast(Game& g, const Step& s) {
  const int32_t k = s.w.blast;
  if (k < 1 || k > 3) return;
  savuta(g, k, s.px, s.py, 20);
  soittele(g, s.px, s.py, kShake, k);
  walldamage(g, k, s.px, s.py);
  if (k == 1) {
    const int32_t n = Random(g, 5) + 2;
    for (int32_t i = 0; i < n; ++i) {
      const int32_t x = s.px + Random(g, 20) - 10;
      const int32_t y = s.py + Random(g, 20) - 10;
      savuta(g, 0, x, y, Random(g, 300));
    }
  }
  Assets& a = g.a;
  if (a.s_ground) {
    if (const SurfacePtr& scorch = a.s_puf[k - 1])
      transu(g, rnd(s.p.x), rnd(s.p.y), *scorch, *a.s_ground, true, 2);
    if (k == 1 && a.s_puf[0]) transu(g, rnd(s.p.x + 1), rnd(s.p.y + 1), *a.s_puf[0], *a.s_ground, false, 2);
  }
}

// The pieces a round bursts into.
int32_t shrapnelcount(const Weapon& w) { return rnd(w.damage) + 1; }

void shrapnel(Game& g, const Step& s) {
  const int32_t n = shrapnelcount(s.w);
  for (int32_t i = 0; i < n; ++i) {
    Projectile q;
    q.x = s.p.x;
    q.y = s.p.y;
    q.angle = Random(g, 360);
    q.life = Random(g, 50) + 50;
    q.weapon = item::shrapnel;
    q.owner = s.p.owner;
    q.speed = Random(g, 200) + 50;
    q.vx = q.speed * std::cos(q.angle * kDeg);
    q.vy = q.speed * std::sin(q.angle * kDeg);
    // Pieces beyond the last slot are dropped.
    if (!lisaaammus(g, q)) break;
  }
}

void removeslot(Tables& t, int32_t slot) {
  std::move(t.projectiles.begin() + slot + 1, t.projectiles.begin() + t.nproj + 1,
            t.projectiles.begin() + slot);
  --t.nproj;
}

const Weapon& weaponof(Game& g, const Projectile& p) {
  return g.weapons[std::clamp(p.weapon, WeaponTable::first, WeaponTable::last)];
}

// One frame of the projectile in `slot`; true when it leaves the table.
bool fly(Game& g, int32_t slot);

}  // namespace

Projectile& uusiammus(Game& g) {
  Tables& t = g.t;
  if (t.nproj >= kMaxProj) t.nproj = kMaxProj - 5;
  ++t.nproj;
  return t.projectiles[t.nproj];
}

bool lisaaammus(Game& g, const Projectile& p) {
  Tables& t = g.t;
  if (t.nproj >= kMaxProj) return false;
  ++t.nproj;
  t.projectiles[t.nproj] = p;
  return true;
}

int32_t fighterowner(const Henki& h) { return h.side == Side::player1 ? 1 : 0; }

bool laskeammus(Game& g, int32_t slot) {
  Tables& t = g.t;
  if (slot < 1 || slot > t.nproj) return false;
  if (!fly(g, slot)) return false;
  removeslot(t, slot);
  return true;
}

int32_t laskeammukset(Game& g) {
  Tables& t = g.t;
  Projectile* const slots = t.projectiles.data();
  // Slots 1 .. last hold the projectiles of this pass; shrapnel goes past
  // them. Those that leave are closed over in runs, and the pieces moved
  // down after the last run at the end.
  int32_t last = t.nproj;
  int32_t gone = 0;  // slots left behind and not yet closed over
  CloseUp<Projectile> table(slots, 1);
  for (int32_t slot = 1; slot <= last; ++slot) {
    // The slots left behind still count as taken until they are closed
    // over: where this round's shrapnel could fill the table, they are
    // closed over first, so that as many pieces fit as one removal at a
    // time would let in.
    if (gone > 0 && kMaxProj - t.nproj < shrapnelcount(weaponof(g, slots[slot]))) {
      const int32_t to = table.finish(slot);
      std::memmove(slots + to, slots + slot, sizeof(Projectile) * static_cast<size_t>(t.nproj - slot + 1));
      t.nproj -= gone;
      last -= gone;
      slot = to;
      gone = 0;
      table = CloseUp<Projectile>(slots, slot);
    }
    if (fly(g, slot)) {
      table.drop(slot);
      ++gone;
    }
  }
  const int32_t to = table.finish(last + 1);
  if (to <= last) {
    std::memmove(slots + to, slots + last + 1, sizeof(Projectile) * static_cast<size_t>(t.nproj - last));
    t.nproj -= last + 1 - to;
  }
  return to;
}

namespace {

bool fly(Game& g, int32_t slot) {
  Tables& t = g.t;
  Projectile& p = t.projectiles[slot];
  const Weapon& w = weaponof(g, p);
  const RotSet& set = g.a.s_ttset[std::clamp(w.sprite, 0, 4)];
  const AppState& app = g.app;
  const double fps = app.fps;

  Exit exit = Exit::None;
  bool leftmap = false;
  Step s{p, w};
  for (int32_t rep = 0; rep <= w.substeps && exit == Exit::None; ++rep) {
    // 1. Move; the sprite frame of the heading and its corner.
    p.x += p.vx / fps;
    p.y += p.vy / fps;
    s.pic = set[clampframe(rnd(p.angle * 0.1))].get();
    if (!s.pic) return false;  // no sprites: nothing is loaded
    s.px = rnd(p.x - s.pic->width() / 2);
    s.py = rnd(p.y - s.pic->height() / 2);
    // 2. Age.
    if (p.life != 999) {
      p.life -= 100 / fps;
      if (p.life < 0) {
        soittele(g, s.px, s.py, w.hitsound, 0);
        exit = Exit::End;
        break;
      }
    }
    // 3. Near a view?
    const auto near = [&](const Rect& v) {
      return std::max(s.px - 15, v.left) < std::min(s.px, v.right) &&
             std::max(s.py - 15, v.top) < std::min(s.py, v.bottom);
    };
    const bool visible = near(app.viewrect[0]) || near(app.viewrect[1]);
    // 4. Hits, on every second frame.
    if (app.oddframe != 1) {
      exit = collide(g, s, visible);
      if (exit != Exit::None) break;
    }
    // 5. Draw.
    if (visible && g.display.back) drawinviews(g, s);
    // 6. Off the map.
    if (p.x > g.lvl.mapw + 50 || p.x < -50 || p.y < -50 || p.y > g.lvl.maph + 50) {
      exit = Exit::End;
      leftmap = true;
    }
  }
  if (exit == Exit::None) return false;
  if (exit == Exit::End && w.blast < 4) {
    shrapnel(g, s);
    exit = Exit::Blast;
  }
  if (exit == Exit::Blast) blast(g, s);
  // Removal: a piercing round flies on unless it left the map.
  return w.pierce <= 0 || leftmap;
}

}  // namespace
