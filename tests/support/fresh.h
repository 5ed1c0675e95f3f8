// A fresh game for a test and a bike placed in it at rest. The window's
// fixture is in support/fresh_sdl.h (only the window's tests link SDL's
// front end).
#pragma once
#include <memory>

#include "frontends/headless/headless_platform.h"
#include "state/game.h"

// A game just made over the test platform: nothing started or loaded. The
// game is on the heap (it is large); `g` is the game.
struct FreshGame {
  HeadlessPlatform plat;
  std::unique_ptr<Game> game = std::make_unique<Game>(plat);
  Game& g = *game;
};

// Bike b with its sprite corner at (x, y) heading `angle`, its history
// (last frame's and the frame before's place and heading) there too, its
// sprite frame that heading's, and at rest: no speed, push, lead or turn.
void placebike(Bike& b, double x, double y, double angle);
