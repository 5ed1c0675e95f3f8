/*
 * Fills and empties the tables of puffs, particles and items, keeping the live entries of each
 * packed together. Puffs and particles lie in slots 1 up to their counter, items in 0 up to the
 * counter minus one. Removal shifts the later entries down, so a loop that removes must look at
 * the same index again.
 */
#include "match/weapons/effects.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "gfx/surface.h"
#include "state/game.h"

void savuta(Game& g, int32_t kind, int32_t x, int32_t y, int32_t lifetime) {
  Tables& t = g.t;
  if (t.npuff >= kMaxPuff) return;
  ++t.npuff;
  Puff& p = t.puffs[t.npuff];
  p.kind = kind;
  p.lifetime = lifetime;
  p.picture = Random(g, 3);
  p.x = x;
  p.y = y;
  p.life = lifetime;
}

void vertaa(Game& g, double x, double y, int32_t count, int32_t speed, double angle, int32_t kind,
            int32_t spread) {
  if (count < 0) return;
  Tables& t = g.t;
  const double fps = g.app.fps;
  for (int32_t k = 0; k <= count; ++k) {
    if (t.nparticle < kMaxParticle) ++t.nparticle;
    Particle& p = t.particles[t.nparticle];
    p.kind = kind;
    p.x = x;
    p.y = y;
    p.speed = speed + Random(g, 100);
    // count / 2 is a whole number: count 5 round 90 degrees gives 88 to 93.
    p.angle = angle - (count / 2) + k;
    p.flight = Random(g, spread);
    const double r = p.angle * (1.0 / 180.0) * std::numbers::pi;
    // Dividing by fps turns speed per second into a step per frame.
    p.vx = p.speed * std::cos(r) / fps;
    p.vy = p.speed * std::sin(r) / fps;
  }
}

bool lisaaesine(Game& g, const Esine& e) {
  Tables& t = g.t;
  // Index kMaxEsine is still filled, so the table holds kMaxEsine + 1 items.
  if (t.nesine > kMaxEsine) return false;
  t.esineet[t.nesine] = e;
  ++t.nesine;
  return true;
}

namespace {

// Entry i of the live entries first .. last leaves; the later ones move down.
template <typename Table>
void takeout(Table& table, int32_t first, int32_t& last, int32_t i) {
  if (i < first || i > last) return;
  std::move(table.begin() + i + 1, table.begin() + last + 1, table.begin() + i);
  --last;
}

}  // namespace

void poistaesine(Game& g, int32_t i) {
  // takeout wants the index of the last item, nesine holds their number.
  int32_t last = g.t.nesine - 1;
  takeout(g.t.esineet, 0, last, i);
  g.t.nesine = last + 1;
}

void poistapuff(Game& g, int32_t slot) { takeout(g.t.puffs, 1, g.t.npuff, slot); }

void poistaparticle(Game& g, int32_t slot) { takeout(g.t.particles, 1, g.t.nparticle, slot); }
