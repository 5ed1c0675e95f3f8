#include "app/luekey.h"

#include "app/demo.h"
#include "app/padpointer.h"
#include "controls/computer.h"
#include "controls/controls.h"
#include "match/matchkeys.h"
#include "platform/keys.h"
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
  // The demonstration starts after a minute without input and ends at any;
  // the input that ends it acts on nothing else.
  if (demostep(g)) return;
  // The pads first, so every block sees this frame's; a rider's pad taken
  // away mid-match pauses it, as a dropped controller does.
  if (padstep(g) && g.app.screenmode == ScreenMode::peli) pausematch(g);
  // The computer riders decide once, before any block asks their controls.
  computerstep(g);
  padpointer(g);
  // The key right of L ("ö" on Nordic keyboards) toggles the frame-rate
  // overlay once per press, in every mode.
  const bool oe = g.plat.keyDown(vk::Oe);
  if (oe && !g.app.debugheld) g.app.debugview = !g.app.debugview;
  g.app.debugheld = oe;
  helpkeys(g);
  menukeys(g);
  if (resultkeys(g)) return;
  pausekeys(g);
  editorkeys(g);
  shopkeys(g);
  matchkeys(g);
}
