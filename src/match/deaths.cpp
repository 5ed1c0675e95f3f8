/*
 * Destroys a bike once and marks the spot. deathcheck() latches the dead flag, then uses the
 * pending flag as a one-shot gate: the wreck picture is built first, then come the ground marks,
 * smoke, shake, sound and rumble, and the pending flag is cleared last.
 */
#include "match/deaths.h"

#include <cstdio>
#include <exception>
#include <stdexcept>

#include "audio/audio.h"
#include "controls/controls.h"
#include "draw/pixels.h"
#include "draw/rotate.h"
#include "files/picload.h"
#include "match/driving.h"
#include "match/soittele.h"
#include "match/weapons/effects.h"
#include "state/game.h"

namespace {

// The wreck picture turned to the bike's heading into its wreck surface.
// Should the picture not be readable, the bike as it was stands in for it.
void wreck(Game& g, Bike& b) {
  Assets& a = g.a;
  if (!b.wreck) return;
  Erase(kTransparent, *b.wreck);
  b.wreck->setColorKey(kTransparent);
  try {
    // Thrown so that a missing scratch surface takes the same fallback as a picture that fails to
    // load.
    if (!a.s_big) throw std::runtime_error("no scratch surface for the wreck");
    loadinto(g, "kuvat\\aaiso2.bmp", *a.s_big);
    surffaa(g, *a.s_big, *b.wreck, rnd(-b.angle));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zarvo: %s\n", e.what());
    if (const SurfacePtr& body = a.s_bikerot[bikeframe(b)])
      draw(*b.wreck, 0, 0, true, *body);
  }
}

}  // namespace

void deathcheck(Game& g, int player) {
  const size_t p = player == 1 ? 1 : 0;
  Bike& b = g.bikes[p];
  // A rounded health of 0 still lives, and the flag is not cleared here if health rises again.
  if (rnd(b.health) < 0) g.dead[p] = true;
  if (!g.dead[p] || !g.wreckpending[p]) return;
  // The explosion, once per death.
  wreck(g, b);
  const int32_t cx = rnd(b.x + kBikeHalf), cy = rnd(b.y + kBikeHalf);
  Assets& a = g.a;
  // Without these pictures only the ground marks are left out; the smoke and sounds still follow.
  if (a.s_ground && a.s_puf[0]) {
    transu(g, cx, cy, *a.s_puf[0], *a.s_ground, true, 2);
    transu(g, rnd(b.x + 29), rnd(b.y + 29), *a.s_puf[0], *a.s_ground, false, 2);
  }
  const int32_t n = Random(g, 5) + 2;
  for (int32_t i = 0; i < n; ++i) {
    const int32_t x = cx + Random(g, 20) - 10;
    const int32_t y = cy + Random(g, 20) - 10;
    savuta(g, 0, x, y, Random(g, 300));
  }
  soittele(g, cx, cy, kShake, 1);
  soittele(g, cx, cy, sound::pum, 1);
  rumble(g, static_cast<int>(p), Rumble::Death);
  g.wreckpending[p] = false;
}
