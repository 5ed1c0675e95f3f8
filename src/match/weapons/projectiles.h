// Projectiles in flight: taking a slot for a new one and the step of one
// projectile (laskeammus: flight, hits on persons, walls and bikes, the end
// with its shrapnel, blast, wall damage and scorch).
#pragma once
#include <cstdint>

struct Game;
struct Henki;
struct Projectile;

// The slot of a newly fired projectile: when the table is full (nproj 1000)
// the last five slots are given up first; nproj then grows by one. The
// record is returned as it lay in the slot, for the shooter to fill.
Projectile& uusiammus(Game& g);
// Appends a projectile past the last one; false, and nothing added, when
// slot 1000 is already taken (the piece is dropped).
bool lisaaammus(Game& g, const Projectile& p);
// The player credited with the kills of a fighter's shots: the player who
// hired it (Side::player0 or player1); 0 for a pedestrian.
int32_t fighterowner(const Henki& h);

// Advances the projectile in `slot` by one frame. It may remove that
// slot (the later slots move down), append shrapnel, kill a person, drop
// banknotes, throw blood and sparks, damage bikes and walls and draw into
// both views. True when the projectile left its slot, which then holds the
// one that came after it.
bool laskeammus(Game& g, int32_t slot);
// Advances every projectile in the table by one frame, in slot order, as
// laskeammus slot by slot would; shrapnel appended on the way waits for the
// next frame. The table is closed up in one pass. Returns the slot after
// the last of those projectiles that stayed.
int32_t laskeammukset(Game& g);
