// Effects placed in the world: soittele gives a sound its loudness from how
// much of the area round it each view shows, and sets the view shake of
// explosions (index kShake).
#pragma once
#include <array>
#include <cstdint>

struct Game;

// How loud a source at map point (x, y) is for each view: the part of the
// 160 x 160 square round it that lies in the view's map window, as
// Round(width * (height + 20) / 512); 56 for a square wholly in view.
std::array<int32_t, 2> loudness(const Game& g, int32_t x, int32_t y);
// The effect index that plays nothing and shakes the views (an explosion).
constexpr int32_t kShake = -2;
// Effect `index` at map point (x, y). Index kShake plays nothing: each bike's
// shake becomes its view's loudness times 1, 0.5 or 0.1 for explosion
// class `kind` 1, 2 or 3 (sound on or off). Any other index is played.
void soittele(Game& g, int32_t x, int32_t y, int32_t index, int32_t kind);
// The sound of an effect at the loudness of each view; called by soittele
// when sound is on. The louder view counts, doubled except for a bullet
// impact (sound::piu), which becomes one of the impact sounds 4, 6, 13, 14 or
// 15 at random; volumes of 0 or 1 play nothing. Rate 16000 Hz, centred.
void soittelesample(Game& g, int32_t index, const std::array<int32_t, 2>& v);
