/*
 * Walks the pictures once, storing the positions that both the picker's drawing and its click test
 * read.
 */
#include "screens/editor/house_layout.h"

#include "state/game.h"

void layouthouses(Game& g) {
  HouseLayout& h = g.picker;
  const auto width = [&](int i) { return g.a.s_talo[i] ? g.a.s_talo[i]->width() : 0; };
  h.talox[0] = 0;
  h.taloy[0] = 10;
  int32_t row = 0, x = 0;
  for (int i = 1; i <= 38; ++i) {
    // A picture that is not loaded counts as width 0.
    x += width(i - 1) + 10;
    if (h.talox[i - 1] + width(i - 1) + 10 + width(i) > 2 * g.app.vieww) {
      ++row;
      x = 0;
    }
    h.talox[i] = x;
    h.taloy[i] = 100 * row + 10;
  }
  h.talorows = row;
}
