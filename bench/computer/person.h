// A scripted person for the opponent campaign: the plays a person tries
// first against the computer, ridden through player 1's keys. It sees the
// other bike some 200-300 ms late and fires when it points within a few
// degrees of that view with a clear line.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "state/random.h"

struct Game;
class HeadlessPlatform;

enum class PersonPlay { Straight, Pit, Circle, Hide, Race };

const char* playname(PersonPlay p);

class Person {
 public:
  Person(PersonPlay play, int player, uint32_t seed);
  // Once before each frame: looks, decides and sets its keys on `plat`.
  void step(const Game& g, HeadlessPlatform& plat);

 private:
  struct Seen {
    double x, y;
  };
  void steerto(const Game& g, double tx, double ty, double speed);
  void goto_(const Game& g, double tx, double ty, double speed);
  void race(const Game& g);
  void fireif(const Game& g, double tx, double ty);

  PersonPlay play_;
  int p_;
  Rng rng_;
  int delayframes_ = 15;
  std::vector<Seen> seen_;
  std::array<bool, 6> held_{};
  std::vector<int32_t> path_;
  int replan_ = 0;
  int32_t pathto_ = -1;
  double stuckx_ = 0, stucky_ = 0;
  int stuckframes_ = 0, backing_ = 0;
  int32_t hideat_ = -1;
  double phase_ = 0;
  int frame_ = 0;
  bool picked_ = false;
};
