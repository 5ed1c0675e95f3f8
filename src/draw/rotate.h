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
// rdxf, rdyf := d cos a, d sin a (a in degrees); rdx, rdy := their rounding.
void rotleft(Game& g, double a, double d);
// Keeps bike g.app.player's angle within one turn of [0, 360] and sets its frame.
void turnmopo(Game& g);
// rdx, rdy := where source point (x, y) lands after turning by a, halved.
void turnpikseli(Game& g, int x, int y, double a);
// dst receives src turned by angle (degrees) at half size.
void surffaa(Game& g, Surface& src, Surface& dst, int angle);
