// The corpse a kill bakes into the ground: the weapon's corpse picture
// turned to the victim's heading at half size, each angle turned once a
// match and kept (several kills a frame in a heavy battle).
#pragma once
#include <cstdint>

struct Game;
class Surface;

// Corpse picture `kind` (0 ... 2, which must be loaded) turned by `angle`
// degrees into a keyed 15 x 15 picture, exactly as a fresh turn gives it,
// rdx and rdy left as the turn leaves them.
const Surface& turnedcorpse(Game& g, int32_t kind, int32_t angle);
