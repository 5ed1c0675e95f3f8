/*
 * Opens the menu on its main page with the first entry selected.
 */
#include "menus/buildmenu.h"

#include "app/game.h"

void buildmenu(Game& g) {
  g.app.screenmode = "menu";
  g.app.menupage = "pää";
  g.app.menusel = 0;
}
