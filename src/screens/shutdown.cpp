#include "screens/shutdown.h"

#include "audio/audio.h"
#include "files/ini.h"
#include "state/game.h"

void sulje(Game& g) {
  if (g.quitRequested) return;
  g.display.running = false;
  writeini(g);
  g.a = Assets{};
  for (Bike& b : g.bikes) {
    b.wreck.reset();
    b.marksurf.reset();
  }
  if (g.cfg.soundon == 1) audiostop(g);
  g.quitRequested = true;
  g.plat.quit();
}
