// A match set up by hand for tests of the game frame: a map of the given
// size with an empty wall layer, the edge strips, round bikes whose body and
// mask are the same disc, lights and marks as plain squares, both bikes at
// rest and the start lock already over. Frames run at a fixed rate.
#pragma once
#include <cstdint>

#include "state/game.h"
#include "support/fresh.h"

struct MatchRig : FreshGame {
  static constexpr uint16_t kGround = 0x8410;  // mid grey
  static constexpr uint16_t kWall = 0xFFFF;
  static constexpr int kBikeRadius = 20;  // the disc round the sprite's centre

  explicit MatchRig(int mapw = 2000, int maph = 2000, int fps = 60);

  // A solid block of the wall layer.
  void wall(int x, int y, int w, int h);
  // Places bike p (sprite corner) with a heading, at rest, its history too.
  void place(int p, double x, double y, double angle);
  // Holds or lets go of a key.
  void key(int vk, bool down) { plat.keys[vk] = down; }
  // One game frame as the frame handler runs it in a match: the clock moves
  // on, the camera and ground, the frame itself, the keys. The key timers
  // are kept high so a held key always counts.
  void frame();
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }

  int fps;
  bool timersHigh = true;
};
