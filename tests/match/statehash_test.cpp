// The state hash: each of its ten parts changes when one field of that part
// changes (the last field of the last entry of a table, a last-row pixel of
// a picture), and no other part does, so a replay that drifts names the
// right part.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "files/replayfile.h"
#include "match/statehash.h"
#include "state/weapon.h"
#include "support/battle.h"

namespace {

// Flipping the lowest bit always gives a different pixel, whatever was there: 0xFFE0 becomes
// 0xFFE1. Writing a fixed colour could leave the pixel as it was and the hash with it.
void flippixel(Surface& s, int x, int y) { s.setPixel(x, y, static_cast<uint16_t>(s.pixel(x, y) ^ 0x0001)); }

}  // namespace

// The cases run one after another on the same game and none is undone, so each is measured against
// a hash taken just before its own change.
TEST(StateHash, EachPartChangesWithItsOwnFieldsAndNoOther) {
  Battle b("statehash");
  Game& g = b.g;
  // An entry in every table, so each has a last one to change.
  b.person(300, 300);
  b.shoot(1, 400, 400, 30);
  // Only the counts are set, with no entry filled in. The items count from 0, so the last is
  // esineet[0]; the particles and puffs count from 1, so their last is entry 1.
  g.t.nesine = 1;
  g.t.nparticle = 1;
  g.t.npuff = 1;
  struct Case {
    // Index into StateHashes and kHashPartNames, so it must stay below kHashParts.
    int part;
    const char* name;
    // The counts are read when the change runs, so "last" means the last entry at that moment.
    std::function<void(Game&)> change;
  };
  const Case cases[] = {
      {0, "the last bike's checkpoint", [](Game& g) { g.bikes[1].checkpoint += 1; }},
      {0, "the first bike's speed limit", [](Game& g) { g.bikes[0].maxspeed += 1; }},
      {0, "the second wreck pending", [](Game& g) { g.wreckpending[1] = !g.wreckpending[1]; }},
      {1, "the last person's stuck", [](Game& g) { g.t.persons[g.t.nhenki].stuck = !g.t.persons[g.t.nhenki].stuck; }},
      {1, "the number of persons", [](Game& g) { g.t.nhenki -= 1; }},
      {2, "the last projectile's life", [](Game& g) { g.t.projectiles[g.t.nproj].life += 1; }},
      {3, "the last item's y", [](Game& g) { g.t.esineet[g.t.nesine - 1].y += 1; }},
      {3, "the wind's next direction", [](Game& g) { g.t.wind.winddirto += 1; }},
      {4, "the last particle's flight", [](Game& g) { g.t.particles[g.t.nparticle].flight += 1; }},
      {4, "the last puff's life", [](Game& g) { g.t.puffs[g.t.npuff].life += 1; }},
      {5, "the random generator", [](Game& g) { g.rng.seed ^= 1; }},
      {6, "the ground's last pixel",
       [](Game& g) { flippixel(*g.a.s_ground, g.a.s_ground->width() - 1, g.a.s_ground->height() - 1); }},
      {6, "the ground's last row's first pixel", [](Game& g) { flippixel(*g.a.s_ground, 0, g.a.s_ground->height() - 1); }},
      {7, "the walls' last pixel",
       [](Game& g) { flippixel(*g.a.s_walls, g.a.s_walls->width() - 1, g.a.s_walls->height() - 1); }},
      {8, "the last weapon's substeps", [](Game& g) { g.weapons.e.back().substeps += 1; }},
      {8, "the first weapon's base price", [](Game& g) { g.weapons.e.front().baseprice += 1; }},
      {9, "the war's message", [](Game& g) { g.war.menumessage += "x"; }},
      {9, "the second timer", [](Game& g) { g.app.anim2 += 1; }},
      {9, "the bike being worked on", [](Game& g) { g.app.player = 1 - g.app.player; }},
  };
  // Marks the parts some case has covered; the check after the loop needs it.
  bool seen[kHashParts] = {};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const StateHashes before = hashstate(g);
    // Hashing must not alter the state or vary between calls, or the comparisons below would blame
    // the wrong cause.
    EXPECT_EQ(hashstate(g), before) << "the hash is not steady";
    c.change(g);
    const StateHashes after = hashstate(g);
    for (int k = 0; k < kHashParts; ++k) {
      if (k == c.part) {
        EXPECT_NE(after[k], before[k]) << kHashPartNames[k] << " did not change";
      } else {
        EXPECT_EQ(after[k], before[k]) << kHashPartNames[k] << " changed too";
      }
    }
    // With a single part changed, the text must be just that part's name.
    EXPECT_EQ(hashdifference(before, after), kHashPartNames[c.part]);
    seen[c.part] = true;
  }
  // A part added to the hash without a case here fails the test.
  for (int k = 0; k < kHashParts; ++k) EXPECT_TRUE(seen[k]) << kHashPartNames[k] << " untested";
}
