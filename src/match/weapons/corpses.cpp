/*
 * Keeps turned copies of each corpse picture, made on first request. Each call compares the
 * picture with the saved pixels its turns were made from, and a difference throws those turns
 * away.
 */
#include "match/weapons/corpses.h"

#include <algorithm>

#include "draw/pixels.h"
#include "draw/rotate.h"
#include "state/game.h"

namespace {

constexpr int32_t kMostAngle = 360;

SurfacePtr turn(Game& g, Surface& body, int32_t angle) {
  SurfacePtr c = createSurface(15, 15);
  Erase(kTransparent, *c);
  c->setColorKey(kTransparent);
  surffaa(g, body, *c, angle);
  return c;
}

}  // namespace

const Surface& turnedcorpse(Game& g, int32_t kind, int32_t angle) {
  Surface& body = *g.a.s_ttk[kind];
  Assets::TurnedCorpses& set = g.a.s_ttkturned[kind];
  const Surface& seen = body;  // read without counting as a change
  const size_t n = static_cast<size_t>(seen.width()) * seen.height();
  // The size is compared first, so the pixel comparison cannot run past the picture.
  if (set.w != seen.width() || set.h != seen.height() || !std::equal(set.from.begin(), set.from.end(), seen.data())) {
    set.from.assign(seen.data(), seen.data() + n);
    set.w = seen.width();
    set.h = seen.height();
    set.at.clear();
    set.at.resize(2 * kMostAngle + 1);
  }
  // An angle outside the kept ones is turned each time, into the spare slot.
  const bool kept = angle >= -kMostAngle && angle <= kMostAngle;
  // Shifts -360 ... 360 to slots 0 ... 720: angle -90 is kept in slot 270.
  const size_t i = kept ? static_cast<size_t>(angle + kMostAngle) : 0;
  if (!kept) {
    // This frees the picture of the previous out-of-range call, so its reference must not be held.
    set.spare = turn(g, body, angle);
    return *set.spare;
  }
  if (!set.at[i]) set.at[i] = turn(g, body, angle);
  return *set.at[i];
}
