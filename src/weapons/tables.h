// The tables of moving things in a match: projectiles, persons, particles,
// smoke puffs and loose items, with their counts.
#pragma once
#include <cstdint>

struct Tables {
  int32_t nproj = 0;      // highest projectile index in use
  int32_t nhenki = 0;     // highest person index in use
  int32_t nparticle = 0;  // highest particle index in use
  int32_t npuff = 0;      // highest puff index in use
  int32_t nesine = 0;     // number of items
};
