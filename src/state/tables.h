// The tables of moving things in a match: projectiles, persons, particles,
// smoke puffs and loose items, with their counts, and the wind that blows
// the litter about.
#pragma once
#include <array>
#include <cstdint>

#include "state/modes.h"

// Table capacities. Projectiles, particles and puffs use slots 1 .. the
// capacity (slot 0 stays unused); persons and items use 0 .. the capacity.
constexpr int32_t kMaxProj = 1000;      // projectiles 1 .. 1000
constexpr int32_t kMaxHenki = 500;      // persons 0 .. 500
constexpr int32_t kMaxParticle = 9999;  // particles 1 .. 9999
constexpr int32_t kMaxPuff = 500;       // puffs 1 .. 500
constexpr int32_t kMaxEsine = 1000;     // items 0 .. 1000

// A shot, pellet, flame, dropped charge or shrapnel piece in flight.
struct Projectile {
  double x = 0, y = 0;   // map position of the sprite's centre
  double speed = 0;      // launch speed, px/s
  double angle = 0;      // heading, degrees; picks the sprite frame
  int32_t weapon = 0;    // index into the weapon table; -1 for shrapnel
  int32_t owner = 0;     // player credited with the persons it kills
  double vx = 0, vy = 0; // velocity, px/s
  double life = 0;       // hundredths of a second left; 999 never runs out
};

// A pedestrian (side tavan) or a fighter hired by player 0 or 1.
struct Henki {
  double heading = 0;      // degrees, 0 .. 360
  double x = 0, y = 0;     // map position of the sprite's top-left corner
  int32_t pace = 0;        // walking speed, px/s (0 or 50)
  int32_t frame = 0;       // sprite frame, round(heading * 0.1)
  bool civilian = false;   // flees (true) or hunts (false)
  Side side = Side::tavan;
  int32_t look = 0;        // sprite set: 0 .. 5 civilians, 6 fighters
  int32_t readiness = 0;   // a fighter may shoot above 100
  int32_t gun = -1;        // weapon carried; -1 for civilians
  bool stuck = false;      // the last wall test found the person in a wall
};

// A smoke puff (kind 0) or the flash of an explosion of class 1 .. 3.
struct Puff {
  int32_t kind = 0;
  int32_t lifetime = 0;  // the life it was made with
  int32_t picture = 0;   // smoke picture 0 .. 5
  int32_t x = 0, y = 0;  // map position of the picture's centre
  int32_t life = 0;      // left; removed at 0 or less
};

// A blood drop (kind 0) or a spark (kind 1) in flight.
struct Particle {
  int32_t kind = 0;
  int32_t speed = 0;      // px/s
  double vx = 0, vy = 0;  // step per moving frame, fixed when made
  double x = 0, y = 0;    // map position
  double angle = 0;       // flight direction, degrees
  double flight = 0;      // flight time left; falls 2000 per second
};

// An item on the ground: litter (kind 0), a cone (1) or a banknote (2).
struct Esine {
  double wobble = 0;         // own drift speed, px/s
  double wobbleangle = 0;    // direction of the drift, degrees
  double wobbleto = 0;       // what wobble eases toward
  double wobbleangleto = 0;  // what wobbleangle eases toward
  double speed = 0;          // along heading, px/s
  double heading = 0;        // degrees
  int32_t kind = 0;
  int32_t look = 0;          // picture strip s_esine[look]
  int32_t anim = 0;          // animation frame 0 .. 9
  double x = 0, y = 0;       // map position of the top-left corner
};

// The wind: strength (px/s, may be negative) and direction (degrees), each
// easing toward its target. The targets are drawn anew at every match start.
struct Wind {
  double wind = 0, winddir = 0;
  double windto = 0, winddirto = 0;
};

struct Tables {
  std::array<Projectile, kMaxProj + 1> projectiles{};
  int32_t nproj = 0;  // highest projectile slot in use (0: none)
  int32_t projidx = 0;  // where the last projectile step ended; kept only in the replays' state and hash

  std::array<Henki, kMaxHenki + 1> persons{};
  int32_t nhenki = -1;  // highest person index in use (-1: none)

  std::array<Particle, kMaxParticle + 1> particles{};
  int32_t nparticle = 0;  // highest particle slot in use (0: none)

  std::array<Puff, kMaxPuff + 1> puffs{};
  int32_t npuff = 0;  // highest puff slot in use (0: none)

  std::array<Esine, kMaxEsine + 1> esineet{};
  int32_t nesine = 0;  // number of items (0 .. nesine - 1 in use)

  Wind wind;
};
