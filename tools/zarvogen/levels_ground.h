// Each level's own ground picture: the streets laid out for it drawn as
// asphalt with kerbs, lane marks and crossings, squares paved, run-off in
// gravel, pavements along the kerbs and yards, parks, quays or grass
// behind them, as the level's kind of city has them.
#pragma once
#include <cstdint>
#include <vector>

namespace gen {

struct GroundPlan {
  struct Seg {
    double ax, ay, bx, by;
    int width;
  };
  struct Box {
    int x0, y0, x1, y1;
  };
  struct Disc {
    double x, y;
    int r;
  };
  std::vector<Seg> streets;
  std::vector<Box> boxes;
  std::vector<Disc> discs;
  std::vector<Seg> edges;  // quay edges: hazard stripes along the line
};

enum class GroundStyle { Town, Suburb, Harbour, Works, Centre, City, Circuit };

// The picture file (8-bit BMP) of a w x h map's ground.
std::vector<uint8_t> paintGround(int w, int h, const GroundPlan& plan, GroundStyle style);

}  // namespace gen
