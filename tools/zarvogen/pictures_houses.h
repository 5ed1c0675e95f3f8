// The house pictures kuvat/talot/talo-1 .. talo38: their sizes, for whoever
// lays out levels, and the routine that draws them.
#pragma once
#include <string>
#include <vector>

#include "raster.h"

namespace gen {

struct HouseInfo {
  int look;          // picture index, -1 .. 38
  int w, h;          // picture size in pixels
  const char* what;  // short description
};

// Index -1 is the race gate end-point marker (11 x 11, the end point at its
// centre pixel 5,5); 0 is the race pit, 1 and 2 the players' pits (70 x 70,
// solid floor); 3 .. 38 are houses and street furniture. Every house picture
// is solid (a wall) wherever it is not the transparent colour.
const std::vector<HouseInfo>& houseCatalogue();
const HouseInfo& houseInfo(int look);

// Draws house picture `look` (-1 .. 38).
Image8 drawHouse(int look);

}  // namespace gen
