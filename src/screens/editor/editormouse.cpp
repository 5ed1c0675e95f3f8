#include "screens/editor/editormouse.h"

#include <algorithm>

#include "draw/rotate.h"
#include "files/ini.h"
#include "match/collision.h"
#include "screens/editor/editor.h"
#include "state/game.h"

namespace {


size_t at(int32_t i) { return static_cast<size_t>(i); }

// The pointer's pixel against a picture placed on the screen; on a hit
// overlapx, overlapy hold the pointer's place inside the picture.
Overlap pointerover(Game& g, int32_t x, int32_t y, const SurfacePtr& pic) {
  if (!pic || !g.a.s_pixel) return {};
  return CollisionTest(g.ed.mousex, g.ed.mousey, *g.a.s_pixel, x, y, *pic, true);
}

bool strictlyin(int32_t v, int32_t lo, int32_t hi) { return v > lo && v < hi; }

// The tool window's buttons, by the pointer's place inside the window;
// 0 outside them.
int toolbutton(int32_t ox, int32_t oy) {
  if (strictlyin(ox, 11, 33)) {
    if (strictlyin(oy, 11, 29)) return 1;
    if (strictlyin(oy, 34, 52)) return 2;
    if (strictlyin(oy, 57, 75)) return 3;
    if (strictlyin(oy, 80, 98)) return 4;
  }
  if (strictlyin(ox, 38, 60) && strictlyin(oy, 11, 29)) return 5;
  return 0;
}

void toolaction(Game& g, int button) {
  EditorState& e = g.ed;
  switch (button) {
    case 1:
      e.gatemode = false;
      g.app.menupage = MenuPage::talot;
      break;
    case 2: bringtofront(g); break;
    case 3: sendtoback(g); break;
    case 4:
      g.cfg.grid = !g.cfg.grid;
      writeini(g);
      break;
    case 5: e.gatemode = !e.gatemode; break;
    default: break;
  }
}

// The pointer over the tool window: a left press on a button acts, any
// other press grabs. True when the press was the window's.
bool toolwindow(Game& g, MouseButton b) {
  EditorState& e = g.ed;
  const Overlap on = pointerover(g, e.winx, e.winy, g.a.s_window);
  if (!on) return false;
  const int32_t ox = on.overlapx, oy = on.overlapy;
  const int button = toolbutton(ox, oy);
  if (b == MouseButton::Left && button != 0) {
    toolaction(g, button);
  } else {
    e.dragx = ox;
    e.dragy = oy;
  }
  return true;
}

// A right press on a gate's end point or a house selects it and grabs it
// where the pointer is. True when something was selected.
bool selectobject(Game& g) {
  EditorState& e = g.ed;
  const LevelState& lv = g.lvl;
  const Rect& rc = g.app.rc;
  const SurfacePtr& marker = g.a.s_talo[-1];
  for (int32_t n = 1; n <= lv.ngate; ++n) {
    const Gate& gt = lv.gates[at(n)];
    if (const Overlap on = pointerover(g, gt.x1 - 5 - rc.left, gt.y1 - 5 - rc.top, marker)) {
      e.dragx = on.overlapx - 3;
      e.dragy = on.overlapy - 3;
      e.editsel = n;
      e.editkind = 1;
      return true;
    }
    if (const Overlap on = pointerover(g, gt.x2 - 5 - rc.left, gt.y2 - 5 - rc.top, marker)) {
      e.dragx = on.overlapx - 3;
      e.dragy = on.overlapy - 3;
      e.editsel = n;
      e.editkind = 2;
      return true;
    }
  }
  for (int32_t i = lv.nhouse - 1; i >= 0; --i) {
    const House& h = lv.houses[at(i)];
    if (h.look < -1 || h.look > 38) continue;
    if (const Overlap on = pointerover(g, h.x - rc.left, h.y - rc.top, g.a.s_talo[h.look])) {
      e.dragx = on.overlapx;
      e.dragy = on.overlapy;
      e.editsel = i;
      e.editkind = 0;
      return true;
    }
  }
  return false;
}

// A left press on one of the selected house's three flag boxes toggles that
// flag, and new houses take it over. True when a box was hit.
bool flagbox(Game& g) {
  EditorState& e = g.ed;
  if (!househit(g)) return false;
  House& h = g.lvl.houses[at(e.editsel)];
  const int32_t hx = h.x - g.app.rc.left, hy = h.y - g.app.rc.top;
  if (!strictlyin(e.mousey, hy - 24, hy - 4)) return false;
  if (strictlyin(e.mousex, hx, hx + 24)) {
    h.shadow = !h.shadow;
    e.newshadow = h.shadow;
  } else if (strictlyin(e.mousex, hx + 24, hx + 48)) {
    h.turned = !h.turned;
    e.newturned = h.turned;
  } else if (strictlyin(e.mousex, hx + 48, hx + 72)) {
    h.ghost = !h.ghost;
    e.newghost = h.ghost;
  } else {
    return false;
  }
  return true;
}

}  // namespace

void editorpress(Game& g, MouseButton b) {
  EditorState& e = g.ed;
  const MenuPage page = g.app.menupage;
  if (page == MenuPage::pää) {
    if (toolwindow(g, b)) return;
    if (b == MouseButton::Right && selectobject(g)) return;
    if (e.gatemode) {
      e.gatex = mapx(g);
      e.gatey = mapy(g);
      e.gatebutton = b == MouseButton::Left ? "vasen" : "oikea";
    }
    if (b == MouseButton::Left && !e.gatemode && !flagbox(g)) placehouse(g, mapx(g), mapy(g));
  }
  if (page == MenuPage::talot) {
    const HouseLayout& p = g.picker;
    for (int i = 0; i <= 38; ++i) {
      if (pointerover(g, p.talox[at(i)], p.taloy[at(i)] - rnd(e.taloscroll), g.a.s_talo[i])) {
        g.app.menupage = MenuPage::pää;
        e.newlook = i;
        break;
      }
    }
  }
}

void editordrag(Game& g, int x, int y) {
  EditorState& e = g.ed;
  if (e.dragx == 0 || e.dragy == 0) return;
  const int32_t v = snapgrid(g, x + g.app.rc.left - e.dragx);
  const int32_t w = snapgrid(g, y + g.app.rc.top - e.dragy);
  LevelState& lv = g.lvl;
  if (e.editkind == 0) {
    if (!househit(g)) return;
    lv.houses[at(e.editsel)].x = v;
    lv.houses[at(e.editsel)].y = w;
  } else if (e.editsel >= 1 && e.editsel <= lv.ngate) {
    Gate& gt = lv.gates[at(e.editsel)];
    if (e.editkind == 1) {
      gt.x1 = v;
      gt.y1 = w;
    } else if (e.editkind == 2) {
      gt.x2 = v;
      gt.y2 = w;
    }
  }
}

void editorrelease(Game& g) {
  EditorState& e = g.ed;
  if (g.app.menupage != MenuPage::pää) return;
  e.dragx = e.dragy = 0;
  if (e.gatemode && (e.gatebutton == "vasen" || e.gatebutton == "oikea")) addgate(g, mapx(g), mapy(g));
}
