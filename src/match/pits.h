// Pits: finding the bikes that stand slowly in one of their own pits, and
// the repair, re-arming and pit victory of a bike standing in one.
#pragma once

struct Bike;
struct Game;

// Sets each bike's inpit for this frame (player 0, then player 1).
void pitdetection(Game& g);
// Repair, double-speed reloading and the pit victory of bike `player`
// when it stands in a pit.
void pitservice(Game& g, int player);
// A bike at rest: |speed| + |pushspeed| below 10.
bool stopped(const Bike& b);
