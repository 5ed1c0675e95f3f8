// The complete load behind the logo: tables, every picture of "kuvat", the
// rotated sprite sets and the menu layout, ending on the main menu with the
// frames running. It runs again from the start when the display comes back.
#include <cstring>
#include <stdexcept>
#include <string>

#include "app/frame.h"
#include "app/startup.h"
#include "draw/font.h"
#include "draw/pixels.h"
#include "draw/present.h"
#include "files/bmpload.h"
#include "files/picload.h"
#include "files/prices.h"
#include "gfx/halve.h"
#include "lang/tr.h"
#include "match/weapons/weapon.h"
#include "screens/editor/house_layout.h"
#include "screens/menu/buildmenu.h"
#include "screens/menu/menuitems.h"
#include "state/game.h"
#include "world/level.h"

namespace {

// The growing progress text, straight onto the visible buffer (no frame is
// flipped while loading). At 320 x 240 the small size draws nothing.
void progress(Game& g, const std::string& text) {
  kirjota(g, g.app.linestep, g.app.linestep, text, *g.display.front, 1);
  g.plat.present(*g.display.front);
}

// A fresh surface filled with the transparent colour and keyed with it.
SurfacePtr transparentSurface(int w, int h) {
  SurfacePtr s = createSurface(w, h);
  Erase(kTransparent, *s);
  SetKey(*s, 1, 1);
  return s;
}

void surfaces(Game& g) {
  Assets& a = g.a;
  for (SurfacePtr& f : a.s_bikerot) f = createSurface(kBikeSide, kBikeSide);
  for (SurfacePtr& f : a.s_maskrot) f = createSurface(kBikeSide, kBikeSide);
  // The line surfaces take their key from their fresh content, then the fill.
  // They are long enough to close the edges of the largest map a level holds.
  a.s_hline = createSurface(kEdgeStrip, 2);
  SetKey(*a.s_hline, 1, 1);
  Erase(5150, *a.s_hline);
  a.s_vline = createSurface(2, kEdgeStrip);
  SetKey(*a.s_vline, 1, 1);
  Erase(5150, *a.s_vline);
  for (Bike& b : g.bikes) b.wreck = createSurface(kBikeSide, kBikeSide);
  a.s_big = createSurface(112, 112);
  a.s_skid = createSurface(3, 3);
  a.s_walls = createSurface(g.lvl.mapw, g.lvl.maph);
  a.s_ground = createSurface(640, 480);
  // Placeholders until the projectile pictures are turned.
  for (RotSet& set : a.s_ttset)
    for (SurfacePtr& f : set) f = createSurface(5, 5);
}

// The single pictures and the numbered series, in load order.
void pictures(Game& g) {
  Assets& a = g.a;
  loadinto(g, "kuvat\\skid.bmp", *a.s_skid);
  a.s_hiiri = loadplain(g, "kuvat\\hiiri.bmp");
  a.s_pixel = createSurface(1, 1);
  blitClip(*a.s_pixel, 0, 0, false, a.s_hiiri->fullRect(), *a.s_hiiri);
  a.s_paussi = loadkeyed(g, localized("kuvat\\paussi.bmp"));
  a.s_suulie = loadplain(g, "kuvat\\suulie.bmp");
  loadinto(g, "kuvat\\aaiso.bmp", *a.s_big);
  a.s_valo = loadplain(g, "kuvat\\valo.bmp");
  a.s_grid = loadkeyed(g, "kuvat\\grid.bmp");
  a.s_kursori = loadplain(g, "kuvat\\kursori.bmp");
  for (int i = 0; i <= 9; ++i) a.s_menuna[i] = loadkeyed(g, localized(numbered("kuvat\\menuna", i)));
  // At 320 x 240 the menu pictures at half size, so the set-up page fits the
  // screen as it does at 640 x 480.
  if (g.app.vieww == 160)
    for (SurfacePtr& p : a.s_menuna) p = halved(*p);
  for (int i = -1; i <= 38; ++i) a.s_talo[i] = loadkeyed(g, numbered("kuvat\\talot\\talo", i));

  a.s_window = loadkeyed(g, localized("kuvat\\window.bmp"));
  struct Button {
    const char* file;
    int x, y;
  };
  static constexpr Button buttons[] = {{"kuvat\\nappu1.bmp", 10, 10},
                                       {"kuvat\\nappu3.bmp", 10, 33},
                                       {"kuvat\\nappu2.bmp", 10, 56},
                                       {"kuvat\\nappu4.bmp", 10, 79},
                                       {"kuvat\\nappu5.bmp", 37, 10}};
  for (const Button& b : buttons) {
    a.s_temp = loadplain(g, b.file);
    draw(*a.s_window, b.x, b.y, false, *a.s_temp);
    a.s_temp.reset();
  }

  a.s_valittu = loadplain(g, "kuvat\\valittu.bmp");
  progress(g, _("ladataan kuvia.."));

  // The explosion pictures are not drawn anywhere; they are only read.
  for (int i = 0; i <= 2; ++i) a.s_pum[i] = loadplain(g, numbered("kuvat\\pum", i));
  for (SurfacePtr& s : a.s_pum) s.reset();
  for (int i = 0; i <= 2; ++i) a.s_puf[i] = loadplain(g, numbered("kuvat\\puf", i));
  for (int i = 0; i <= 5; ++i) a.s_savu[i] = loadplain(g, numbered("kuvat\\savu", i));
  for (int i = 0; i <= 2; ++i) a.s_blank[i] = loadownkey(g, numbered("kuvat\\blank", i));
  for (int i = 0; i <= 2; ++i) a.s_const[i] = loadkeyed(g, numbered("kuvat\\const", i));
  a.s_valo2 = loadplain(g, "kuvat\\valo2.bmp");
  for (int i = 0; i <= 5; ++i) a.s_veri[i] = loadkeyed(g, numbered("kuvat\\veri", i));
  for (int i = 0; i <= 12; ++i) a.s_ttt[i] = loadkeyed(g, numbered("kuvat\\tt\\t", i));
  for (int i = 0; i <= 2; ++i) a.s_ttk[i] = loadplain(g, numbered("kuvat\\tt\\k", i));
  a.s_kesto = loadplain(g, "kuvat\\kesto.bmp");
  a.s_kesto2 = loadplain(g, "kuvat\\kesto2.bmp");
  for (size_t i = 0; i <= 2; ++i) {
    const std::string file = numbered("kuvat\\esineet\\esine", static_cast<int>(i));
    a.s_esine[i] = loadkeyed(g, file);
    // One animation frame of the ten-frame strip.
    const int w = a.s_esine[i]->width();
    if (w < 10)
      throw std::runtime_error("cannot load picture " + file + ": " + std::to_string(w) +
                               " pixels wide, too narrow for a strip of ten frames");
    a.s_esinemask[i] = transparentSurface(w / 10, a.s_esine[i]->height());
  }
}

// Bike frames: src turned into every frame of an existing 56 x 56 set.
void bikeframes(Game& g, RotSet& set) { rotateset(g, *g.a.s_big, set); }

}  // namespace

void DGCScreen1Initialize(Game& g) {
  LoadProfile* prof = g.loadprofile;
  const double t0 = prof ? prof->now() : 0.0;
  // No frame runs until the load is complete.
  g.display.running = false;
  AppState& app = g.app;
  Assets& a = g.a;
  // 1. The map size until a level says otherwise.
  g.lvl.mapw = 2000;
  g.lvl.maph = 2000;
  // 2. The information page.
  app.infotext = {};
  app.infotext[0] = "Zarvo 1.0";
  app.infotext[1] = N_("tehnyt zarvo-työryhmä");
  // 3. The display geometry of the mode in use.
  setgeometry(g);
  // 4. The labels of the settings page.
  app.setlabel = {N_("takaisin"),
                  N_("  detailit-"),
                  N_("    läpinäkyvät efektit"),
                  N_("    varjot taloista"),
                  "  ",
                  N_("  peli-"),
                  N_("    rahoitus"),
                  N_("  ääni"),
                  N_("    musiikit"),
                  N_("    musiikin voimakkuus"),
                  N_("    äänet"),
                  N_("    latausaika"),
                  N_("    setelin arvo"),
                  N_("    osoitin seuraavaan porttiin"),
                  N_("  kieli")};
  // 5. The weapon table.
  fillweapons(g);
  // 6. Price factors and the current prices.
  luehinta(g);
  setprices(g);
  // 7. Both bikes at their starting values.
  for (Bike& b : g.bikes) {
    b.accel = 100;
    b.angle = 0;
    b.speed = 0;
    b.health = 100;
  }
  // 8. The frame rate until the first window is measured.
  app.fps = 100;
  // 9. The level list; the first level is the one offered (none: no name).
  luekent(g);
  app.levelfile = g.lvl.lastlevel >= 0 ? g.lvl.levelnames[0] : std::string();
  // 10. The surfaces made empty.
  surfaces(g);
  // 11. The random generator.
  g.rng.seed = g.plat.randomSeed();
  // 12. (Pictures are read as they are needed, each at its own size.)
  // 13. The wall layer: transparent everywhere.
  Erase(kTransparent, *a.s_walls);
  SetKey(*a.s_walls, 1, 1);
  // 14. The logo over the whole screen, shown at once.
  loadinto(g, "kuvat\\zarvologo.bmp", *a.s_ground);
  stretchDraw(*g.display.back, app.screenrect, *a.s_ground, false);
  flip(g);
  // The progress texts go onto the picture shown.
  std::memcpy(g.display.front->data(), g.display.back->data(),
              static_cast<size_t>(g.display.back->pitch()) * g.display.back->height());
  // 15. The fonts: the small one serves as both at 320 x 240.
  if (g.display.displayMode == "dm640x480x8") {
    a.s_abc = loadkeyed(g, "kuvat\\abc.bmp");
    a.s_abc2 = loadkeyed(g, "kuvat\\abc2.bmp");
  } else {
    a.s_abc = loadkeyed(g, "kuvat\\abc2.bmp");
    a.s_abc2 = loadkeyed(g, "kuvat\\abc2.bmp");
  }
  // 16. The first progress text.
  progress(g, _("ladataan kuvia."));
  // 17. The single pictures and the numbered series.
  pictures(g);
  // 18. The rotated sets: persons, then projectiles.
  for (int i = 0; i <= 6; ++i)
    loadrotated(g, numbered("kuvat\\person", i), a.s_person[i], 15, 15);
  for (int i = 0; i <= 4; ++i)
    loadrotated(g, numbered("kuvat\\tt\\", i), a.s_ttset[i], 0, 0);
  // 19. The shop cursors and arrow, the bar between the views, the buttons.
  progress(g, _("ladataan kuvia..."));
  for (int i = 0; i <= 1; ++i) a.s_valitut[i] = loadkeyed(g, numbered("kuvat\\valittu", i));
  a.s_asetau = loadkeyed(g, "kuvat\\asetau.bmp");
  a.s_sep = createSurface(2, app.viewh);
  Erase(0, *a.s_sep);
  for (int i = 0; i <= 5; ++i) a.s_nappu[i] = loadplain(g, numbered("kuvat\\nappu", i));
  // 20. The bike frames from the big bike picture.
  bikeframes(g, a.s_bikerot);
  // 21. Their collision masks; s_big stays as the wreck scratch surface.
  progress(g, _("ladataan kuvia...."));
  loadinto(g, "kuvat\\aaiso3.bmp", *a.s_big);
  bikeframes(g, a.s_maskrot);
  // 22. The menus; the game stands on the main page.
  buildmenu(g);
  // 23. The house picker page.
  layouthouses(g);
  // 24. The last progress text.
  progress(g, _("ladataan kuvia....."));
  // 25. The menu item table.
  buildmenuitems(g);
  // 26. Frames may run.
  g.display.running = true;
  app.lasttick = tickcount(g);
  if (prof) prof->total += prof->now() - t0;
}
