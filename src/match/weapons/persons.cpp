/*
 * Keeps the persons packed from index 0 to nhenki, which is the last index and not the count, and
 * keeps the crowd grid in step with each change.
 */
#include "match/weapons/persons.h"

#include <algorithm>

#include "match/weapons/crowdgrid.h"
#include "state/game.h"

Henki* lisaahenki(Game& g) {
  Tables& t = g.t;
  if (t.nhenki >= kMaxHenki) return nullptr;
  ++t.nhenki;
  Henki& h = t.persons[t.nhenki];
  h = Henki{};
  g.crowdgrid.ready = false;  // the newcomer has no cell yet
  return &h;
}

void poistahenki(Game& g, int32_t i) {
  Tables& t = g.t;
  if (i < 0 || i > t.nhenki) return;
  std::move(t.persons.begin() + i + 1, t.persons.begin() + t.nhenki + 1, t.persons.begin() + i);
  --t.nhenki;
  crowdgridremoved(g, i);
}
