/*
 * Weighs a map point by how much of the square round it each view shows, then either shakes each
 * bike's view by its own figure or plays one sound at the louder.
 */
#include "match/soittele.h"

#include <algorithm>

#include "audio/audio.h"
#include "draw/rotate.h"
#include "state/game.h"

std::array<int32_t, 2> loudness(const Game& g, int32_t x, int32_t y) {
  std::array<int32_t, 2> v{};
  const Rect around{x - 80, y - 80, x + 80, y + 80};
  for (size_t p = 0; p < 2; ++p) {
    const Rect r = intersect(around, g.app.viewrect[p]);
    // A square cut in half by the view's side gives 80 * 180 * 0.5 / 25600 * 100, rounded to 28.
    v[p] = rnd(static_cast<double>(r.right - r.left) * (r.bottom - r.top + 20) * 0.5 * (1.0 / 25600) *
               100);
  }
  return v;
}

void soittele(Game& g, int32_t x, int32_t y, int32_t index, int32_t kind) {
  const std::array<int32_t, 2> v = loudness(g, x, y);
  if (index == kShake) {
    const double m = kind == 1 ? 1.0 : kind == 2 ? 0.5 : kind == 3 ? 0.1 : 0.0;
    for (size_t p = 0; p < 2; ++p) g.bikes[p].shake = v[p] * m;
  }
  if (g.cfg.soundon && index != kShake) soittelesample(g, index, v);
}

void soittelesample(Game& g, int32_t index, const std::array<int32_t, 2>& v) {
  int32_t vol = std::max({v[0], v[1], 0});
  if (index == sound::piu) {
    // A bullet impact: one of five impact sounds, at the plain loudness.
    static constexpr int32_t impacts[5] = {4, 6, 13, 14, 15};
    // Drawn before the volume test, so even an impact too faint to play uses up a random number.
    index = impacts[soundrandom(g, 5)];
  } else {
    vol *= 2;
  }
  if (index != kShake && vol > 1) playsample(g, index, 16000, vol, 0);
}
