// The bike record: one per player, indexed by player number.
#pragma once
#include <cstdint>

#include "gfx/surface.h"

// A bike's sprite is kBikeSide square, placed by its top-left corner (x, y);
// its centre is kBikeHalf further on each axis.
constexpr int32_t kBikeSide = 56;
constexpr int32_t kBikeHalf = kBikeSide / 2;

// The bike's numbers, apart from its pictures, so that a saved frame
// (match/savestate) copies them in one assignment.
struct BikeState {
  int32_t maxspeed = 0;
  bool throttle = false;
  int32_t money = 0;
  double dspeed = 0;
  bool inpit = false;
  int32_t gang = 0;
  int32_t accel = 0;
  int32_t weapon = 0;
  double turnrate = 0;
  int32_t reload = 0;
  double speed = 0;
  double angle = 0;
  double prevangle = 0;
  int32_t frame = 0;
  double prevspeed = 0;
  double oldx = 0, oldy = 0;
  double prevx = 0, prevy = 0;
  double x = 0, y = 0;
  double pushspeed = 0;
  double pushangle = 0;
  int32_t nametimer = 0;
  double blinkphase = 0;
  double health = 0;
  int32_t maxhealth = 0;
  int32_t victims = 0;
  int32_t wins = 0;
  double leadspeed = 0;
  double shake = 0;
  int32_t shakex = 0, shakey = 0;
  int32_t laps = 0;
  int32_t checkpoint = 0;
};

struct Bike : BikeState {
  SurfacePtr wreck;     // kBikeSide square, made at start-up
  SurfacePtr marksurf;  // race: the next checkpoint line as a collision mask
};
