// Smoke, particles and items: making smoke puffs (savuta), fans of blood
// drops and sparks (vertaa) and items on the ground, taking them out of
// their tables.
#pragma once
#include <cstdint>

struct Game;
struct Esine;
class Surface;

// A puff of `kind` centred at (x, y) living `lifetime`. On a full table the
// new puff is left out.
void savuta(Game& g, int32_t kind, int32_t x, int32_t y, int32_t lifetime);
// count + 1 particles at (x, y), one degree apart, fanned out round `angle`
// (count < 0 makes none). Once the table is full every further particle
// takes the last slot.
void vertaa(Game& g, double x, double y, int32_t count, int32_t speed, double angle, int32_t kind,
            int32_t spread);

// Appends an item; false (and nothing added) when the table is full.
bool lisaaesine(Game& g, const Esine& e);
// Takes out entry i, the later entries moving down one place.
void poistaesine(Game& g, int32_t i);
void poistapuff(Game& g, int32_t slot);
void poistaparticle(Game& g, int32_t slot);
