// The menu item table: the clickable rectangles of the menu pages with their
// action codes and pictures.
#pragma once
#include <cstdint>

#include "state/assets.h"

struct menuitem {
  int32_t left = 0, top = 0, right = 0, bottom = 0;  // right and bottom exclusive
  int32_t code = 0;   // action code of the item
  int32_t image = 0;  // s_caption [image] for entries -4 ... -1, s_menuna [image] otherwise
};

struct MenuItems {
  // -5 ... 13 fixed, then one button per level of the level list (101 at most).
  OffsetArray<menuitem, -5, 14 + 100> menuitems;
  int32_t lastfixeditem = 13;
};
