// The persons of a match sorted into square cells of the map, so that a
// projectile's hit test looks only at the persons near it. Built from the
// persons table when the projectile step first needs it and dropped when
// the table changes; it never decides anything on its own, it only leaves
// out persons who cannot be touched.
#pragma once
#include <cstdint>
#include <vector>

struct CrowdGrid {
  static constexpr int32_t kCell = 64;  // cell side, px

  bool enabled = true;  // false: every person is tested, as a check of the grid
  bool active = false;  // the projectile step is running (persons hold still)
  bool ready = false;   // the cells below match the persons table
  int32_t cols = 0, rows = 0;
  int32_t reachw = 0, reachh = 0;  // the widest and tallest person picture
  // Person indices of cell c in ids[first[c] .. first[c + 1]), ascending.
  std::vector<int32_t> first;
  std::vector<int32_t> ids;
  // Persons whose place is not a number: tested by every query.
  std::vector<int32_t> loose;
  // Scratch for one query.
  std::vector<int32_t> found;
};
