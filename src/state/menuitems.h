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

// The set-up page's fixed items end at 13; the button of level k is item
// (and action code) kFirstLevelItem + k.
constexpr int32_t kLastFixedItem = 13;
constexpr int32_t kFirstLevelItem = kLastFixedItem + 1;

struct MenuItems {
  // -5 ... 13 fixed, then one button per level of the level list (101 at most).
  OffsetArray<menuitem, -5, kFirstLevelItem + 100> menuitems;
  int32_t lastfixeditem = kLastFixedItem;
};
