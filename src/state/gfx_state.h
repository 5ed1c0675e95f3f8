// The rotator's per-size tables of where each source point lies.
#pragma once
#include <cstdint>
#include <vector>

// For one source size w x h: each point's distance and base angle, held as
// the halved distance split along the two axes of the base angle
// (0.5·ρ·sin φ and 0.5·ρ·cos φ, φ in radians). They do not depend on the
// angle a picture is turned by, so one table serves every frame of a set.
struct RotTable {
  int w = 0, h = 0;
  std::vector<double> hx, hy;  // row by row, w per row
  std::vector<double> phi;     // the base angle in degrees, as turnpikseli has it
  std::vector<double> hrho;    // 0.5·ρ
  uint64_t lastUse = 0;
};

struct GfxState {
  std::vector<RotTable> rottables;  // a few recent sizes
  uint64_t rotuse = 0;
};
