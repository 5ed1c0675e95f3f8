// The driving model: the turn rate, the four held controls of a rider and
// the movement step that turns speed, heading and knock-back into motion,
// rolling friction and skid marks.
#pragma once
#include <cstdint>

struct Game;
struct Bike;

// The controls of one rider held this frame.
struct Controls {
  bool left = false, right = false, throttle = false, brake = false;
};

// The bike's sprite frame kept inside the 37 pictures of a set.
int32_t bikeframe(const Bike& b);
// The steering rate of bike p for this frame, from its last speed change.
void setturnrate(Game& g, int p);
// Steer left, steer right, throttle and brake of rider p, in that order.
// A dead bike only has its throttle flag cleared.
void drive(Game& g, int p, const Controls& c);
// One movement step of bike p.
void ajamopo(Game& g, int p);
