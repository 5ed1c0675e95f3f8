/*
 * Turns a button release into a menu action: the page decides which table entries are searched,
 * and the first one under the pointer passes its code to menusta.
 */
#include "screens/menu/menumouse.h"

#include <algorithm>

#include "screens/menu/menusta.h"
#include "state/game.h"

// The first of the menu items from .. to under the pointer; its action runs.
namespace {

bool clickitem(Game& g, int from, int to) {
  const int32_t mx = g.ed.mousex, my = g.ed.mousey;
  for (int i = from; i <= to; ++i) {
    const menuitem& m = g.items.menuitems[i];
    // Right and bottom are exclusive, so a shared edge belongs to one item.
    if (mx >= m.left && mx < m.right && my >= m.top && my < m.bottom) {
      menusta(g, m.code);
      return true;
    }
  }
  return false;
}

}  // namespace

void menurelease(Game& g) {
  const MenuPage page = g.app.menupage;
  if (page == MenuPage::pää) {
    clickitem(g, -4, -1);
    return;
  }
  if (clickitem(g, -5, -5)) return;
  if (page == MenuPage::kysely) {
    // With lastlevel 4 this is 18, held within the table.
    const int last = g.items.lastfixeditem + 1 + g.lvl.lastlevel;
    clickitem(g, 0, std::min(last, g.items.menuitems.last));
  }
}
