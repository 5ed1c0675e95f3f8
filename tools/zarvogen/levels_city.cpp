/*
 * Turns a level into text: counts and sizes first, then gates, then houses. No value carries a
 * name, so the order alone tells a reader what each one is.
 */
#include "levels_city.h"

namespace gen {

std::string levelFileText(const CityLevel& lv) {
  std::string s;
  auto put = [&](int v) { s += std::to_string(v) + "\r\n"; };
  auto flag = [&](bool v) { s += v ? "TRUE\r\n" : "FALSE\r\n"; };
  // The count leaves out the working entry added below.
  put(static_cast<int>(lv.houses.size()));
  put(lv.w);
  put(lv.h);
  put(lv.lastperson);
  put(lv.katu);
  put(static_cast<int>(lv.gates.size()));
  for (int k = 0; k < 5; ++k) put(0);  // gate 0, never raced
  int id = 1;
  for (const PlacedGate& g : lv.gates) {
    // Both x values go before both y values, unlike in the struct.
    put(g.x1);
    put(g.x2);
    put(g.y1);
    put(g.y2);
    put(id++);
  }
  std::vector<PlacedHouse> all = lv.houses;
  all.push_back({0, 0, 3, false, false, false, 0});  // the editor's working entry
  for (const PlacedHouse& h : all) {
    put(h.x);
    put(h.y);
    put(h.look);
    flag(h.shadow);
    flag(h.turned);
    flag(h.ghost);
    put(h.turn);
  }
  return s;
}

}  // namespace gen
