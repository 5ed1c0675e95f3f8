#include "screens/menu/menuitems.h"

#include <algorithm>

#include "state/game.h"

namespace {

int width(const SurfacePtr& s) { return s ? s->width() : 0; }
int height(const SurfacePtr& s) { return s ? s->height() : 0; }

}  // namespace

void buildmenuitems(Game& g) {
  auto& m = g.items.menuitems;
  const AppState& a = g.app;
  // An entry showing s_menuna [image] with its top-left at (left, top).
  const auto put = [&](int entry, int image, int left, int top) {
    const SurfacePtr& p = g.a.s_menuna[image];
    m[entry] = {left, top, left + width(p), top + height(p), entry, image};
  };
  // The back button in the screen's bottom right corner, in either mode.
  put(-5, 9, 2 * a.vieww - width(g.a.s_menuna[9]), a.viewh - height(g.a.s_menuna[9]));
  // The captions glow on the 640 x 480 backdrop, which is stretched over the
  // screen: their hit areas are placed on the backdrop and scaled with it
  // (halved at 320 x 240), so a click lands on the caption it shows.
  const int shrink = std::max(1, 320 / std::max(1, a.vieww));
  for (int k = 0; k <= 3; ++k) {
    const SurfacePtr& c = g.a.s_caption[k];
    const int left = 320 - width(c) / 2, top = 160 + 75 * k - 37;
    m[-4 + k] = {left / shrink, top / shrink, (left + width(c)) / shrink, (top + height(c)) / shrink, -4 + k, k};
  }
  put(0, 0, a.vieww / 6, a.viewh / 3);
  put(1, 1, a.vieww / 6, m[0].bottom);
  put(2, 2, a.vieww / 6, m[1].bottom);
  put(3, 4, m[1].right, m[1].top);
  put(4, 3, m[1].right, m[3].bottom);
  put(5, 4, m[2].right, m[2].top);
  put(6, 3, m[2].right, m[5].bottom);
  put(7, 5, m[2].left, m[2].bottom + a.linestep);
  put(8, 6, m[2].left, m[7].bottom);
  put(9, 7, m[2].left, m[8].bottom);
  put(10, 4, m[7].right, m[7].top);
  put(11, 3, m[7].right, m[10].bottom);
  put(12, 4, m[8].right, m[8].top);
  put(13, 3, m[8].right, m[12].bottom);
  g.items.lastfixeditem = kLastFixedItem;
}
