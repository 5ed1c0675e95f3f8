#include "screens/shop/shopsetup.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <string>

#include "audio/audio.h"
#include "files/picload.h"
#include "screens/shop/shop.h"
#include "state/game.h"

namespace {

int32_t emblem(const Game& g, int p) {
  const int32_t gang = std::clamp(g.bikes[p].gang, 0, lastgang);
  return g.gangs[gang].kuva;
}

}  // namespace

void buildviritys(Game& g) {
  Assets& a = g.a;
  // 1. Both cursors on "valmis".
  g.bikes[0].weapon = kValmis;
  g.bikes[1].weapon = kValmis;
  // 2. The backdrop, on a fresh ground of its own size whatever the ground
  // was before (a map, the result picture or the menus' backdrop).
  SurfacePtr ground = createSurface(640, 480);
  fillColor(*ground, 0);
  if (SurfacePtr logo = loadoptional(g, "kuvat\\virtlogo.bmp")) draw(*ground, 0, 0, false, *logo);
  a.s_shoptitle.reset();
  if (SurfacePtr en = loadoverlay(g, "kuvat\\virtlogo.bmp")) {
    a.s_shoptitle = createSurface(kShopTitle.right - kShopTitle.left, kShopTitle.bottom - kShopTitle.top);
    blitClip(*a.s_shoptitle, 0, 0, false, kShopTitle, *en);
  }
  // 3. The gang emblems: player 1's on the left, player 0's on the right.
  if (SurfacePtr jengit = loadoptional(g, "kuvat\\jengit.bmp")) {
    for (int p = 0; p < 2; ++p) {
      const int32_t k = emblem(g, p);
      blitClip(*ground, p == 1 ? 10 : 530, 10, false, Rect{100 * k + 50, 0, 100 * k + 150, 100}, *jengit);
    }
  }
  // 4. The item grid of each player: the cell frame and the item's picture.
  for (int p = 1; p >= 0; --p) {
    for (int i = 0; i < kShopItems; ++i) {
      const ShopCell c = shopcell(p, i);
      if (a.s_asetau) draw(*ground, c.x, c.y, true, *a.s_asetau);
      const int32_t icon = g.weapons[i].icon;
      if (icon >= 0 && icon < static_cast<int32_t>(a.s_ttt.size()) && a.s_ttt[icon])
        draw(*ground, c.x + 1, c.y + 15, true, *a.s_ttt[icon]);
    }
  }
  a.replace(a.s_ground, std::move(ground), g.net.rollback);
  // 5. The shop's own track, the one after the random pool.
  if (g.cfg.musiikit) kappale(g, g.audio.musicpool);
}
