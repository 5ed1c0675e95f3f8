// The heavy battle the combat and loose-matter benchmarks both run on
// kortteli: both riders firing miniguns and rockets across the open street
// into a crowd of 300 persons, twenty of them hired fighters, with the
// projectile table kept near full.
#pragma once
#include "frontends/headless/headless.h"

namespace bench {

constexpr int kMinigun = 2, kRocket = 3, kShotgun = 5;
constexpr int kCrowd = 300, kFighters = 20, kProjectiles = 900;

// The battle ground: the map window both views share, round the riders.
struct Arena {
  int left, top, right, bottom;
  int x(Game& g, int margin = 0) const { return left + Random(g, right - left - margin); }
  int y(Game& g, int margin = 0) const { return top + Random(g, bottom - top - margin); }
};
constexpr Arena kArena{200, 20, 780, 420};

// Where the riders start: facing each other across the open street in the
// middle, player 0 on the right looking left.
struct Seat {
  double x, y, angle;
};
constexpr Seat kSeats[2]{{600, 202, 180}, {330, 202, 0}};

// A deathmatch on kortteli, both riders stocked with miniguns and rockets.
WarOrder battleOrder();

// The riders set facing each other across the street, the crowd emptied,
// and the game run past the start lock's first frame.
void openBattle(HeadlessDriver& d);

// The crowd filled up again to 300 (or `persons`), fighters first.
void crowd(Game& g, const Arena& a, int persons = kCrowd);

// The table topped up (to 900 or `projectiles`) with rounds and shrapnel
// flying across the arena.
void volley(Game& g, const Arena& a, int projectiles = kProjectiles);

// Both riders armed and firing; every second the rockets take over from
// the miniguns for half a second.
void arms(Game& g, HeadlessPlatform& plat, int frame);

}  // namespace bench
