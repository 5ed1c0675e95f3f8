#include "app/mouse.h"

#include "screens/editor/editormouse.h"
#include "screens/menu/menumouse.h"
#include "state/game.h"

void FormMouseMove(Game& g, int x, int y) {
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
  (void)x;
  (void)y;
  if (g.app.screenmode == "editori") editorpress(g, b);
}

void FormMouseUp(Game& g, MouseButton b, int x, int y) {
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
