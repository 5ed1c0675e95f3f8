// The broad phase of the projectiles' person tests: the persons sorted into
// map cells while the projectile step runs, so that each projectile looks
// only at the persons whose pictures could reach its own.
#pragma once
#include <cstdint>
#include <vector>

struct Game;

// The projectile step begins (the persons hold still until it ends) and
// ends (the cells are dropped, as the persons move on).
void crowdgridbegin(Game& g);
void crowdgridend(Game& g);
// True when the person tests of this moment may go through the cells.
bool crowdgridusable(const Game& g);
// The indices, ascending, of every person whose picture placed at the
// rounded corner could overlap the rectangle [left, right) x [top, bottom)
// (and some others); builds the cells first when they are out of date.
const std::vector<int32_t>& nearpersons(Game& g, int32_t left, int32_t top, int32_t right,
                                        int32_t bottom);
// Person i has left the table and those above it moved down one index.
void crowdgridremoved(Game& g, int32_t i);
