#include "support/match_rig.h"

#include "app/luekey.h"
#include "draw/pixels.h"
#include "draw/rotate.h"
#include "match/matchkeys.h"
#include "match/peliflip.h"
#include "match/weapons/weapon.h"
#include "screens/editor/editor.h"
#include "screens/help/help.h"
#include "screens/menu/menukeys.h"
#include "screens/pause/pause.h"
#include "screens/results/results.h"
#include "screens/shop/shop.h"
#include "world/level.h"

namespace {

SurfacePtr filled(int w, int h, uint16_t colour) {
  SurfacePtr s = createSurface(w, h);
  fillColor(*s, colour);
  s->setColorKey(kTransparent);
  return s;
}

// The circle is centred on (28, 28) in a 56 x 56 sprite; with radius 20 it covers columns 8 to 48,
// and the corners stay transparent.
SurfacePtr disc(uint16_t colour) {
  SurfacePtr s = filled(56, 56, kTransparent);
  const int r = MatchRig::kBikeRadius;
  for (int y = 0; y < 56; ++y)
    for (int x = 0; x < 56; ++x)
      if ((x - 28) * (x - 28) + (y - 28) * (y - 28) <= r * r) s->setPixel(x, y, colour);
  return s;
}

}  // namespace

MatchRig::MatchRig(int mapw, int maph, int f) : fps(f) {
  Assets& a = g.a;
  g.cfg.soundon = 0;
  g.display.back = createSurface(640, 480);
  g.display.front = createSurface(640, 480);
  g.display.running = true;
  g.app.fps = fps;
  g.app.screenmode = ScreenMode::peli;
  g.app.matchtype = MatchType::deathmatch;
  g.lvl.mapw = mapw;
  g.lvl.maph = maph;
  a.s_ground = filled(mapw, maph, kGround);
  a.s_walls = filled(mapw, maph, kTransparent);
  a.s_hline = filled(kEdgeStrip, 2, 5150);
  a.s_vline = filled(2, kEdgeStrip, 5150);
  a.s_skid = filled(3, 3, 0x0841);
  a.s_valo = filled(40, 40, 0x0841);
  a.s_valo2 = filled(8, 8, 0x0841);
  a.s_sep = filled(2, 480, 0);
  for (int k = 0; k < 37; ++k) {
    a.s_bikerot[k] = disc(0x001F);
    a.s_maskrot[k] = disc(0);
  }
  fillweapons(g);
  for (int p = 0; p < 2; ++p) {
    Bike& b = g.bikes[p];
    b.maxspeed = 230;
    b.accel = 100;
    b.maxhealth = 100;
    b.health = 100;
    b.weapon = 1;
    b.wreck = disc(0x07E0);
  }
  place(0, mapw / 2.0, maph / 2.0, 0);
  place(1, mapw / 2.0 - 400, maph / 2.0, 180);
  g.war.starttick = plat.now - 1000;
}

void MatchRig::wall(int x, int y, int w, int h) {
  for (int yy = y; yy < y + h; ++yy)
    for (int xx = x; xx < x + w; ++xx) g.a.s_walls->setPixel(xx, yy, kWall);
}

void MatchRig::place(int p, double x, double y, double angle) { placebike(g.bikes[p], x, y, angle); }

void MatchRig::frame() {
  plat.now += static_cast<uint32_t>(1000 / fps);
  if (timersHigh) g.app.anim1 = g.app.anim2 = 1000;
  if (g.app.screenmode == ScreenMode::peli) {
    camerastep(g);
    peliflip(g);
  }
  luekey(g);
}
