#include "screens/shutdown.h"

#include "audio/audio.h"
#include "controls/replay.h"
#include "files/ini.h"
#include "state/game.h"

void sulje(Game& g) {
  if (g.quitRequested) return;
  // A match under way is recorded as far as it went.
  replayclose(g);
  g.display.running = false;
  // A replay's game has the replay's settings, not the player's.
  if (!g.replay.playing) writeini(g);
  g.a = Assets{};
  for (Bike& b : g.bikes) {
    b.wreck.reset();
    b.marksurf.reset();
  }
  if (g.cfg.soundon == 1) audiostop(g);
  g.quitRequested = true;
  g.plat.quit();
}
