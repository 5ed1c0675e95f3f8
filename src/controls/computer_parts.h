// The parts of the computer rider its files share (controls/computer.cpp
// the entry points and the map, computer_driving.cpp the steering and the
// ways, computer_fighting.cpp the weapons and the match types,
// computer_shop.cpp the shop): how each strength plays, what it saw of the
// other rider, and the steps one file asks of another.
#pragma once
#include <cstdint>
#include <numbers>
#include <vector>

#include "state/computer.h"
#include "state/controls.h"

struct Game;
struct Bike;
struct Weapon;

namespace computer {

constexpr double kDeg = std::numbers::pi / 180.0;

// How each strength plays: its reaction delay, its aim, how far ahead and
// how often it plans, and which tricks it knows.
struct Play {
  int delayms;        // it acts on what it saw this long ago
  double aimerror;    // degrees its aim may be off
  int replanms;       // a way is made again this often
  double pitat;       // share of durability at which it goes for repair
  bool lead;          // aims ahead of a moving target
  bool tricks;        // mines, nitro, fighters
  bool picks;         // changes weapon by range (otherwise only when empty)
  int shopitems;      // entries of its shopping list it buys
  int stuckms;        // no way made this long while throttling: reverse
  double pace;        // share of top speed it dares on a straight
  bool flanks;        // crosses the other's line of fire instead of standing in it
};
const Play& play(Strength s);
// How rider r plays: its strength's play, for "mukautuva" the "normaali"
// one with its reaction, aim and pace moved by its steps.
Play play(const ComputerRider& r);
// The fixed strength rider r plays nearest to (for the tricks it knows).
Strength rank(const ComputerRider& r);

// The other rider as seen some frames ago (the reaction delay), and his
// motion then, px/s.
struct Sight {
  double x = 0, y = 0, vx = 0, vy = 0, angle = 0;
  bool dead = false;
};
Sight seen(const Game& g, const ComputerRider& r);

// An angle brought into (-180, 180].
double norm180(double a);
// The heading, degrees, from one map point to another.
double headingto(double fx, double fy, double tx, double ty);
// Frames of `ms` milliseconds at the game's rate, at least 1.
int frames(const Game& g, int ms);
inline void hold(ComputerRider& r, Control c, bool on = true) { r.held[static_cast<std::size_t>(c)] = on; }
// True when player p can fire weapon w now (owned, loaded, a match item).
bool usable(const Game& g, int p, int w);
// The grid cell the bike stands on (the nearest free one near walls).
int32_t bikecell(const Game& g, int p);

// ---- Driving (computer_driving.cpp) ----
// Holds steering and speed toward heading `want` at about `speed` px/s.
void steer(const Game& g, int p, ComputerRider& r, double want, double speed);
// Brakes to stand still.
void halt(const Game& g, int p, ComputerRider& r);
// Drives down the field f; nitro on a long straight when `nitro`. In a
// race `gate` is the gate f leads to (0: none), whose way on it looks along.
void ride(const Game& g, int p, ComputerRider& r, const FlowField& f, bool nitro, int gate = 0);
// Drives toward map point (tx, ty) by the shortest way; arrives at
// `arrive` px/s (0: stops there).
void goto_(const Game& g, int p, ComputerRider& r, double tx, double ty, double arrive);
// To its nearest pit and standing there.
void topit(const Game& g, int p, ComputerRider& r);
// True when rider r uses a nitro in a race.
bool racenitro(const ComputerRider& r);
// Its temper for the match, drawn from its own generator: pace, the side
// it passes on, its start.
void temper(ComputerRider& r);
// Reverses out of a place where it made no way; true while it does.
bool unstick(const Game& g, int p, ComputerRider& r, double want);
// True when the bike's body turned to `angle` touches a wall where it stands.
bool wallat(const Game& g, int p, double angle);
// Lets go of a slow turn that would put the bike's body into a wall (the
// game undoes it and cuts the speed, which pins a slow bike there).
void unpin(const Game& g, int p, ComputerRider& r);

// ---- Fighting (computer_fighting.cpp) ----
void deathmatch(const Game& g, int p, ComputerRider& r, const Sight& o);
void kilpa(const Game& g, int p, ComputerRider& r, const Sight& o);
void teurastus(const Game& g, int p, ComputerRider& r, const Sight& o);
// Takes the item it means to use once (nitro, a mine, a fighter) and fires it.
void trick(const Game& g, int p, ComputerRider& r);

// ---- The shop (computer_shop.cpp) ----
void thinkshop(const Game& g, int p, ComputerRider& r);

}  // namespace computer
