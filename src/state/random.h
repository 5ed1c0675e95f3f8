// The game's random generator: a 32-bit linear congruential generator whose
// seed comes from the platform, so a seeded run repeats exactly.
#pragma once
#include <cstdint>

struct Rng {
  uint32_t seed = 0;
  uint32_t next() {
    seed = seed * 0x08088405u + 1u;
    return seed;
  }
  // A uniform integer in 0 .. n - 1; 0 for n <= 0.
  int32_t Random(int32_t n) {
    uint32_t r = next();
    if (n <= 0) return 0;
    return static_cast<int32_t>((static_cast<uint64_t>(r) * static_cast<uint32_t>(n)) >> 32);
  }
  // A uniform real in [0, 1).
  double RandomReal() { return next() * (1.0 / 4294967296.0); }
};
