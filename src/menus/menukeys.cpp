// The keys of the menu pages and the help screen.
#include "app/game.h"
#include "app/shutdown.h"
#include "menus/luekey.h"
#include "platform/keys.h"

// Releasing F1 ends the help page. Not written yet.
void helpkeys(Game& g) { (void)g; }

// The menu pages. Of them only this so far: Escape on the main page ends the
// game.
void menukeys(Game& g) {
  if (g.app.screenmode == "menu" && g.app.menupage == "pää" && keydown(g, vk::Escape) &&
      g.app.anim1 > 200) {
    g.app.anim1 = 0;
    sulje(g);
  }
}
