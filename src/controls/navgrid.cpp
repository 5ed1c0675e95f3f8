/*
 * Lays a grid over the map's walls and finds ways across it. buildgrid has to run first: it marks
 * solid cells, then derives each cell's clearance and its connected region. Two searches work on
 * the result: flowfield spreads costs outward from a set of targets, for downhill to follow cell
 * by cell, and beginpath with continuepath seeks one way between two cells, in slices that can be
 * spread over several calls. Both move by step and price by cost, so they agree on which moves are
 * allowed and how much nearness to a wall costs.
 */
#include "controls/navgrid.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <queue>
#include <utility>

#include "gfx/surface.h"

namespace {

constexpr int32_t kStraight = 160;  // a cell's side in tenths of a pixel
// The straight cost times the square root of two, 226.27, rounded down.
constexpr int32_t kDiagonal = 226;
constexpr int32_t kNearWall = 120;  // extra cost a cell for each cell of clearance short of comfort
constexpr int kComfort = 2;         // cells of clearance beyond `need` that cost nothing

// The four straight moves come first and the diagonals from index 4; step and cost tell them apart
// by k < 4.
constexpr int kDx[8] = {1, -1, 0, 0, 1, 1, -1, -1};
constexpr int kDy[8] = {0, 0, 1, -1, 1, -1, 1, -1};

// One pixel that is not transparent makes the whole cell solid. Cells are clipped to the surface,
// so a part beyond it adds nothing.
bool solidcell(const Surface& walls, int c, int r, int cell) {
  const int x0 = c * cell, y0 = r * cell;
  const int x1 = std::min(x0 + cell, walls.width()), y1 = std::min(y0 + cell, walls.height());
  for (int y = y0; y < y1; ++y) {
    const uint16_t* row = walls.row(y);
    for (int x = x0; x < x1; ++x)
      if (row[x] != kTransparent) return true;
  }
  return false;
}

// Chebyshev distance to the nearest solid cell or past the map's edge,
// by two passes over the grid.
void clearances(NavGrid& n) {
  const int C = n.cols, R = n.rows;
  std::vector<int> d(static_cast<size_t>(C * R));
  for (int r = 0; r < R; ++r)
    for (int c = 0; c < C; ++c) {
      // The outside counts as solid: a cell in column 0 is 1 away from it, one in column 2 at most
      // 3.
      const int edge = std::min({c + 1, r + 1, C - c, R - r});
      d[n.index(c, r)] = n.solid[n.index(c, r)] ? 0 : edge;
    }
  const auto relax = [&](int c, int r, int nc, int nr) {
    if (!n.inside(nc, nr)) return;
    int& here = d[n.index(c, r)];
    here = std::min(here, d[n.index(nc, nr)] + 1);
  };
  // This pass carries distances in from the left and above, the next from the right and below.
  // Each reads only neighbours its own order has already settled, so the loop directions matter.
  for (int r = 0; r < R; ++r)
    for (int c = 0; c < C; ++c) {
      relax(c, r, c - 1, r);
      relax(c, r, c - 1, r - 1);
      relax(c, r, c, r - 1);
      relax(c, r, c + 1, r - 1);
    }
  for (int r = R - 1; r >= 0; --r)
    for (int c = C - 1; c >= 0; --c) {
      relax(c, r, c + 1, r);
      relax(c, r, c + 1, r + 1);
      relax(c, r, c, r + 1);
      relax(c, r, c - 1, r + 1);
    }
  n.clearance.assign(static_cast<size_t>(C * R), 0);
  // Capped because clearance is stored in a byte; 300 would otherwise wrap to 44.
  for (size_t i = 0; i < d.size(); ++i) n.clearance[i] = static_cast<uint8_t>(std::min(d[i], 255));
}

// A diagonal step is taken only when both cells beside it are free, so a
// way never cuts a house's corner.
bool step(const NavGrid& n, int c, int r, int k) {
  // Neighbours beyond the border are asked about too, so this relies on free answering false
  // outside the grid.
  if (!n.free(c + kDx[k], r + kDy[k])) return false;
  return k < 4 || (n.free(c + kDx[k], r) && n.free(c, r + kDy[k]));
}

// Flood fill with numbers from 1; 0 stays on cells that are not free. It spreads by the same step
// as the searches, so two free cells share a number exactly when a way joins them.
void regions(NavGrid& n) {
  n.region.assign(static_cast<size_t>(n.cols * n.rows), 0);
  int32_t next = 0;
  std::vector<int32_t> stack;
  for (int i = 0; i < n.cols * n.rows; ++i) {
    if (n.region[i] || !n.free(i % n.cols, i / n.cols)) continue;
    ++next;
    n.region[i] = next;
    stack.push_back(i);
    while (!stack.empty()) {
      const int32_t j = stack.back();
      stack.pop_back();
      const int c = j % n.cols, r = j / n.cols;
      for (int k = 0; k < 8; ++k) {
        if (!step(n, c, r, k)) continue;
        const int32_t m = n.index(c + kDx[k], r + kDy[k]);
        if (n.region[m]) continue;
        // Marked when pushed, not when popped, so a cell enters the stack once.
        n.region[m] = next;
        stack.push_back(m);
      }
    }
  }
}

// Only the cell entered is charged for nearness. With need 1 and clearance 1 the shortfall is 2,
// so a straight step costs 160 + 2 * 120 = 400; from clearance 3 on it costs 160.
int32_t cost(const NavGrid& n, int32_t to, int k) {
  const int short_ = n.need + kComfort - n.clearance[to];
  return (k < 4 ? kStraight : kDiagonal) + (short_ > 0 ? short_ * kNearWall : 0);
}

using Entry = std::pair<int32_t, int32_t>;  // (priority, cell)
using MinQueue = std::priority_queue<Entry, std::vector<Entry>, std::greater<>>;

}  // namespace

// Sizes are rounded up, so a partly covered last column or row gets its cells. For need, a cell of
// 16 and a bikeradius of 20 give (20 + 4 + 8 + 15) / 16 = 2.
void buildgrid(NavGrid& n, const Surface& walls, int w, int h, int bikeradius) {
  n.cols = std::max(1, (w + n.cell - 1) / n.cell);
  n.rows = std::max(1, (h + n.cell - 1) / n.cell);
  // The body's edge from the cell's centre, plus a margin of 4 pixels.
  n.need = std::max(1, (bikeradius + 4 + n.cell / 2 + n.cell - 1) / n.cell);
  n.solid.assign(static_cast<size_t>(n.cols * n.rows), 0);
  for (int r = 0; r < n.rows; ++r)
    for (int c = 0; c < n.cols; ++c) n.solid[n.index(c, r)] = solidcell(walls, c, r, n.cell);
  // Reads n.solid, so it has to follow the loop above.
  clearances(n);
  regions(n);
}

// Points off the map land in the nearest border cell, so the result is always a valid index.
int32_t cellof(const NavGrid& n, double x, double y) {
  const int c = std::clamp(static_cast<int>(std::floor(x / n.cell)), 0, n.cols - 1);
  const int r = std::clamp(static_cast<int>(std::floor(y / n.cell)), 0, n.rows - 1);
  return n.index(c, r);
}

// The cell's centre: with a cell of 16, column 3 gives 56.
double cellx(const NavGrid& n, int32_t i) { return (i % n.cols) * n.cell + n.cell * 0.5; }
double celly(const NavGrid& n, int32_t i) { return (i / n.cols) * n.cell + n.cell * 0.5; }

// Gives i itself when it is free, and -1 for a bad index or when no free cell lies within `reach`
// rings.
int32_t nearestfree(const NavGrid& n, int32_t i, int reach) {
  if (i < 0 || i >= n.cols * n.rows) return -1;
  const int c0 = i % n.cols, r0 = i / n.cols;
  if (n.free(c0, r0)) return i;
  // Searched outward over cells that are not solid, so the cell found lies
  // on this side of a wall, not beyond it.
  std::vector<int32_t> seen, frontier{i};
  seen.push_back(i);
  const auto known = [&](int32_t m) { return std::find(seen.begin(), seen.end(), m) != seen.end(); };
  for (int ring = 1; ring <= reach && !frontier.empty(); ++ring) {
    std::vector<int32_t> next;
    int32_t best = -1;
    int bestd = INT32_MAX;
    for (int32_t f : frontier) {
      const int c = f % n.cols, r = f / n.cols;
      for (int k = 0; k < 8; ++k) {
        const int nc = c + kDx[k], nr = r + kDy[k];
        if (!n.open(nc, nr)) continue;
        const int32_t m = n.index(nc, nr);
        if (known(m)) continue;
        seen.push_back(m);
        next.push_back(m);
        if (n.free(nc, nr)) {
          const int d = (nc - c0) * (nc - c0) + (nr - r0) * (nr - r0);
          if (d < bestd) {
            bestd = d;
            best = m;
          }
        }
      }
    }
    // Decided after the whole ring is scanned, so among cells equally many steps away the one
    // nearest in a straight line wins.
    if (best >= 0) return best;
    frontier = std::move(next);
  }
  return -1;
}

// Dijkstra's search from all targets at once, each at 0. Targets off the grid or not free are
// skipped; with none left every cell stays unreached.
FlowField flowfield(const NavGrid& n, const std::vector<int32_t>& targets) {
  FlowField f;
  f.dist.assign(static_cast<size_t>(n.cols * n.rows), FlowField::unreached);
  MinQueue q;
  for (int32_t t : targets) {
    if (t < 0 || t >= n.cols * n.rows || !n.free(t % n.cols, t / n.cols)) continue;
    f.dist[t] = 0;
    q.push({0, t});
  }
  while (!q.empty()) {
    const auto [d, i] = q.top();
    q.pop();
    // An improved cell is pushed again rather than updated, so its older, dearer entries are
    // dropped here.
    if (d > f.dist[i]) continue;
    const int c = i % n.cols, r = i / n.cols;
    for (int k = 0; k < 8; ++k) {
      if (!step(n, c, r, k)) continue;
      const int32_t m = n.index(c + kDx[k], r + kDy[k]);
      // Priced outward, so the wall charge is that of m, the cell a rider would be leaving on the
      // way in.
      const int32_t nd = d + cost(n, m, k);
      if (nd < f.dist[m]) {
        f.dist[m] = nd;
        q.push({nd, m});
      }
    }
  }
  return f;
}

namespace {

// The cost over open ground, without wall charges, so it never exceeds the true cost and the
// search stays exact. For 5 across and 2 down: 160 * 5 + 66 * 2 = 932, the same as three straight
// and two diagonal steps.
int32_t estimate(const NavGrid& n, int32_t i, int32_t to) {
  const int dx = std::abs(i % n.cols - to % n.cols), dy = std::abs(i / n.cols - to / n.cols);
  return kStraight * std::max(dx, dy) + (kDiagonal - kStraight) * std::min(dx, dy);
}

// An entry counts only if its stamp is the current search's, which lets a new search start without
// clearing the arrays.
int32_t costof(const PathSearch& s, int32_t i) { return s.stamp[i] == s.now ? s.cost[i] : INT32_MAX; }

void reach(PathSearch& s, int32_t i, int32_t cost, int32_t came) {
  s.stamp[i] = s.now;
  s.cost[i] = cost;
  s.came[i] = came;
}

}  // namespace

bool beginpath(const NavGrid& n, PathSearch& s, int32_t from, int32_t to) {
  s.active = false;
  s.open.clear();
  const int total = n.cols * n.rows;
  if (from < 0 || to < 0 || from >= total || to >= total) return false;
  if (!n.free(from % n.cols, from / n.cols) || !n.free(to % n.cols, to / n.cols)) return false;
  // Refused at once, as the search would otherwise use up its budget on a goal it cannot reach.
  if (!n.region.empty() && n.region[from] != n.region[to]) return false;
  // The arrays are reset when the grid's size changed or the counter wrapped to 0, where old
  // stamps could pass for new ones.
  if (s.stamp.size() != static_cast<size_t>(total) || ++s.now == 0) {
    s.cost.assign(static_cast<size_t>(total), INT32_MAX);
    s.came.assign(static_cast<size_t>(total), -1);
    s.stamp.assign(static_cast<size_t>(total), 0);
    s.now = 1;
  }
  s.from = from;
  s.to = to;
  s.opened = 0;
  s.active = true;
  reach(s, from, 0, -1);
  s.open.push_back({estimate(n, from, to), from});
  return true;
}

// False means call again; true means finished, with `way` empty if none was found. `cells` limits
// the entries taken in this call, `budget` the cells opened over the whole search.
bool continuepath(const NavGrid& n, PathSearch& s, int cells, int budget, std::vector<int32_t>& way) {
  way.clear();
  if (!s.active) return true;
  const std::greater<> later;
  bool found = false;
  for (int k = 0; k < cells; ++k) {
    if (s.open.empty() || s.opened >= budget) break;
    std::pop_heap(s.open.begin(), s.open.end(), later);
    const auto [pri, i] = s.open.back();
    s.open.pop_back();
    // Tested when taken from the heap, not when first reached, because only then is its cost
    // final.
    if (i == s.to) {
      found = true;
      break;
    }
    const int32_t gi = costof(s, i);
    // The priority less the estimate is the cost at the time of pushing; if that is above the
    // present cost, a better entry has replaced this one.
    if (pri - estimate(n, i, s.to) > gi) continue;
    ++s.opened;
    const int c = i % n.cols, r = i / n.cols;
    for (int d = 0; d < 8; ++d) {
      if (!step(n, c, r, d)) continue;
      const int32_t m = n.index(c + kDx[d], r + kDy[d]);
      const int32_t nd = gi + cost(n, m, d);
      if (nd < costof(s, m)) {
        reach(s, m, nd, i);
        s.open.push_back({nd + estimate(n, m, s.to), m});
        std::push_heap(s.open.begin(), s.open.end(), later);
      }
    }
  }
  if (!found && !s.open.empty() && s.opened < budget) return false;  // more to do next time
  s.active = false;
  // When the budget runs out after the goal was reached but not yet taken, the way known so far is
  // still given, though it may not be the cheapest.
  if (costof(s, s.to) == INT32_MAX) return true;
  for (int32_t i = s.to; i >= 0; i = s.came[i]) {
    way.push_back(i);
    if (i == s.from) break;
  }
  std::reverse(way.begin(), way.end());
  return true;
}

std::vector<int32_t> findpath(const NavGrid& n, int32_t from, int32_t to, int budget) {
  PathSearch s;
  std::vector<int32_t> way;
  if (beginpath(n, s, from, to)) continuepath(n, s, INT32_MAX, budget, way);
  return way;
}

// Expects neighbouring cells in order. The first cell is free of charge, and any index from 4 up
// stands for a diagonal in cost.
int32_t waycost(const NavGrid& n, const std::vector<int32_t>& way) {
  int32_t total = 0;
  for (size_t i = 1; i < way.size(); ++i) {
    const int dc = way[i] % n.cols - way[i - 1] % n.cols, dr = way[i] / n.cols - way[i - 1] / n.cols;
    total += cost(n, way[i], dc != 0 && dr != 0 ? 4 : 0);
  }
  return total;
}

// Bresenham's line, both ends included. `open` asks only that cells are open instead of free. From
// (0,0) to (3,1) it visits (0,0), (1,0), (2,1), (3,1).
bool clearline(const NavGrid& n, int32_t a, int32_t b, bool open) {
  int c0 = a % n.cols, r0 = a / n.cols;
  const int c1 = b % n.cols, r1 = b / n.cols;
  const int dc = std::abs(c1 - c0), dr = -std::abs(r1 - r0);
  const int sc = c0 < c1 ? 1 : -1, sr = r0 < r1 ? 1 : -1;
  int err = dc + dr;
  while (true) {
    if (open ? !n.open(c0, r0) : !n.free(c0, r0)) return false;
    if (c0 == c1 && r0 == r1) return true;
    const int e2 = 2 * err;
    // Both cells of a diagonal step are looked at, so the line does not slip
    // between two walls that touch at a corner.
    if (e2 >= dr && e2 <= dc) {
      if (open ? !n.open(c0 + sc, r0) : !n.free(c0 + sc, r0)) return false;
    }
    if (e2 >= dr) {
      err += dr;
      c0 += sc;
    }
    if (e2 <= dc) {
      err += dc;
      r0 += sr;
    }
  }
}

// Returns i itself at a target or where no neighbour is lower. Each move strictly lowers the
// distance, so following it repeatedly cannot go in circles. The field must come from this same
// grid.
int32_t downhill(const NavGrid& n, const FlowField& f, int32_t i) {
  if (f.empty() || i < 0 || i >= n.cols * n.rows) return i;
  const int c = i % n.cols, r = i / n.cols;
  int32_t best = i, bestd = f.dist[i];
  for (int k = 0; k < 8; ++k) {
    if (!step(n, c, r, k)) continue;
    const int32_t m = n.index(c + kDx[k], r + kDy[k]);
    if (f.dist[m] < bestd) {
      bestd = f.dist[m];
      best = m;
    }
  }
  return best;
}
