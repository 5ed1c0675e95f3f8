/*
 * Sets sound and display mode first, then starts the display while the private folder is current.
 */
#include "support/loaded.h"

#include "app/startup.h"

GameInFolder::GameInFolder(const std::string& tag, const std::string& mode)
    : dir(tag), in(std::make_unique<InDirectory>(dir.dir)), game(std::make_unique<Game>(plat)), g(*game) {
  g.cfg.soundon = false;
  g.display.displayMode = mode;
  startDisplay(g);
  DGCScreen1Initialize(g);
}
