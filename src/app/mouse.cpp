#include "app/mouse.h"

#include "screens/editor/editormouse.h"
#include "screens/menu/menumouse.h"
#include "state/game.h"

void FormMouseMove(Game& g, int x, int y) {
  // A network war runs on the riders' controls alone.
  if (g.net.active) return;
  EditorState& e = g.ed;
  e.mousex = x;
  e.mousey = y;
  if (g.app.screenmode != "editori") {
    e.dragx = e.dragy = 0;
    return;
  }
  editordrag(g, x, y);
}

void FormMouseDown(Game& g, MouseButton b, int x, int y) {
  if (g.net.active) return;
  (void)x;
  (void)y;
  if (g.app.screenmode == "editori") editorpress(g, b);
}

void FormMouseUp(Game& g, MouseButton b, int x, int y) {
  if (g.net.active) return;
  (void)b;
  (void)x;
  (void)y;
  if (g.app.screenmode == "menu") {
    menurelease(g);
  } else if (g.app.screenmode == "editori") {
    editorrelease(g);
  }
  g.ed.gatebutton.clear();
}
