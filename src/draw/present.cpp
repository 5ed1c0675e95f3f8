/*
 * The back buffer is presented, then copied whole into the front, whose layout must match.
 */
#include "draw/present.h"

#include <cstring>

#include "state/game.h"

void flip(Game& g) {
  Surface& back = *g.display.back;
  Surface& front = *g.display.front;
  g.plat.present(back);
  std::memcpy(front.data(), back.data(), static_cast<size_t>(back.pitch()) * back.height());
}
