#include "world/shadows.h"

#include "draw/pixels.h"
#include "files/picload.h"
#include "state/game.h"

namespace {

constexpr uint16_t kShadow = 8484;  // red 4, green 9, blue 4: taken off the ground

// A w x h surface filled with the transparent colour and keyed with it.
SurfacePtr keyedsurface(int w, int h) {
  SurfacePtr s = createSurface(w, h);
  Erase(kTransparent, *s);
  SetKey(*s, 0, 0);
  return s;
}

// The house's silhouette smeared 20 pixels toward the upper left and taken
// off the ground.
void shadow(Game& g, const House& h, const Surface& pic) {
  Assets& a = g.a;
  const int w = pic.width(), ht = pic.height();
  a.s_temp2 = keyedsurface(w, ht);
  draw(*a.s_temp2, 0, 0, false, pic);
  karsi(*a.s_temp2, kShadow, kTransparent);
  a.s_temp = createSurface(w + 20, ht + 20);
  Erase(0, *a.s_temp);
  for (int k = 20; k >= 0; k -= 2) draw(*a.s_temp, k, k, true, *a.s_temp2);
  transu(g, h.x + w / 2 - 10, h.y + ht / 2 - 10, *a.s_temp, *a.s_ground, true, 2);
  a.s_temp.reset();
  a.s_temp2.reset();
}

}  // namespace

bool offmap(const LevelState& lv, int x, int y, int w, int h) {
  const long long l = x, t = y;
  return l - 20 >= lv.mapw || t - 20 >= lv.maph || l + w <= 0 || t + h <= 0;
}

GroundParts groundparts(Game& g) {
  GroundParts p;
  p.katu = loadplain(g, numbered("kuvat\\katu", g.lvl.katu));
  p.ground = createSurface(g.lvl.mapw, g.lvl.maph);
  p.walls = createSurface(g.lvl.mapw, g.lvl.maph);
  return p;
}

void varjotetc(Game& g) { varjotetc(g, groundparts(g)); }

void varjotetc(Game& g, GroundParts parts) {
  Assets& a = g.a;
  const LevelState& lv = g.lvl;
  // 1. The editor's view returns to the map's top-left corner.
  g.app.rc = Rect{0, 0, 640, 480};
  g.ed.scrollx = g.ed.scrolly = 0;
  // 2, 3. The ground at the level's size, tiled with the street texture
  // (cut at the right and bottom edges).
  a.replace(a.s_ground, std::move(parts.ground), g.net.rollback);
  a.s_temp = std::move(parts.katu);
  const int tw = a.s_temp->width(), th = a.s_temp->height();
  for (int i = 0; i <= lv.mapw / tw; ++i)
    for (int j = 0; j <= lv.maph / th; ++j) draw(*a.s_ground, tw * i, th * j, false, *a.s_temp);
  a.s_temp.reset();
  // 4. The wall layer, also at the level's size, with no wall anywhere.
  a.replace(a.s_walls, std::move(parts.walls), g.net.rollback);
  Erase(kTransparent, *a.s_walls);
  SetKey(*a.s_walls, 0, 0);
  // 5. Shadows, each house blended on its own.
  if (g.cfg.varjot) {
    for (int i = 0; i < lv.nhouse; ++i) {
      const House& h = lv.houses[i];
      if (!h.shadow) continue;
      const Surface* pic = a.s_talo[h.look].get();
      if (!pic || offmap(lv, h.x, h.y, pic->width(), pic->height())) continue;
      shadow(g, h, *pic);
    }
  }
  // 6. The editor's grid.
  if (g.app.screenmode == ScreenMode::editori && g.cfg.grid && a.s_grid) {
    for (int i = 0; i <= lv.mapw / 40; ++i)
      for (int j = 0; j <= lv.maph / 40; ++j) draw(*a.s_ground, 80 * i, 80 * j, true, *a.s_grid);
  }
}
