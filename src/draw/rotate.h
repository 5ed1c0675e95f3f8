// Angles and sprite rotation: rounding, polar-to-vector, heading
// normalising, and the halving rotator that builds the 37-frame sets.
#pragma once
#include <cstdint>

struct Game;
class Surface;

// Round to nearest, exact halves to the even neighbour.
int32_t rnd(double v);
// rdxf, rdyf := d cos a, d sin a (a in degrees); rdx, rdy := their rounding.
void rotleft(Game& g, double a, double d);
// Keeps bike g.app.player's angle within one turn of [0, 360] and sets its frame.
void turnmopo(Game& g);
// rdx, rdy := where source point (x, y) lands after turning by a, halved.
void turnpikseli(Game& g, int x, int y, double a);
// dst receives src turned by angle (degrees) at half size.
void surffaa(Game& g, Surface& src, Surface& dst, int angle);
