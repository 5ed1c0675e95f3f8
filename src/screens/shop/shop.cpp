#include "screens/shop/shop.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "lang/tr.h"
#include "screens/war/buildmap.h"
#include "state/game.h"

namespace {

// The item under player p's cursor, or -1 when the cursor is on none.
int underCursor(const Game& g, int p) {
  const int32_t c = g.bikes[p].weapon;
  return c >= 0 && c < kShopItems ? c : -1;
}

}  // namespace

void osta(Game& g, int p) {
  const size_t pi = static_cast<size_t>(p);
  const int i = underCursor(g, p);
  if (i >= 0) {
    Weapon& w = g.weapons[i];
    Bike& b = g.bikes[pi];
    if (w.price <= b.money && w.stock[pi] < w.maxstock) {
      ++w.stock[pi];
      b.money -= w.price;
      w.pricefactor += Random(g, 100) * 0.001;
    } else if (w.stock[pi] >= w.maxstock && i != kValmis) {
      // Nothing is bought; the player is told why.
      g.war.shopsays[pi] = fill(N_("enintään {1}"), {std::to_string(w.maxstock)});
      g.war.shopsaysfor[pi] = 2;
    }
  }
  if (valmiit(g)) matsiin(g);
}

void myy(Game& g, int p) {
  const size_t pi = static_cast<size_t>(p);
  const int i = underCursor(g, p);
  if (i < 0) return;
  Weapon& w = g.weapons[i];
  if (i == kPistooli && w.stock[pi] == 1) return;  // the last pistol stays
  if (w.stock[pi] <= 0) return;
  Bike& b = g.bikes[pi];
  --w.stock[pi];
  // A sum at the top of the range stays there rather than wrapping round.
  const int64_t money = static_cast<int64_t>(b.money) + w.price / 2;
  b.money = static_cast<int32_t>(std::min<int64_t>(money, std::numeric_limits<int32_t>::max()));
  w.pricefactor -= Random(g, 100) * 0.001;
}

void seuraava(Game& g, int p) {
  int32_t& c = g.bikes[p].weapon;
  // A cursor outside 0 .. 12 comes back to 0 here, and to 12 in edellinen.
  c = c >= kShopItems - 1 || c < 0 ? 0 : c + 1;
}

void edellinen(Game& g, int p) {
  int32_t& c = g.bikes[p].weapon;
  c = c <= 0 || c > kShopItems - 1 ? kShopItems - 1 : c - 1;
}

void viisieteen(Game& g, int p) {
  int32_t& c = g.bikes[p].weapon;
  // From 10 the sum 15 is cut to 12; there is no wrap.
  c = std::clamp(c + 5, 0, kShopItems - 1);
}

void viisitaakse(Game& g, int p) {
  int32_t& c = g.bikes[p].weapon;
  c = std::clamp(c - 5, 0, kShopItems - 1);
}

bool valmiit(const Game& g) {
  const Weapon& w = g.weapons[kValmis];
  return w.stock[0] > 0 && w.stock[1] > 0;
}

bool matsiin(Game& g) {
  for (int i = 0; i < kShopItems; ++i) g.weapons[i].pricefactor -= Random(g, 100) * 0.0001;
  if (!buildmap(g)) return false;  // the war is over; the menus are up
  g.app.screenmode = ScreenMode::peli;
  return true;
}

ShopCell shopcell(int p, int i) {
  static const int32_t columns[2][3] = {{414, 486, 558}, {10, 82, 154}};
  const int c = std::clamp(i / 5, 0, 2);
  // Item 7 is in column 1, row 7 - 5 = 2, so y = 160 + 100 = 260.
  return ShopCell{columns[p == 1 ? 1 : 0][c], 480 / 3 + 50 * (i - 5 * c)};
}
