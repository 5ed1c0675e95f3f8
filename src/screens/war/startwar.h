// Starting a war, the one way for the set-up page, the headless driver and
// a network war: its match type and levels, then its shop, or straight into
// each match with the shop passed by.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "state/modes.h"

struct Game;

// A war of `type` on `levels` (indices
// into the level list, in the order of its battles; none: one drawn at
// random, a race among the levels it can be run on): aloita, then the war's
// levels. False, with the message kept for the menus, when the level list
// is empty.
bool startwar(Game& g, MatchType type, const std::vector<int32_t>& levels);
// The war's shop opens for its next match.
void openshop(Game& g);
// The war's next match begins at once, the shop passed by: its map is built
// and the match is on. False when the map could not be built: the war has
// then ended on the menus.
bool passshop(Game& g);
// Nothing is left of earlier matches and wars: the tables, both bikes but
// for their gangs, the deaths and the war's record.
void freshwar(Game& g);
