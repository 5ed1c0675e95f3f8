#include "screens/menu/buildmenu.h"

#include "audio/audio.h"
#include "draw/pixels.h"
#include "files/picload.h"
#include "state/game.h"

void buildmenu(Game& g) {
  AppState& a = g.app;
  // The backdrop: the logo on a fresh 640 x 480 ground in both display modes.
  g.a.s_ground = createSurface(640, 480);
  a.cursory = a.viewh / 3;
  a.screenmode = ScreenMode::menu;
  loadinto(g, "kuvat\\zarvologo.bmp", *g.a.s_ground);
  g.a.s_menuback = createSurface(640, 480);
  draw(*g.a.s_menuback, 0, 0, false, *g.a.s_ground);
  // The main page's four captions glow on the backdrop.
  for (int i = 0; i < 4; ++i) {
    g.a.s_caption[i] = loadplain(g, localized("kuvat\\" + std::to_string(i) + ".bmp"));
    transu(g, 320, 160 + 75 * i, *g.a.s_caption[i], *g.a.s_menuback, false, 2);
  }
  g.a.s_vimbo = loadplain(g, "kuvat\\vimbo.bmp");
  g.a.s_viiva = loadkeyed(g, "kuvat\\viiva.bmp");
  if (g.cfg.musiikit) kappale(g, kRandomTrack);
  a.menusel = 0;
  a.anim1 = 0;
  a.menupage = MenuPage::pää;
}
