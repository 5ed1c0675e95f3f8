// The in-game status display over both views: scores, time, money, the
// selected weapon, durability and readiness bars, weapon names.
#pragma once
#include <cstdint>
#include <string>

struct Game;

void statusdisplay(Game& g);

// Milliseconds as minutes, seconds and milliseconds joined by "-", without
// leading zeros: 65030 is "1-5-30".
std::string timetext(int64_t t);
// The first row of the durability bar's window: the per cent of durability
// left, never below 0.
int32_t durabilityrow(double health, int32_t maxhealth);
// The first column of the readiness bar's window: the share of the reload
// still to run while reloading, otherwise the spent share of the magazine,
// in per cent, never below 0.
int32_t readinesscolumn(double reloading, double ammo, int32_t magazine, double reloadtime,
                        int32_t lataus);
