#include "screens/results/results.h"

#include "controls/controls.h"
#include "platform/keys.h"
#include "screens/menu/buildmenu.h"
#include "screens/shop/shopsetup.h"
#include "state/game.h"

void jatkasota(Game& g) {
  g.app.anim1 = 0;
  if (g.war.warlen > g.war.battleno) {
    buildviritys(g);
    g.app.screenmode = ScreenMode::viritys;
  } else {
    buildmenu(g);
    g.app.screenmode = ScreenMode::menu;
  }
}

// Enter on the result screen goes on with the war or ends it; "r" asks
// the front end to show the match again.
bool resultkeys(Game& g) {
  if (g.app.screenmode == ScreenMode::loppu && keydown(g, vk::R) && g.app.anim1 > 200 && !g.replay.lastfile.empty() &&
      !g.replay.playing) {
    g.app.anim1 = 0;
    g.replay.watch = true;
  }
  if (g.app.screenmode != ScreenMode::loppu || !sharedheld(g, Shared::Continue) || g.app.anim1 <= 200) return false;
  jatkasota(g);
  return true;
}
