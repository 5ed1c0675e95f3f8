// The computer's grid: a way never steps diagonally past a corner of a
// cell that is not free, the map's edge keeps the same clearance on all
// four sides, and the shortest way costs what the distance field says.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "controls/navgrid.h"
#include "draw/pixels.h"
#include "gfx/surface.h"

namespace {

SurfacePtr field(int w, int h, const std::vector<std::array<int, 4>>& blocks) {
  SurfacePtr s = createSurface(w, h);
  Erase(kTransparent, *s);
  for (const auto& b : blocks)
    for (int y = b[1]; y < b[1] + b[3]; ++y)
      for (int x = b[0]; x < b[0] + b[2]; ++x) s->setPixel(x, y, 0x4208);
  return s;
}

bool freecell(const NavGrid& n, int32_t i) { return n.free(i % n.cols, i / n.cols); }

// Houses for ways to go round: a square in the middle, a long one and a
// small one, so ways pass outer corners in every direction.
const std::vector<std::array<int, 4>> kHouses = {{300, 220, 160, 160}, {620, 80, 60, 300}, {160, 470, 90, 40}};

}  // namespace

TEST(ComputerGrid, NoStepOfAWayOrOfTheFieldCutsPastACorner) {
  SurfacePtr walls = field(800, 600, kHouses);
  NavGrid n;
  buildgrid(n, *walls, 800, 600, 24);
  const std::vector<std::pair<int, int>> ends = {{80, 80}, {720, 520}, {80, 520}, {720, 60}, {400, 120}, {400, 520}};
  int diagonals = 0;
  const auto check = [&](int32_t a, int32_t b, const char* what) {
    const int ac = a % n.cols, ar = a / n.cols, bc = b % n.cols, br = b / n.cols;
    ASSERT_LE(std::max(std::abs(ac - bc), std::abs(ar - br)), 1) << what << ": a jump";
    if (ac == bc || ar == br) return;
    ++diagonals;
    EXPECT_TRUE(n.free(bc, ar) && n.free(ac, br))
        << what << ": the diagonal step " << ac << "," << ar << " -> " << bc << "," << br << " passes a cell not free";
  };
  for (auto [x0, y0] : ends)
    for (auto [x1, y1] : ends) {
      const int32_t from = cellof(n, x0, y0), to = cellof(n, x1, y1);
      if (from == to) continue;
      ASSERT_TRUE(freecell(n, from) && freecell(n, to));
      const std::vector<int32_t> way = findpath(n, from, to);
      ASSERT_FALSE(way.empty());
      for (size_t i = 1; i < way.size(); ++i) check(way[i - 1], way[i], "findpath");
      const FlowField f = flowfield(n, {to});
      int32_t at = from;
      for (int k = 0; k < 500 && at != to; ++k) {
        const int32_t next = downhill(n, f, at);
        check(at, next, "downhill");
        at = next;
      }
      EXPECT_EQ(at, to) << "the field leads to its target";
    }
  EXPECT_GT(diagonals, 0) << "the ways take diagonal steps at all";
}

TEST(ComputerGrid, TheMapEdgeKeepsTheSameClearanceOnAllFourSides) {
  // Sizes a whole number of cells, so the edge lies on a cell boundary.
  for (auto [w, h] : std::vector<std::pair<int, int>>{{640, 480}, {320, 800}, {1024, 1024}}) {
    SurfacePtr walls = field(w, h, {});
    NavGrid n;
    buildgrid(n, *walls, w, h, 24);
    int left = n.cols, right = -1, top = n.rows, bottom = -1;
    for (int r = 0; r < n.rows; ++r)
      for (int c = 0; c < n.cols; ++c)
        if (n.free(c, r)) {
          left = std::min(left, c);
          right = std::max(right, c);
          top = std::min(top, r);
          bottom = std::max(bottom, r);
        }
    ASSERT_GE(right, left) << w << "x" << h;
    EXPECT_EQ(left, n.cols - 1 - right) << w << "x" << h << ": left and right";
    EXPECT_EQ(top, n.rows - 1 - bottom) << w << "x" << h << ": top and bottom";
    EXPECT_EQ(left, top) << w << "x" << h << ": the sides and the ends";
    EXPECT_GE(left * n.cell + n.cell / 2, 24) << "the body stays on the map";
  }
}

TEST(ComputerGrid, TheShortestWayCostsWhatTheDistanceFieldSays) {
  SurfacePtr walls = field(800, 600, kHouses);
  NavGrid n;
  buildgrid(n, *walls, 800, 600, 24);
  const std::vector<std::pair<int, int>> ends = {{80, 80}, {720, 520}, {80, 520}, {720, 60}, {560, 300}};
  // A step costs by the cell it enters, so the field grown from the way's
  // first cell is the one to compare with.
  for (auto [x0, y0] : ends) {
    const int32_t from = cellof(n, x0, y0);
    const FlowField f = flowfield(n, {from});
    for (auto [x1, y1] : ends) {
      const int32_t to = cellof(n, x1, y1);
      const std::vector<int32_t> way = findpath(n, from, to);
      ASSERT_FALSE(way.empty());
      EXPECT_EQ(waycost(n, way), f.dist[to]) << x0 << "," << y0 << " -> " << x1 << "," << y1;
    }
  }
}
