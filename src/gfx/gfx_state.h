// Results left behind by the angle routines, read by their callers at once.
#pragma once
#include <cstdint>

struct GfxState {
  int32_t rdx = 0, rdy = 0;
  double rdxf = 0, rdyf = 0;
};
