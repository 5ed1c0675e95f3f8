// A picture at half its size, for the 320 x 240 mode, where the menu
// pictures drawn for 640 x 480 would not fit the screen.
#pragma once
#include "gfx/surface.h"

// Each 2 x 2 block of the source becomes one pixel: the mean of its opaque
// pixels (those not equal to the source's colour key), or the key when two
// or more of the four are transparent, so keyed edges stay crisp. The new
// surface has the source's colour key; an odd last row or column is dropped.
SurfacePtr halved(const Surface& src);
