#include "app/game.h"
#include "app/startup.h"
#include "menus/buildmenu.h"

void DGCScreen1Initialize(Game& g) {
  setgeometry(g);
  g.app.fps = 100;
  g.rng.seed = g.plat.randomSeed();
  g.a.s_ground = createSurface(640, 480);
  buildmenu(g);
  g.display.running = true;
  g.app.lasttick = g.plat.tickCount();
}
