// Where the house picker (the editor's page "talot") places each house
// picture: rows across the screen, a new row 100 pixels lower whenever the
// next picture would cross the right edge.
#pragma once
#include <array>
#include <cstdint>

struct Game;

struct HouseLayout {
  std::array<int32_t, 39> talox{}, taloy{};  // top-left of s_talo [0 ... 38] on the page
  int32_t talorows = 0;                      // index of the last row
};

// Lays out s_talo [0 ... 38] by their widths for the screen width 2 vieww.
void layouthouses(Game& g);
