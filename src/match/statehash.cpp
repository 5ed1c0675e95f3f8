/*
 * Condenses a match into one 64-bit XXH3 value per part. hashstate hashes two surfaces directly
 * and the other parts from statepart's bytes; hashdifference then names the unequal slots. Both
 * use k as the part number, so its order must agree with kHashPartNames.
 */
#include "match/statehash.h"

#include <xxhash.h>

#include "files/replaystate.h"
#include "state/game.h"

namespace {

uint64_t picture(const Surface* s) {
  if (!s) return 0;
  XXH3_state_t* st = XXH3_createState();
  XXH3_64bits_reset(st);
  // Size goes in first, so 2 x 8 and 4 x 4 pictures with equal pixels feed different input.
  const int wh[2] = {s->width(), s->height()};
  XXH3_64bits_update(st, wh, sizeof wh);
  XXH3_64bits_update(st, s->data(), static_cast<size_t>(s->width()) * static_cast<size_t>(s->height()) * 2);
  const uint64_t h = XXH3_64bits_digest(st);
  XXH3_freeState(st);
  return h;
}

}  // namespace

StateHashes hashstate(Game& g) {
  StateHashes h{};
  for (int k = 0; k < kHashParts; ++k) {
    if (k == 6) {
      h[k] = picture(g.a.s_ground.get());
    } else if (k == 7) {
      h[k] = picture(g.a.s_walls.get());
    } else {
      const std::string bytes = statepart(g, k);
      h[k] = XXH3_64bits(bytes.data(), bytes.size());
    }
  }
  return h;
}

std::string hashdifference(const StateHashes& want, const StateHashes& got) {
  std::string out;
  for (int k = 0; k < kHashParts; ++k)
    if (want[k] != got[k]) out += (out.empty() ? "" : ", ") + std::string(kHashPartNames[k]);
  return out;
}
