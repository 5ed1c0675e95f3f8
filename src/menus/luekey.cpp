#include "menus/luekey.h"

#include "app/game.h"
#include "app/shutdown.h"
#include "platform/keys.h"

void luekey(Game& g) {
  // Escape on the main page ends the game.
  if (g.app.screenmode == "menu" && g.app.menupage == "pää" && keydown(g, vk::Escape) &&
      g.app.anim1 > 200) {
    g.app.anim1 = 0;
    sulje(g);
  }
}
