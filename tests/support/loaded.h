// A game loaded in one display mode, sound off, in a private game folder,
// for the tests that look at what a screen draws.
#pragma once
#include <memory>
#include <string>

#include "frontends/headless/headless_platform.h"
#include "state/game.h"
#include "support/gamedir.h"

// The working folder is the private folder until `in` is reset.
struct GameInFolder {
  GameInFolder(const std::string& tag, const std::string& mode);
  TempGameDir dir;
  std::unique_ptr<InDirectory> in;
  HeadlessPlatform plat;
  std::unique_ptr<Game> game;
  Game& g;
};
