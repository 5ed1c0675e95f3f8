/*
 * Routes pointer and button events to the menus or the level editor by screen mode. Handlers
 * return at once while a control source is set, and otherwise report to the replay tap before
 * acting. Presses and releases are passed on without coordinates; the position is the one the last
 * move stored.
 */
#include "app/mouse.h"

#include "controls/replaytap.h"
#include "screens/editor/editormouse.h"
#include "screens/menu/menumouse.h"
#include "state/game.h"

namespace {

void note(Game& g, ReplayEvent::Kind k, int x, int y, bool right = false) {
  if (g.replay.tap) g.replay.tap->event({k, 0, x, y, right});
}

}  // namespace

void FormMouseMove(Game& g, int x, int y) {
  // While another source answers for the riders (a network war), typed keys
  // and the mouse reach nothing.
  if (g.ctl.source) return;
  note(g, ReplayEvent::Kind::MouseMove, x, y);
  EditorState& e = g.ed;
  e.mousex = x;
  e.mousey = y;
  if (g.app.screenmode != ScreenMode::editori) {
    e.dragx = e.dragy = 0;
    return;
  }
  editordrag(g, x, y);
}

void FormMouseDown(Game& g, MouseButton b, int x, int y) {
  if (g.ctl.source) return;
  note(g, ReplayEvent::Kind::MouseDown, x, y, b == MouseButton::Right);
  (void)x;
  (void)y;
  if (g.app.screenmode == ScreenMode::editori) editorpress(g, b);
}

void FormMouseUp(Game& g, MouseButton b, int x, int y) {
  if (g.ctl.source) return;
  note(g, ReplayEvent::Kind::MouseUp, x, y, b == MouseButton::Right);
  (void)b;
  (void)x;
  (void)y;
  // The mode is tested once, so a release that makes menurelease open the editor does not reach
  // editorrelease too.
  if (g.app.screenmode == ScreenMode::menu) {
    menurelease(g);
  } else if (g.app.screenmode == ScreenMode::editori) {
    editorrelease(g);
  }
  // Cleared last and in every mode, after editorrelease has run.
  g.ed.gatebutton.clear();
}
