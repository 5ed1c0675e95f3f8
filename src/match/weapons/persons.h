// The persons table: adding a person at the end and taking one out.
#pragma once
#include <cstdint>

struct Game;
struct Henki;

// The record just past the last person, now counted in (nhenki grows by
// one), reset to a blank record; nullptr when the table is full.
Henki* lisaahenki(Game& g);
// Takes out person i; the persons above it move down one index.
void poistahenki(Game& g, int32_t i);
