// Where the house picker (the editor's page "talot") places each house
// picture on its page.
#pragma once
#include <array>
#include <cstdint>

struct HouseLayout {
  std::array<int32_t, 39> talox{}, taloy{};  // top-left of s_talo [0 ... 38] on the page
  int32_t talorows = 0;                      // index of the last row
};
