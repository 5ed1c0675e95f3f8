// What the start-up load spends its time on, measured only when a caller
// (the start-up benchmark) hangs a profile on the game and supplies a clock.
#pragma once
#include <string>
#include <vector>

struct LoadProfile {
  double (*clock)() = nullptr;  // seconds from some fixed point; the caller's
  double decode = 0;            // reading and converting picture files
  double rotate = 0;            // making the rotated sets and the bike frames
  double total = 0;             // the whole load
  int frames = 0;               // rotated frames made
  std::vector<std::string> files;  // every picture file read, in order
  double now() const { return clock ? clock() : 0.0; }
};
