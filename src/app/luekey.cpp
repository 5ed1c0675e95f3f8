#include "app/luekey.h"

#include "match/matchkeys.h"
#include "screens/editor/editor.h"
#include "screens/help/help.h"
#include "screens/menu/menukeys.h"
#include "screens/pause/pause.h"
#include "screens/results/results.h"
#include "screens/shop/shop.h"
#include "state/game.h"

// The blocks in this order; each tests screenmode as it finds it, so a block
// that changes the mode hands the same frame's keys to a later one.
void luekey(Game& g) {
  helpkeys(g);
  menukeys(g);
  if (resultkeys(g)) return;
  pausekeys(g);
  editorkeys(g);
  shopkeys(g);
  matchkeys(g);
}
