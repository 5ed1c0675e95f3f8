// The pointer to a racer's next gate: when the gate is off his view, an
// arrow at the view's edge toward it, with the gate's number.
#pragma once

struct Game;
class Surface;

// Both views, in a race with the setting "osoitin" on.
void gatepointers(Game& g, Surface& back);
