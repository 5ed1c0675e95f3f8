#include <algorithm>
#include <string>
#include <vector>

#include "controls/computer_parts.h"
#include "state/game.h"

namespace computer {

// ---- The shop ----------------------------------------------------------------

struct Want {
  int item, count;
};

// What it buys for a match type, most wanted first.
const std::vector<Want>& shoppinglist(MatchType type) {
  // Guns and the engine; a nitro for the last lap of a race, none for a
  // fight (it costs health where health counts).
  static const std::vector<Want> race{{6, 10}, {2, 1}, {9, 1}, {12, 1}, {7, 1}};
  static const std::vector<Want> slaughter{{2, 1}, {10, 1}, {5, 1}, {6, 4}, {12, 1}, {2, 2}};
  static const std::vector<Want> fight{{2, 1}, {12, 1}, {3, 1}, {5, 1}, {4, 2}, {6, 3},
                                       {7, 1}, {8, 1},  {2, 2}, {12, 2}, {10, 1}, {6, 8}};
  if (type == MatchType::kilpa) return race;
  if (type == MatchType::teurastus) return slaughter;
  return fight;
}

void thinkshop(const Game& g, int p, ComputerRider& r) {
  if (g.weapons[item::valmis].stock[p] > 0) return;  // ready; waits for the other
  const Bike& b = g.bikes[p];
  // The first entry of the list still wanted and affordable; "valmis" when
  // none is left.
  int target = 0;
  const std::vector<Want>& list = shoppinglist(g.app.matchtype);
  const int n = std::min(static_cast<int>(list.size()), play(r).shopitems);
  for (int i = 0; i < n && target == 0; ++i) {
    // The race nitro only for a rider who uses it.
    if (list[i].item == item::nitrobensa && g.app.matchtype == MatchType::kilpa && !racenitro(r)) continue;
    const Weapon& w = g.weapons[list[i].item];
    if (w.stock[p] < std::min(list[i].count, w.maxstock) && w.price <= b.money)
      target = list[i].item;
  }
  const int at = b.weapon;
  if (at == target) {
    hold(r, Control::Buy);
    return;
  }
  // The short way round the items.
  constexpr int items = WeaponTable::shopitems;
  const int ahead = ((target - at) % items + items) % items;
  hold(r, ahead <= 6 ? Control::Next : Control::Prev);
}

}  // namespace computer
