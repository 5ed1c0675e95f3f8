// Angles and sprite rotation: rounding, polar-to-vector, heading
// normalising, and the halving rotator that builds the 37-frame sets.
#pragma once
#include <cstdint>

struct Game;
class Surface;

// Round to nearest, exact halves to the even neighbour. Adding and taking
// away 2^52 leaves no fraction bits, so the sum is rounded the same way as
// nearbyint rounds (to nearest, halves to even); inline, as it runs many
// thousand times a frame.
inline int32_t rnd(double v) {
  constexpr double k = 4503599627370496.0;  // 2^52
  if (v >= 0) {
    if (v < k) v = (v + k) - k;
  } else if (v > -k) {
    v = (v - k) + k;
  }
  return static_cast<int32_t>(v);
}
// A vector of length d at angle a (degrees): exact and rounded.
struct Rd {
  double xf = 0, yf = 0;  // d cos a, d sin a
  int32_t x = 0, y = 0;   // their rounding
};
// A point as the rotator turns it.
struct Turned {
  int32_t x = 0, y = 0;
};
Rd rotleft(double a, double d);
// Keeps bike p's angle within one turn of [0, 360] and sets its frame.
void turnmopo(Game& g, int p);
// Where source point (x, y) lands after turning by a, halved.
Turned turnpikseli(int x, int y, double a);
// dst receives src turned by angle (degrees) at half size; the last source
// point turned (the corner w - 1, h - 1), or nothing when a surface cannot
// be locked.
Turned surffaa(Game& g, Surface& src, Surface& dst, int angle);
