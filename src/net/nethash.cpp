// THE ONE PLACE to switch to the replays' full state hash (bikes, persons,
// projectiles, items, particles, the random generator, ground and walls)
// once it is in: nethash then returns that hash and nothing else changes.
#include "net/nethash.h"

#include <xxhash.h>

#include <cstring>

#include "state/game.h"

namespace {

void add(XXH3_state_t* s, const void* p, size_t n) { XXH3_64bits_update(s, p, n); }
template <typename T>
void add(XXH3_state_t* s, const T& v) {
  add(s, &v, sizeof v);
}

}  // namespace

uint64_t nethash(const Game& g) {
  XXH3_state_t* s = XXH3_createState();
  XXH3_64bits_reset(s);
  add(s, g.rng.seed);
  for (const Bike& b : g.bikes) {
    add(s, b.x);
    add(s, b.y);
    add(s, b.angle);
    add(s, b.speed);
    add(s, b.health);
    add(s, b.money);
    add(s, b.wins);
  }
  const Tables& t = g.t;
  add(s, t.nproj);
  add(s, t.nhenki);
  add(s, t.nparticle);
  add(s, t.npuff);
  add(s, t.nesine);
  const War& w = g.war;
  add(s, w.battleno);
  add(s, w.winner);
  add(s, w.starttick);
  add(s, g.app.screenmode.data(), g.app.screenmode.size());
  const uint64_t h = XXH3_64bits_digest(s);
  XXH3_freeState(s);
  return h;
}
