// Drawing of the tuning shop over its backdrop: both players' money, the
// cursors, stock counts, item names and prices on the item grid, the score
// of the war and the battle to come.
#include <algorithm>
#include <string>
#include <vector>

#include "controls/computer.h"
#include "controls/labels.h"
#include "draw/font.h"
#include "gfx/utf8.h"
#include "lang/tr.h"
#include "screens/shop/shop.h"
#include "state/game.h"

namespace {

// x of a size-0 text of n characters centred about c as the shop centres.
int32_t centred(const Game& g, int32_t c, const std::string& text) {
  return c - (utf8Length(text) * g.app.charstep) / 2 - g.app.charstep;
}

// The help lines of player p in the keys that work his cursor here.
std::vector<std::string> helplines(const Game& g, int p) {
  if (!ridenhere(g, p)) return {computerrider(g, p) ? _("tietokone") : _("verkko")};
  return {trf("osta - {1}", {controlname(g, p, Control::Buy)}), trf("myy - {1}", {controlname(g, p, Control::Sell)}),
          trf("valitse - {1}", {movenames(g, p)})};
}

// The help under the title and under each player's panel, in the small
// glyphs of both modes (6 px a glyph; kirjota starts one glyph right of x).
void drawhelp(Game& g) {
  const AppState& app = g.app;
  Surface& back = *g.display.back;
  const bool low = app.viewh < 480;
  const int32_t w = 2 * app.vieww, glyph = 6, small = smallsize(g);
  const auto centre = [&](int32_t y, const std::string& t) {
    kirjota(g, w / 2 - glyph - utf8Length(t) * glyph / 2, y, t, back, small);
  };
  centre(low ? 48 : 102, _("molemmat ostavat valmis - ajoon"));
  const int32_t top = low ? 207 : 420, pitch = low ? 8 : 12;
  for (int p = 1; p >= 0; --p) {
    const std::vector<std::string> lines = helplines(g, p);
    for (size_t i = 0; i < lines.size(); ++i) {
      const int32_t n = utf8Length(lines[i]);
      const int32_t x = p == 1 ? 4 - glyph : w - 4 - glyph * (n + 1);
      kirjota(g, x, top + pitch * static_cast<int32_t>(i), lines[i], back, small);
    }
  }
  centre(top + 3 * pitch, _("esc - suoraan ajoon"));
  // Under a player's help, for a while: why his purchase did not go through.
  for (int p = 1; p >= 0; --p) {
    War& war = g.war;
    if (war.shopsaysfor[p] <= 0) continue;
    const std::string t = shown(war.shopsays[p]);
    const int32_t x = p == 1 ? 4 - glyph : w - 4 - glyph * (utf8Length(t) + 1);
    kirjota(g, x, top + 3 * pitch, t, back, small);
    war.shopsaysfor[p] -= 1.0 / std::max(app.fps, 1);
  }
}

// The name of the level the next battle is fought on; empty when the war's
// list does not reach that far.
std::string nextlevel(const Game& g) {
  const War& w = g.war;
  const int32_t n = w.battleno + 1;
  if (n < 1 || n > kMaxWarLevels) return {};
  const int32_t k = w.warlevels[n];
  if (k < 0 || k > g.lvl.lastlevel || k >= static_cast<int32_t>(g.lvl.levelnames.size())) return {};
  return g.lvl.levelnames[k];
}

}  // namespace

void drawshop(Game& g) {
  const AppState& app = g.app;
  Surface& back = *g.display.back;
  // The backdrop is laid out at 640 x 480 and shown scaled to the screen,
  // so the grid's places shrink with it in the small display mode.
  const int32_t scale = 480 / std::max(app.viewh, 1) > 1 ? 2 : 1;
  // 0. The backdrop's title in the player's language.
  if (g.a.s_shoptitle)
    stretchDraw(back, Rect{kShopTitle.left / scale, kShopTitle.top / scale, kShopTitle.right / scale, kShopTitle.bottom / scale},
                *g.a.s_shoptitle, false);
  // 1. Money.
  // At 320 x 240 it sits between the emblem and the panel's border.
  const int32_t my = scale > 1 ? app.viewh / 3 - 23 : app.viewh / 3 - 20;
  const std::string m1 = std::to_string(g.bikes[1].money), m0 = std::to_string(g.bikes[0].money);
  kirjota(g, centred(g, app.vieww / 4, m1), my, m1, back, 0);
  kirjota(g, centred(g, 3 * (app.vieww / 4) + app.vieww, m0), my, m0, back, 0);
  // 2. The panels, player 1's first.
  for (int p = 1; p >= 0; --p) {
    const size_t pi = static_cast<size_t>(p);
    for (int i = 0; i < kShopItems; ++i) {
      const ShopCell c = shopcell(p, i);
      const int32_t x = c.x / scale, y0 = c.y / scale;
      const Weapon& w = g.weapons[i];
      if (i == g.bikes[pi].weapon && g.a.s_valitut[pi]) {
        const Surface& cur = *g.a.s_valitut[pi];
        if (scale == 1)
          draw(back, x, y0, true, cur);
        else
          stretchDraw(back, Rect{x, y0, x + cur.width() / scale, y0 + cur.height() / scale}, cur, true);
      }
      // The small font in both modes (size 1 draws nothing at 320 x 240).
      const int small = smallsize(g);
      if (w.stock[pi] > 0) kirjota(g, x, y0 + 4 * app.charstep, std::to_string(w.stock[pi]), back, small);
      if (scale == 1) kirjota(g, x, y0 + 2, tr(w.name), back, small);
      // At 320 x 240, where no name shows in the cell, the price takes the
      // name's place above the picture.
      const int32_t py = scale > 1 ? y0 + 1 : y0 + 1 + app.charstep;
      if (w.category != Category::loppu) kirjota(g, x, py, std::to_string(w.price), back, small);
    }
  }
  // At 320 x 240 a name does not fit its cell: the name of the item under
  // each player's cursor shows once, between the money and the panel.
  if (scale > 1) {
    for (int p = 1; p >= 0; --p) {
      const int32_t sel = g.bikes[p].weapon;
      if (sel < 0 || sel >= kShopItems) continue;
      kirjota(g, shopcell(p, 0).x / scale, app.viewh / 3 - 10, tr(g.weapons[sel].name), back, smallsize(g));
    }
  }
  // 3. The score of the war.
  const std::string score = trf("{1} - {2} vs {3} - {4}", {std::to_string(g.bikes[1].wins), gangof(g, 1).nimi,
                                                           gangof(g, 0).nimi, std::to_string(g.bikes[0].wins)});
  const int32_t sy = 10 - 5 * (480 / std::max(app.viewh, 1));
  kirjota(g, centred(g, app.vieww, score), sy, score, back, 0);
  // 4. The battle to come.
  const std::string battle = trf("taistelu {1}/{2} - {3}", {std::to_string(g.war.battleno + 1),
                                                            std::to_string(g.war.warlen), nextlevel(g)});
  kirjota(g, std::max(centred(g, app.vieww, battle), 10), sy + 20, battle, back, 0);
  // 5. What the keys do.
  drawhelp(g);
}
