// The weapon record and the table `weapons` of every shop item (guns, the
// hired fighter, engine tuning, "valmis") plus the shrapnel of explosions.
// fillweapons gives the table its starting values; prices come after it.
#pragma once
#include "state/weapon.h"

struct Game;

// Every entry gets its fixed starting values; stock, ammo and reload timers
// become 0, price factors 1 and prices the base prices (the price file is
// read next: luehinta, then setprices).
void fillweapons(WeaponTable& w);
void fillweapons(Game& g);
