/*
 * Turns one unit of a fighter item into a person, claiming the table slot before charging the
 * stock. The stock is not checked here: ammu does that before calling.
 */
#include "match/weapons/hiring.h"

#include <cmath>
#include <cstdio>
#include <numbers>

#include "draw/rotate.h"
#include "lang/tr.h"
#include "match/weapons/persons.h"
#include "state/game.h"

bool palkkaa(Game& g, int32_t p, int32_t item) {
  Weapon& w = g.weapons[item];
  const Bike& b = g.bikes[p];
  Henki* h = lisaahenki(g);
  if (!h) {
    std::fprintf(stderr, "zarvo: %s\n",
                 trf("kentällä on jo {1} henkeä, sotilas jää palkkaamatta", {std::to_string(kMaxHenki + 1)}).c_str());
    return false;
  }
  --w.stock[p];
  h->civilian = false;
  h->look = 6;
  h->heading = Random(g, 360);
  h->side = hiredby(p);
  // For these items the damage field holds the fighter's gun, not a strength.
  h->gun = rnd(w.damage);
  const double a = b.angle * std::numbers::pi / 180.0, d = 30;
  h->x = b.x + kBikeHalf + d * std::cos(a);
  h->y = b.y + kBikeHalf + d * std::sin(a);
  return true;
}
