/*
 * Leaves the pause by held keys, paced by the timer anim1, and draws its picture.
 */
#include "screens/pause/pause.h"

#include "controls/controls.h"
#include "platform/keys.h"
#include "screens/menu/buildmenu.h"
#include "state/game.h"

void pausekeys(Game& g) {
  AppState& app = g.app;
  if (app.screenmode != ScreenMode::paussi) return;
  if (sharedheld(g, Shared::Escape) && app.anim1 > 200) {
    // Zeroing the timer also fails the checks below, so one call acts on one key.
    app.anim1 = 0;
    app.screenmode = ScreenMode::peli;
  }
  if (keydown(g, vk::P) && app.anim1 > 200) {
    app.anim1 = 0;
    app.screenmode = ScreenMode::peli;
  }
  if (sharedheld(g, Shared::Abandon) && app.anim1 > 200) {
    app.anim1 = 0;
    buildmenu(g);  // the war is abandoned
  }
}

void drawpause(Game& g) {
  if (!g.a.s_paussi) return;
  const Surface& p = *g.a.s_paussi;
  // vieww is half the screen's width (160 at 320 x 240), viewh its full height.
  draw(*g.display.back, g.app.vieww - p.width() / 2, g.app.viewh / 2 - p.height() / 2, true, p);
}
