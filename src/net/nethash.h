// The state hash the two machines of a network war compare every second.
#pragma once
#include <cstdint>

struct Game;

// xxHash over the random generator, both bikes' positions, speeds and
// health, the table counts and the war's state.
uint64_t nethash(const Game& g);
