#include "levels_layout.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <stdexcept>

#include "pictures_houses.h"

namespace gen {

namespace {

const double kPi = 3.14159265358979323846;

double dist(MapPt a, MapPt b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Projects p onto the line through a and b and clamps the foot to the segment. From (0,0) to
// (10,0), the point (5,3) gives 3, while (14,3) is clamped to the end and gives 5. A segment of no
// length counts as a point.
double segDist(MapPt p, MapPt a, MapPt b) {
  const double ex = b.x - a.x, ey = b.y - a.y, l2 = ex * ex + ey * ey;
  double t = l2 == 0 ? 0 : ((p.x - a.x) * ex + (p.y - a.y) * ey) / l2;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(p.x - (a.x + ex * t), p.y - (a.y + ey * t));
}

// Heading change in degrees from direction a to direction b.
double turnBetween(MapPt a, MapPt b) {
  // The raw difference can pass half a turn: from 170 to -170 degrees it is -340, which the loops
  // bring to 20.
  double d = std::atan2(b.y, b.x) - std::atan2(a.y, a.x);
  while (d > kPi) d -= 2 * kPi;
  while (d < -kPi) d += 2 * kPi;
  return std::fabs(d) * 180 / kPi;
}

std::string at(double x, double y) {
  return std::to_string(static_cast<int>(std::lround(x))) + "," +
         std::to_string(static_cast<int>(std::lround(y)));
}

}  // namespace

// A house's solid part as a convex polygon, and the box it is drawn in (the
// square of a turned house). A turned picture is drawn at half size in the
// middle of its square, its last two columns dropped when it is wider than
// high.
struct Layout::Foot {
  MapPt c[4];
  // The drawn box. Boxes that only share an edge do not overlap in the tests below.
  int bx0, by0, bx1, by1;

  // x and y are the top left corner of the drawn box, also for a turned house, whose solid part
  // lies well inside it.
  static Foot of(int look, int x, int y, bool turned, int turn) {
    const int w = houseInfo(look).w, h = houseInfo(look).h;
    Foot f;
    if (!turned) {
      f.c[0] = {double(x), double(y)};
      f.c[1] = {double(x + w), double(y)};
      f.c[2] = {double(x + w), double(y + h)};
      f.c[3] = {double(x), double(y + h)};
      f = f.box(x, y, x + w, y + h);
      return f;
    }
    const int s = std::max(w, h);
    const double cx = x + s / 2.0, cy = y + s / 2.0;
    // At half size a picture reaches a quarter of its full size each way from the centre: one of
    // 20 x 120 gets a square of 120 and a solid part of 10 x 60.
    const double hw = std::min(w, h - 2) / 4.0, hh = h / 4.0;
    const double a = turn * kPi / 180, ca = std::cos(a), sa = std::sin(a);
    const double px[4] = {-hw, hw, hw, -hw}, py[4] = {-hh, -hh, hh, hh};
    // With y down, a positive turn goes anticlockwise on the screen. Turning keeps the corners in
    // their clockwise order, which distance() relies on.
    for (int k = 0; k < 4; ++k)
      f.c[k] = {cx + px[k] * ca + py[k] * sa, cy - px[k] * sa + py[k] * ca};
    return f.box(x, y, x + s, y + s);
  }
  Foot box(int x0, int y0, int x1, int y1) const {
    Foot f = *this;
    f.bx0 = x0, f.by0 = y0, f.bx1 = x1, f.by1 = y1;
    return f;
  }
  // 0 inside, else the distance to the nearest edge.
  double distance(MapPt p) const {
    bool inside = true;
    double best = 1e18;
    for (int k = 0; k < 4; ++k) {
      const MapPt a = c[k], b = c[(k + 1) % 4];
      // The sign tells the side of the edge: for the top edge from (0,0) to (10,0), the point
      // (5,3) gives 30, inside, and (5,-3) gives -30, outside.
      const double cr = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
      if (cr < 0) inside = false;
      best = std::min(best, segDist(p, a, b));
    }
    // The corners run clockwise on the screen (y down): inside is cr >= 0.
    return inside ? 0 : best;
  }
  // Bounds of the solid part alone, which for a turned house differ from the drawn box.
  void extent(double& x0, double& y0, double& x1, double& y1) const {
    x0 = x1 = c[0].x;
    y0 = y1 = c[0].y;
    for (const MapPt& p : c) {
      x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
      y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
  }
};

// The grid is rounded up, so a strip narrower than a cell at the right or bottom edge still has
// cells. The size of cells_ is computed from gw_ and gh_, so the class must declare those two
// before it.
Layout::Layout(std::string name, int w, int h, int persons, int katu, uint32_t seed)
    : name_(std::move(name)), w_(w), h_(h), gw_((w + kCell - 1) / kCell),
      gh_((h + kCell - 1) / kCell), rng_(seed), cells_(static_cast<size_t>(gw_ * gh_), 0) {
  out_.w = w;
  out_.h = h;
  // Stored as one less than the number of pedestrians: 60 become 59.
  out_.lastperson = persons - 1;
  out_.katu = katu;
}

// Gives 0 to n - 1. The same seed and the same order of calls give the same level, so one more
// call anywhere shifts every later choice. The low bits of such a generator repeat soonest and are
// dropped. The state moves on even when n is 0 or less.
int Layout::random(int n) {
  rng_ = rng_ * 1664525u + 1013904223u;
  return n <= 0 ? 0 : static_cast<int>((rng_ >> 8) % static_cast<uint32_t>(n));
}

void Layout::fail(const std::string& why) const {
  throw std::runtime_error("level " + name_ + ": " + why);
}

// Every cell that any part of the shape touches (its centre within 3 px,
// a little more than half a cell's diagonal) is marked.
template <typename Dist>
static void markCells(std::vector<uint8_t>& cells, int gw, int gh, int cell, double x0, double y0,
                      double x1, double y1, uint8_t bit, Dist d) {
  // The range is one cell wider on each side because a centre just outside the box can still be
  // within 3 px; the clamps keep it inside the grid. Bits are only added here, so a cell can be
  // both street and wall.
  const int i0 = std::max(0, static_cast<int>(std::floor(x0 / cell)) - 1);
  const int j0 = std::max(0, static_cast<int>(std::floor(y0 / cell)) - 1);
  const int i1 = std::min(gw - 1, static_cast<int>(std::floor(x1 / cell)) + 1);
  const int j1 = std::min(gh - 1, static_cast<int>(std::floor(y1 / cell)) + 1);
  for (int j = j0; j <= j1; ++j)
    for (int i = i0; i <= i1; ++i)
      if (d(MapPt{i * cell + cell / 2.0, j * cell + cell / 2.0}) <= 3.0)
        cells[j * gw + i] |= bit;
}

// The distance to the middle line less half the width is negative inside the stroke. The stroke's
// ends are round, which fills the outer corner where two pieces meet at a bend.
void Layout::mark(MapPt a, MapPt b, int width, uint8_t bit) {
  const double r = width / 2.0;
  markCells(cells_, gw_, gh_, kCell, std::min(a.x, b.x) - r, std::min(a.y, b.y) - r,
            std::max(a.x, b.x) + r, std::max(a.y, b.y) + r, bit,
            [&](MapPt p) { return segDist(p, a, b) - r; });
}

void Layout::road(const std::vector<MapPt>& pts, int width, bool closed) {
  for (size_t k = 0; k + 1 < pts.size(); ++k) street(pts[k], pts[k + 1], width);
  // With two points the closing piece would only repeat the first, so it needs at least three.
  if (closed && pts.size() > 2) street(pts.back(), pts.front(), width);
}

// Kept ground is also open, but unlike plain street it refuses even houses allowed to stand on the
// street.
void Layout::keep(const std::vector<MapPt>& pts, int width) {
  for (size_t k = 0; k + 1 < pts.size(); ++k) mark(pts[k], pts[k + 1], width, kKeep | kOpen);
}

void Layout::open(int x0, int y0, int x1, int y1) {
  plan_.boxes.push_back({x0, y0, x1, y1});
  markCells(cells_, gw_, gh_, kCell, x0, y0, x1, y1, kOpen, [&](MapPt p) {
    const double dx = std::max({x0 - p.x, 0.0, p.x - x1});
    const double dy = std::max({y0 - p.y, 0.0, p.y - y1});
    return std::hypot(dx, dy);
  });
}

void Layout::disc(MapPt c, int radius) {
  plan_.discs.push_back({c.x, c.y, radius});
  markCells(cells_, gw_, gh_, kCell, c.x - radius, c.y - radius, c.x + radius, c.y + radius,
            kOpen, [&](MapPt p) { return dist(p, c) - radius; });
}

bool Layout::fits(const Foot& f, const HouseOpts& o) const {
  double x0, y0, x1, y1;
  f.extent(x0, y0, x1, y1);
  // A turned house's square may reach off the map; its picture may not.
  if (o.turned ? (x0 < 0 || y0 < 0 || x1 > w_ || y1 > h_)
               : (f.bx0 < 0 || f.by0 < 0 || f.bx1 > w_ || f.by1 > h_))
    return false;
  if (o.ghost) return true;
  const double g = o.gap;
  const int i0 = std::max(0, static_cast<int>(std::floor((x0 - g) / kCell)) - 1);
  const int j0 = std::max(0, static_cast<int>(std::floor((y0 - g) / kCell)) - 1);
  const int i1 = std::min(gw_ - 1, static_cast<int>(std::floor((x1 + g) / kCell)) + 1);
  const int j1 = std::min(gh_ - 1, static_cast<int>(std::floor((y1 + g) / kCell)) + 1);
  for (int j = j0; j <= j1; ++j)
    for (int i = i0; i <= i1; ++i) {
      const uint8_t c = cells_[j * gw_ + i];
      if (!c) continue;
      const double d = f.distance(MapPt{i * kCell + kCell / 2.0, j * kCell + kCell / 2.0});
      if ((c & kWall) && d <= g + 3) return false;
      if ((c & kOpen) && !o.onStreet && d <= 3) return false;
      if ((c & kKeep) && d <= 3) return false;
    }
  return true;
}

// Marks the solid polygon, not the drawn box, so other houses may stand in the empty corners of a
// turned house's square.
void Layout::markWall(const Foot& f) {
  double x0, y0, x1, y1;
  f.extent(x0, y0, x1, y1);
  markCells(cells_, gw_, gh_, kCell, x0, y0, x1, y1, kWall, [&](MapPt p) { return f.distance(p); });
}

bool Layout::place(int look, int x, int y, const HouseOpts& o) {
  // Room is kept for the players' pits, placed last.
  // Room is kept for the fillers of the pockets, placed after the rest
  // (and while the traps are closed first, for the fillers after them).
  const size_t room = kHouseRoom - (pitChoice_[0].empty() ? 0 : filling_ ? fillKept_ : fillRoom_);
  if (out_.houses.size() + (pitChoice_[0].empty() ? 0 : 2) >= room) return false;
  const Foot f = Foot::of(look, x, y, o.turned, o.turn);
  if (!fits(f, o)) return false;
  if (o.turned && !o.ghost)
    for (const Box& b : plainOnly_)
      if (f.bx0 < b.x1 && b.x0 < f.bx1 && f.by0 < b.y1 && b.y0 < f.by1) return false;
  if (!o.ghost) markWall(f);
  out_.houses.push_back({x, y, look, o.shadow, o.turned, o.ghost, o.turned ? o.turn : 0});
  return true;
}

// For houses the level depends on. A refusal throws, unless ZARVOGEN_LOOSE is set to anything at
// all: then it is reported and the level goes on without the house.
void Layout::must(int look, int x, int y, const HouseOpts& o) {
  if (place(look, x, y, o)) return;
  if (std::getenv("ZARVOGEN_LOOSE"))
    std::fprintf(stderr, "level %s: house %d does not fit at %s\n", name_.c_str(), look, at(x, y).c_str());
  else
    fail("house " + std::to_string(look) + " does not fit at " + at(x, y));
}

// c is the centre, not the corner. The options are taken by value because the turn and the shadow
// are overwritten here.
bool Layout::placeTurned(int look, MapPt c, int turn, HouseOpts o) {
  const int s = std::max(houseInfo(look).w, houseInfo(look).h);
  o.turned = true;
  // Brings any turn into 0 to 359: -30 becomes 330 and 370 becomes 10.
  o.turn = ((turn % 360) + 360) % 360;
  o.shadow = false;
  return place(look, static_cast<int>(std::lround(c.x - s / 2.0)),
               static_cast<int>(std::lround(c.y - s / 2.0)), o);
}

void Layout::barrierLine(MapPt a, MapPt b, MapPt away) {
  const double len = dist(a, b);
  const int n = std::max(1, static_cast<int>(len / 126));
  // The upright barrier turned by t lies along (sin t, cos t).
  const int turn = static_cast<int>(std::lround(90 - std::atan2(b.y - a.y, b.x - a.x) * 180 / kPi));
  HouseOpts o;
  o.gap = 2;
  // Along an axis the barriers stand unturned, end to end and overlapping
  // so that nothing rides between them: a turned one's square would keep
  // them off the ground round a pit.
  const bool across = std::fabs(b.y - a.y) < 1, down = std::fabs(b.x - a.x) < 1;
  if ((across || down) && len >= 240) {
    HouseOpts u;
    u.gap = -4;
    const int m = static_cast<int>(std::ceil(len / 240));
    const double step = m > 1 ? (len - 240) / (m - 1) : 0;
    for (int k = 0; k < m; ++k) {
      const double s = 120 + k * step;
      const double cx = a.x + (b.x - a.x) * s / len, cy = a.y + (b.y - a.y) * s / len;
      if (across)
        place(36, static_cast<int>(std::lround(cx - 120)), static_cast<int>(std::lround(cy - 8)), u);
      else
        place(38, static_cast<int>(std::lround(cx - 8)), static_cast<int>(std::lround(cy - 120)), u);
    }
    return;
  }
  HouseOpts tree;
  tree.gap = -4;
  for (int k = 0; k < n; ++k) {
    const double s = len / 2 + (k - (n - 1) / 2.0) * 126;
    const MapPt c{a.x + (b.x - a.x) * s / len, a.y + (b.y - a.y) * s / len};
    if (placeTurned(38, c, turn, o) || (away.x == 0 && away.y == 0)) continue;
    // Where a barrier may not stand (its square over a pit), trees close
    // the edge instead, as near the kerb as they fit.
    for (double along : {-40.0, 40.0}) {
      const double ux = (b.x - a.x) / len, uy = (b.y - a.y) / len;
      for (double out = 36; out <= 76; out += 4) {
        const double tx = c.x + ux * along + away.x * out, ty = c.y + uy * along + away.y * out;
        if (place(35, static_cast<int>(std::lround(tx - 40)), static_cast<int>(std::lround(ty - 40)), tree)) break;
      }
    }
  }
}

void Layout::lineRoad(const std::vector<MapPt>& pts, int width, bool closed) {
  const size_t n = pts.size();
  // An open line has one piece fewer than points. Adding to k rather than subtracting from n keeps
  // an empty list from wrapping round.
  for (size_t k = 0; k + (closed ? 0 : 1) < n; ++k) {
    const MapPt a = pts[k], b = pts[(k + 1) % n];
    const double len = dist(a, b);
    // The 60 px cut from each end below would leave too little of a short piece.
    if (len < 200) continue;
    const double ux = (b.x - a.x) / len, uy = (b.y - a.y) / len;
    // The barriers' middle runs 14 px outside the kerb: 114 px from the middle line of a road 200
    // wide.
    const double off = width / 2.0 + 14;
    for (int side : {-1, 1}) {
      const double nx = -uy * side * off, ny = ux * side * off;
      // The shortened ends keep the barriers of neighbouring pieces from meeting in the bends.
      // Where another street crosses, place() refuses them, as they are not allowed on the street.
      barrierLine({a.x + ux * 60 + nx, a.y + uy * 60 + ny}, {b.x - ux * 60 + nx, b.y - uy * 60 + ny});
    }
  }
}

void Layout::edgeRoad(const std::vector<MapPt>& pts, int width,
                      const std::vector<std::pair<MapPt, int>>& runoff) {
  const size_t n = pts.size();
  const double off = width / 2.0 + 14;
  for (size_t k = 0; k < n; ++k) {
    const MapPt a = pts[k], b = pts[(k + 1) % n];
    const double len = dist(a, b);
    const double ux = (b.x - a.x) / len, uy = (b.y - a.y) / len;
    for (int side : {-1, 1}) {
      const double nx = -uy * side * off, ny = ux * side * off;
      barrierLine({a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {nx / off, ny / off});
    }
  }
  HouseOpts tree;
  tree.gap = 0;
  // Trees close the gaps the barriers leave (near pits, at the map's edge).
  for (size_t k = 0; k < n; ++k) {
    const MapPt a = pts[k], b = pts[(k + 1) % n];
    const double len = dist(a, b);
    const double ux = (b.x - a.x) / len, uy = (b.y - a.y) / len;
    for (int side : {-1, 1})
      for (double t = 0; t <= len; t += 84) {
        const double cx = a.x + ux * t - uy * side * (off + 40), cy = a.y + uy * t + ux * side * (off + 40);
        place(35, static_cast<int>(std::lround(cx - 40)), static_cast<int>(std::lround(cy - 40)), tree);
      }
  }
  auto ring = [&](MapPt c, double r) {
    const int steps = std::max(8, static_cast<int>(2 * kPi * r / 50));
    for (int k = 0; k < steps; ++k) {
      const double a = 2 * kPi * k / steps;
      place(35, static_cast<int>(std::lround(c.x + r * std::cos(a) - 40)),
            static_cast<int>(std::lround(c.y + r * std::sin(a) - 40)), tree);
    }
  };
  for (const MapPt& p : pts) ring(p, width / 2.0 + 44);
  for (const auto& [c, r] : runoff) ring(c, r + 44);
}

void Layout::sealGround(int band) {
  // A bike's centre stands nowhere nearer a wall than its radius: a spot
  // 20 px from one is closed, with a little to spare.
  const float closed = 20.0f / kCell;
  const float outer = static_cast<float>(band) / kCell;
  std::vector<uint8_t> open(cells_.size()), wall(cells_.size());
  for (int round = 0; round < 40; ++round) {
    for (size_t c = 0; c < cells_.size(); ++c) {
      open[c] = (cells_[c] & kOpen) != 0;
      wall[c] = (cells_[c] & kWall) != 0;
    }
    const std::vector<float> fromOpen = squaredDistances(open, gw_, gh_);
    const std::vector<float> fromWall = squaredDistances(wall, gw_, gh_);
    int placed = 0;
    std::vector<MapPt> done;
    for (int j = 0; j < gh_; ++j)
      for (int i = 0; i < gw_; ++i) {
        const size_t c = static_cast<size_t>(j) * gw_ + i;
        // A bike that leaves the ground rides across the band's outer ring.
        if (open[c] || fromOpen[c] > outer * outer || fromOpen[c] < (outer - 2) * (outer - 2) ||
            fromWall[c] <= closed * closed)
          continue;
        // The map's edge is a wall too.
        if (std::min({i, j, gw_ - 1 - i, gh_ - 1 - j}) * kCell + kCell / 2 < 20) continue;
        const MapPt at{i * kCell + kCell / 2.0, j * kCell + kCell / 2.0};
        bool near = false;
        for (const MapPt& d : done) near = near || dist(d, at) < 60;
        if (near) continue;
        // The piece as near the spot as it fits, off the ground.
        bool ok = false;
        for (int look : {35, 15, 23}) {
          const int w = houseInfo(look).w, h = houseInfo(look).h;
          for (int r = 0; r <= 40 && !ok; r += 4)
            for (int k = 0; k < 16 && !ok; ++k) {
              const double a = k * kPi / 8;
              const int x = static_cast<int>(std::lround(at.x + r * std::cos(a) - w / 2.0));
              const int y = static_cast<int>(std::lround(at.y + r * std::sin(a) - h / 2.0));
              HouseOpts o;
              o.gap = -4;
              ok = place(look, x, y, o);
            }
          if (ok) break;
        }
        if (ok) ++placed, done.push_back(at);
      }
    if (placed == 0) break;
  }
}

// Sets trees on both sides, the first half a spacing from the start of each piece, so the rhythm
// carries over a straight joint. The spacing must be above 0 or the loop never ends. Trees that do
// not fit are skipped.
void Layout::treeLine(const std::vector<MapPt>& pts, int width, int spacing, bool closed) {
  const size_t n = pts.size();
  HouseOpts o;
  o.gap = 4;
  for (size_t k = 0; k + (closed ? 0 : 1) < n; ++k) {
    const MapPt a = pts[k], b = pts[(k + 1) % n];
    const double len = dist(a, b);
    const double ux = (b.x - a.x) / len, uy = (b.y - a.y) / len;
    // The 40 taken off below turns a centre into the corner of an 80 px tree, so its near edge
    // stands 8 px from the kerb.
    const double off = width / 2.0 + 48;
    for (int side : {-1, 1})
      for (double s = spacing / 2.0; s < len; s += spacing)
        place(35, static_cast<int>(std::lround(a.x + ux * s - uy * side * off - 40)),
              static_cast<int>(std::lround(a.y + uy * s + ux * side * off - 40)), o);
  }
}

// Fills the box row by row from the top left. At each spot it gathers the looks that fit there,
// draws one and moves past it; where none fits it tries again 6 px on. A later call with smaller
// houses can thus fill the gaps an earlier one left.
void Layout::rows(int x0, int y0, int x1, int y1, const std::vector<int>& pool, int gapx,
                  int limit, int gapy) {
  int y = y0;
  while (y < y1 && limit > 0) {
    int x = x0, rowH = 0;
    while (x < x1) {
      std::vector<int> cand;
      // A look listed more than once is gathered as often, which raises its odds: from 22, 22, 22,
      // 16 the first is drawn three times in four where both fit.
      for (int look : pool) {
        const HouseInfo& hi = houseInfo(look);
        if (x + hi.w > x1 || y + hi.h > y1) continue;
        // Most spots are refused by a corner or the middle alone.
        auto taken = [&](int px, int py) {
          // Reads the grid unchecked, so the box given to rows() must lie on the map.
          return cells_[(py / kCell) * gw_ + px / kCell] != 0;
        };
        if (taken(x, y) || taken(x + hi.w - 1, y) || taken(x, y + hi.h - 1) ||
            taken(x + hi.w - 1, y + hi.h - 1) || taken(x + hi.w / 2, y + hi.h / 2))
          continue;
        if (fits(Foot::of(look, x, y, false, 0), HouseOpts{})) cand.push_back(look);
      }
      if (cand.empty()) {
        x += 6;
        continue;
      }
      const int look = cand[random(static_cast<int>(cand.size()))];
      // The limit counts houses over the whole call, not per row. A refusal by place(), as when
      // the house list is full, also ends the call.
      if (limit-- <= 0 || !place(look, x, y)) return;
      x += houseInfo(look).w + gapx + random(6);
      rowH = std::max(rowH, houseInfo(look).h);
    }
    // The tallest house sets the step: a height of 90 with a gapy of 40 moves 130 to 135 px down.
    // A row left empty moves only 6.
    y += rowH > 0 ? rowH + gapy + random(6) : 6;
  }
}

// Makes count tries and does not repeat a failed one, so count is an upper bound, not the number
// placed. The pool must not be empty.
void Layout::scatter(int x0, int y0, int x1, int y1, const std::vector<int>& pool, int count,
                     HouseOpts o) {
  for (int k = 0; k < count; ++k) {
    const int look = pool[random(static_cast<int>(pool.size()))];
    const HouseInfo& hi = houseInfo(look);
    const int s = std::max(hi.w, hi.h);
    // The longer side is used on both axes, so a turned square stays in the box too. In a box
    // smaller than the house the offset is 0 and the house may stick out.
    const int x = x0 + random(std::max(1, x1 - x0 - s));
    const int y = y0 + random(std::max(1, y1 - y0 - s));
    // Turning draws one more random number per try, so switching it changes every later spot as
    // well.
    if (o.turned)
      placeTurned(look, {x + s / 2.0, y + s / 2.0}, 10 * random(36), o);
    else
      place(look, x, y, o);
  }
}

void Layout::fillPockets() {
  if (pitChoice_[0].empty()) return;
  struct Piece {
    int look;
    bool turned;
    int turn;
  };
  // Largest first; the turned ones stand at half size, down to a 15 px
  // kiosk and 8 px barrier ends for the narrowest strips.
  const std::vector<Piece> small = {{22, false, 0}, {15, false, 0}, {31, false, 0}, {23, false, 0},
                                   {36, false, 0}, {38, false, 0}, {38, true, 90}, {38, true, 0},
                                   {31, true, 0},  {31, true, 90}, {23, true, 0},  {15, true, 0}};
  // Inside a block, where no bike comes near, a roof may cover the gaps
  // between the houses already there: the largest over the whole map
  // first, so that few houses fill much.
  const std::vector<std::vector<Piece>> passes = {
      {{37, false, 0}},
      {{16, false, 0}, {17, false, 0}, {12, false, 0}, {24, false, 0}},
      {{10, false, 0}, {34, false, 0}, {35, false, 0}, {11, false, 0}},
      {{5, false, 0}, {33, false, 0}, {22, false, 0}, {15, false, 0}, {23, false, 0}},
      small,
      small,
      small,
      small,
      small,
      small,
      small,
      small,
      small,
      small};
  // No turned filler's square over the start, where the riders stand.
  if (!line_.empty()) {
    const PlacedGate g1 = gateLines()[0];
    const int mx = (g1.x1 + g1.x2) / 2, my = (g1.y1 + g1.y2) / 2;
    plainOnly(mx - 130, my - 130, mx + 130, my + 130);
  }
  // Traps first, from houses of the fillers' share: the pockets their
  // closing leaves are filled after.
  filling_ = true;
  if (trapsFirst_) {
    fillKept_ = fillRoom_ - kTrapRoom;
    closeTraps();
  }
  fillKept_ = 0;
  for (size_t round = 0; round < passes.size(); ++round) {
    CityLevel lv = out_;
    lv.houses = withPits({pitChoice_[0][0], pitChoice_[1][0]});
    std::vector<uint8_t> pocket, far, spots;
    const PlayFigures pf = measurePlay(lv, {}, &pocket, &far, &spots);
    // The pockets first, then the pedestrians' spots out of reach that
    // they leave.
    if (pf.pocketCells == 0 && pf.personOut == 0) break;
    // The pockets' cells are 1, the pedestrians' spots' and the narrow
    // gaps' cells 2 (from the ninth pass on, or once no pocket is left):
    // the pockets' first.
    if (pf.pocketCells == 0 || round >= 8)
      for (size_t c = 0; c < pocket.size(); ++c)
        if (!pocket[c] && spots[c]) pocket[c] = 2;
    // The race's edges and line as the gates stand now: no filler on them.
    if (!line_.empty()) {
      const std::vector<PlacedGate> gates = gateLines();
      const size_t n = gates.size();
      auto band = [&](MapPt a, MapPt b) {
        markCells(far, gw_, gh_, kCell, std::min(a.x, b.x) - 8, std::min(a.y, b.y) - 8,
                  std::max(a.x, b.x) + 8, std::max(a.y, b.y) + 8, 2,
                  [&](MapPt p) { return segDist(p, a, b) - 6; });
      };
      for (size_t k = 0; k < n; ++k) {
        const PlacedGate& a = gates[k];
        const PlacedGate& b = gates[(k + 1) % n];
        band({double(a.x1), double(a.y1)}, {double(b.x1), double(b.y1)});
        band({double(a.x2), double(a.y2)}, {double(b.x2), double(b.y2)});
      }
    }
    // Cells near a bike's reach or on the race's edges, summed over the
    // map, so that a box is checked at once.
    // In the last passes a pocket left may take a little of a bike's
    // ground round it: a pocket is worse than a bite out of a kerb.
    const bool loose = round >= 6;
    std::vector<int> near((gw_ + 1) * (gh_ + 1), 0), nearLoose(near);
    for (int j = 0; j < gh_; ++j)
      for (int i = 0; i < gw_; ++i) {
        const uint8_t fc = far[j * gw_ + i];
        near[(j + 1) * (gw_ + 1) + i + 1] = ((fc & 1) == 0 || (fc & 2) != 0) + near[j * (gw_ + 1) + i + 1] +
                                            near[(j + 1) * (gw_ + 1) + i] - near[j * (gw_ + 1) + i];
        nearLoose[(j + 1) * (gw_ + 1) + i + 1] = ((fc & 4) == 0 || (fc & 2) != 0) +
                                                 nearLoose[j * (gw_ + 1) + i + 1] +
                                                 nearLoose[(j + 1) * (gw_ + 1) + i] - nearLoose[j * (gw_ + 1) + i];
      }
    // Every solid cell of the piece lies where a wall takes no bike's ground.
    int kindNow = 1;
    auto allFar = [&](const Foot& f) {
      if (f.bx0 < 0 || f.by0 < 0 || f.bx1 > w_ || f.by1 > h_) return false;
      const int i0 = f.bx0 / kCell, j0 = f.by0 / kCell;
      const int i1 = (f.bx1 + kCell - 1) / kCell, j1 = (f.by1 + kCell - 1) / kCell;
      const std::vector<int>& n = loose && kindNow == 1 ? nearLoose : near;
      return n[j1 * (gw_ + 1) + i1] - n[j0 * (gw_ + 1) + i1] - n[j1 * (gw_ + 1) + i0] + n[j0 * (gw_ + 1) + i0] == 0;
    };
    // What is left to fill, summed likewise, again after each piece.
    std::vector<int> left((gw_ + 1) * (gh_ + 1), 0);
    auto sumLeft = [&] {
      for (int j = 0; j < gh_; ++j)
        for (int i = 0; i < gw_; ++i)
          left[(j + 1) * (gw_ + 1) + i + 1] = (pocket[j * gw_ + i] != 0) + left[j * (gw_ + 1) + i + 1] +
                                              left[(j + 1) * (gw_ + 1) + i] - left[j * (gw_ + 1) + i];
    };
    sumLeft();
    auto covered = [&](const Foot& f) {
      const int i0 = std::max(0, f.bx0 / kCell), j0 = std::max(0, f.by0 / kCell);
      const int i1 = std::min(gw_, (f.bx1 + kCell - 1) / kCell), j1 = std::min(gh_, (f.by1 + kCell - 1) / kCell);
      return left[j1 * (gw_ + 1) + i1] - left[j0 * (gw_ + 1) + i1] - left[j1 * (gw_ + 1) + i0] +
             left[j0 * (gw_ + 1) + i0];
    };
    HouseOpts o;
    o.onStreet = true;
    // Small pieces first apart from the houses beside them, then touching
    // them; every other pass over them.
    o.gap = round == 4 ? 2 : round == 5 ? 0 : -4;
    const std::vector<Piece>& pieces = passes[round];
    for (int kind = 1; kind <= 2; ++kind)
      for (int j = 0; j < gh_ && (kindNow = kind); ++j)
        for (int i = 0; i < gw_; ++i) {
          if (pocket[j * gw_ + i] != kind) continue;
          bool done = false;
          for (const Piece& p : pieces) {
            HouseOpts po = o;
            po.turned = p.turned;
            po.turn = p.turn;
            po.shadow = !p.turned;
            // The piece's solid box at the anchor (0, 0), to put over the cell.
            const Foot f0 = Foot::of(p.look, 0, 0, p.turned, p.turn);
            double sx0 = f0.bx0, sy0 = f0.by0, sx1 = f0.bx1, sy1 = f0.by1;
            if (p.turned) f0.extent(sx0, sy0, sx1, sy1);
            const int sw = static_cast<int>(sx1 - sx0), sh = static_cast<int>(sy1 - sy0);
            const int step = std::max(4, std::min({8, sw / 3, sh / 3, std::min(sw, sh) / 5}));
            // Slid over the cell in steps, so it may reach either way from
            // it; tried where it covers most of what is left to fill.
            struct Spot {
              int covers, ax, ay;
              Foot solid;
            };
            std::vector<Spot> tries;
            for (int oy = 0; oy < sh; oy += step)
              for (int ox = 0; ox < sw; ox += step) {
                const int ax = i * kCell - ox - static_cast<int>(std::floor(sx0));
                const int ay = j * kCell - oy - static_cast<int>(std::floor(sy0));
                const Foot f = Foot::of(p.look, ax, ay, p.turned, p.turn);
                Foot solid = f;
                if (p.turned) {
                  double x0, y0, x1, y1;
                  f.extent(x0, y0, x1, y1);
                  solid = f.box(static_cast<int>(std::floor(x0)), static_cast<int>(std::floor(y0)),
                                static_cast<int>(std::ceil(x1)), static_cast<int>(std::ceil(y1)));
                }
                if (allFar(solid)) tries.push_back({covered(solid), ax, ay, solid});
                // A roof must cover a good part of what is left, or a
                // smaller piece does it better.
                if (!tries.empty() && tries.back().covers <= (round < 4 ? sw * sh / (kCell * kCell * 12) : 0))
                  tries.pop_back();
              }
            std::stable_sort(tries.begin(), tries.end(),
                             [](const Spot& a, const Spot& b) { return a.covers > b.covers; });
            for (const Spot& t : tries) {
              if (!place(p.look, t.ax, t.ay, po)) continue;
              done = true;
              // The cells it covers are no pocket any more.
              for (int y = std::max(0, t.solid.by0); y < std::min(h_, t.solid.by1); y += kCell)
                for (int x = std::max(0, t.solid.bx0); x < std::min(w_, t.solid.bx1); x += kCell)
                  pocket[(y / kCell) * gw_ + x / kCell] = 0;
              sumLeft();
              break;
            }
            if (done) break;
          }
        }
  }
  filling_ = false;
}

Layout::Filled Layout::measureFill() const {
  Filled k{cells_, out_.houses.size(), {}, {}, {}, {}};
  CityLevel lv = out_;
  lv.houses = withPits({pitChoice_[0][0], pitChoice_[1][0]});
  k.pf = measurePlay(lv, {}, &k.pocket, &k.far, &k.spots);
  return k;
}

void Layout::closeTraps() {
  struct Piece {
    int look;
    bool turned;
    int turn;
  };
  // The smallest first, so that a trap takes as little of the kerb round
  // it as may be; turned barriers across it at every angle.
  std::vector<Piece> pieces = {{23, true, 0}, {31, true, 0}, {31, true, 90}, {15, true, 0}, {23, false, 0},
                               {31, false, 0}, {15, false, 0}, {22, false, 0}};
  for (int t = 0; t < 180; t += 15) pieces.push_back({38, true, t});
  pieces.push_back({36, false, 0});
  pieces.push_back({38, false, 0});
  Filled best = measureFill();
  for (int round = 0; round < 4 && best.pf.narrowCells > 0; ++round) {
    const std::vector<uint8_t>& far = best.far;
    // Cells a wall may take: a little of a kerb, nothing of where a bike's
    // centre goes, nothing on the race's edges.
    std::vector<uint8_t> bad(far.size(), 0);
    for (size_t c = 0; c < far.size(); ++c) bad[c] = (far[c] & 4) == 0;
    if (!line_.empty()) {
      const std::vector<PlacedGate> gates = gateLines();
      const size_t n = gates.size();
      auto band = [&](MapPt a, MapPt b) {
        markCells(bad, gw_, gh_, kCell, std::min(a.x, b.x) - 8, std::min(a.y, b.y) - 8, std::max(a.x, b.x) + 8,
                  std::max(a.y, b.y) + 8, 1, [&](MapPt p) { return segDist(p, a, b) - 6; });
      };
      for (size_t k = 0; k < n; ++k) {
        const PlacedGate& a = gates[k];
        const PlacedGate& b = gates[(k + 1) % n];
        band({double(a.x1), double(a.y1)}, {double(b.x1), double(b.y1)});
        band({double(a.x2), double(a.y2)}, {double(b.x2), double(b.y2)});
      }
    }
    std::vector<int> badSum((gw_ + 1) * (gh_ + 1), 0), trapSum(badSum);
    std::vector<uint8_t> trap(far.size(), 0);
    for (size_t c = 0; c < far.size(); ++c) trap[c] = (best.spots[c] & 2) != 0;
    for (int j = 0; j < gh_; ++j)
      for (int i = 0; i < gw_; ++i) {
        const int k = (j + 1) * (gw_ + 1) + i + 1, u = j * (gw_ + 1) + i + 1, l = (j + 1) * (gw_ + 1) + i,
                  ul = j * (gw_ + 1) + i;
        badSum[k] = bad[j * gw_ + i] + badSum[u] + badSum[l] - badSum[ul];
        trapSum[k] = trap[j * gw_ + i] + trapSum[u] + trapSum[l] - trapSum[ul];
      }
    auto boxSum = [&](const std::vector<int>& sum, int i0, int j0, int i1, int j1) {
      return sum[j1 * (gw_ + 1) + i1] - sum[j0 * (gw_ + 1) + i1] - sum[j1 * (gw_ + 1) + i0] + sum[j0 * (gw_ + 1) + i0];
    };
    // A closing piece stands on the street, may touch its neighbours and
    // casts a shadow unless turned.
    auto closing = [](const Piece& p) {
      HouseOpts o;
      o.onStreet = true;
      o.gap = -4;
      o.turned = p.turned;
      o.turn = p.turn;
      o.shadow = !p.turned;
      return o;
    };
    // Each trap (its cells joined side to side) gets the first piece that
    // covers all of it; else the one that covers most.
    std::vector<uint8_t> seen(trap.size(), 0);
    for (size_t c0 = 0; c0 < trap.size(); ++c0) {
      if (!trap[c0] || seen[c0]) continue;
      std::vector<int> part{static_cast<int>(c0)};
      seen[c0] = 1;
      int pi0 = gw_, pj0 = gh_, pi1 = 0, pj1 = 0;
      for (size_t k = 0; k < part.size(); ++k) {
        const int p = part[k], i = p % gw_, j = p / gw_;
        pi0 = std::min(pi0, i), pj0 = std::min(pj0, j), pi1 = std::max(pi1, i + 1), pj1 = std::max(pj1, j + 1);
        for (const auto& [di, dj] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}}) {
          const int ni = i + di, nj = j + dj;
          if (ni < 0 || nj < 0 || ni >= gw_ || nj >= gh_) continue;
          const int q = nj * gw_ + ni;
          if (trap[q] && !seen[q]) seen[q] = 1, part.push_back(q);
        }
      }
      const int all = static_cast<int>(part.size());
      const double cx = (pi0 + pi1) * kCell / 2.0, cy = (pj0 + pj1) * kCell / 2.0;
      int bestCover = 0;
      Piece bestPiece{};
      int bestX = 0, bestY = 0;
      for (const Piece& p : pieces) {
        const Foot f0 = Foot::of(p.look, 0, 0, p.turned, p.turn);
        double sx0, sy0, sx1, sy1;
        f0.extent(sx0, sy0, sx1, sy1);
        for (int oy = -16; oy <= 16 && bestCover < all; oy += 4)
          for (int ox = -16; ox <= 16 && bestCover < all; ox += 4) {
            const int ax = static_cast<int>(std::lround(cx + ox - (sx0 + sx1) / 2));
            const int ay = static_cast<int>(std::lround(cy + oy - (sy0 + sy1) / 2));
            const int i0 = static_cast<int>(std::floor((ax + sx0) / kCell)), j0 = static_cast<int>(std::floor((ay + sy0) / kCell));
            const int i1 = static_cast<int>(std::ceil((ax + sx1) / kCell)), j1 = static_cast<int>(std::ceil((ay + sy1) / kCell));
            if (i0 < 0 || j0 < 0 || i1 > gw_ || j1 > gh_) continue;
            if (boxSum(badSum, i0, j0, i1, j1) > 0) continue;
            const int cover = boxSum(trapSum, i0, j0, i1, j1);
            if (cover <= bestCover) continue;
            if (!fits(Foot::of(p.look, ax, ay, p.turned, p.turn), closing(p))) continue;
            bestCover = cover, bestPiece = p, bestX = ax, bestY = ay;
          }
        if (bestCover >= all) break;
      }
      if (bestCover == 0) continue;
      place(bestPiece.look, bestX, bestY, closing(bestPiece));
    }
    Filled now = measureFill();
    if (now.pf.narrowCells >= best.pf.narrowCells) {
      cells_ = best.cells;
      out_.houses.resize(best.houses);
      break;
    }
    best = std::move(now);
  }
}

// Holds for houses placed afterwards; those already standing are not tested again.
void Layout::plainOnly(int x0, int y0, int x1, int y1) { plainOnly_.push_back({x0, y0, x1, y1}); }

// The ground is opened first, which keeps later houses off it unless they may stand on the street.
// The pit itself is a ghost, so riders' paths over it count as free.
void Layout::playerPit(int look, int x, int y) {
  open(x, y, x + 70, y + 70);
  plainOnly(x, y, x + 70, y + 70);
  HouseOpts o;
  o.ghost = true;
  o.shadow = false;
  must(look, x, y, o);
}

void Layout::racePit(int x, int y) { playerPit(0, x, y); }

void Layout::pitChoice(const std::vector<MapPt>& pit0, const std::vector<MapPt>& pit1) {
  pitChoice_[0] = pit0;
  pitChoice_[1] = pit1;
  for (const std::vector<MapPt>* list : {&pit0, &pit1})
    for (const MapPt& p : *list) {
      const int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
      open(x, y, x + 70, y + 70);
      plainOnly(x, y, x + 70, y + 70);
    }
}

void Layout::track(const std::vector<TrackPt>& line) { line_ = line; }

// Everything off the map and a rim of 1 px inside it count as wall, which also keeps the index
// within the grid.
bool Layout::wallAt(double x, double y) const {
  if (x < 1 || y < 1 || x > w_ - 1 || y > h_ - 1) return true;
  const int i = static_cast<int>(x) / kCell, j = static_cast<int>(y) / kCell;
  return (cells_[j * gw_ + i] & kWall) != 0;
}

bool Layout::openAt(double x, double y) const {
  if (x < 0 || y < 0 || x >= w_ || y >= h_) return false;
  const int i = static_cast<int>(x) / kCell, j = static_cast<int>(y) / kCell;
  return (cells_[j * gw_ + i] & kOpen) != 0;
}

CityLevel Layout::finish(LapFigures* figures, PlayFigures* play) const {
  CityLevel lv = out_;
  if (!pitChoice_[0].empty()) lv.houses = withPits(fairestPits());
  std::vector<MapPt> mid;
  const std::vector<PlacedGate> gates = gateLines();
  for (const PlacedGate& g : gates) {
    lv.gates.push_back(g);
    mid.push_back({(g.x1 + g.x2) / 2.0, (g.y1 + g.y2) / 2.0});
  }
  checkPlay(lv, mid, figures);
  checkFair(lv, play);
  return lv;
}

std::vector<PlacedGate> Layout::gateLines() const {
  const size_t n = line_.size();
  if (n < 5) fail("fewer than five gates");
  if (n > 100) fail("more than 100 gates");
  // Gates: across the line's direction, each end where the street's kerb
  // is (or the point's reach); first ends on the rider's left.
  std::vector<PlacedGate> out;
  std::vector<std::array<double, 2>> reach(n);
  std::vector<std::array<MapPt, 2>> dir(n);
  for (size_t k = 0; k < n; ++k) {
    const TrackPt& p = line_[k];
    const TrackPt& a = line_[(k + n - 1) % n];
    const TrackPt& b = line_[(k + 1) % n];
    double dx = b.x - a.x, dy = b.y - a.y;
    if (p.heading >= 0) {
      dx = std::cos(p.heading * kPi / 180);
      dy = std::sin(p.heading * kPi / 180);
    }
    const double l = std::hypot(dx, dy);
    dx /= l, dy /= l;
    const MapPt left{dy, -dx};
    for (int side = 0; side < 2; ++side) {
      const double sx = side == 0 ? left.x : -left.x, sy = side == 0 ? left.y : -left.y;
      double d = 0;
      while (d < p.reach && !wallAt(p.x + sx * (d + 2), p.y + sy * (d + 2)) &&
             openAt(p.x + sx * (d + 2), p.y + sy * (d + 2)))
        d += 2;
      if (d < 40) {
        const std::string why = "gate " + std::to_string(k + 1) + " at " + at(p.x, p.y) + " squeezed";
        if (!std::getenv("ZARVOGEN_LOOSE")) fail(why);
        std::fprintf(stderr, "level %s: %s\n", name_.c_str(), why.c_str());
      }
      reach[k][side] = std::min<double>(d - 4, p.reach);
      dir[k][side] = {sx, sy};
    }
  }
  pullEnds(reach, dir);
  for (size_t k = 0; k < n; ++k) {
    const TrackPt& p = line_[k];
    MapPt end[2];
    for (int side = 0; side < 2; ++side)
      end[side] = {p.x + dir[k][side].x * reach[k][side], p.y + dir[k][side].y * reach[k][side]};
    PlacedGate g{static_cast<int>(std::lround(end[0].x)), static_cast<int>(std::lround(end[0].y)),
                 static_cast<int>(std::lround(end[1].x)), static_cast<int>(std::lround(end[1].y))};
    out.push_back(g);
  }
  return out;
}

// The race's two edges run from gate end to gate end: where one crosses a
// wall, the two ends it joins come in toward the line, a few px at a time,
// down to 40 px from it.
void Layout::pullEnds(std::vector<std::array<double, 2>>& reach,
                      const std::vector<std::array<MapPt, 2>>& dir) const {
  const size_t n = line_.size();
  auto endOf = [&](size_t k, int side) {
    return MapPt{line_[k].x + dir[k][side].x * reach[k][side], line_[k].y + dir[k][side].y * reach[k][side]};
  };
  auto crosses = [&](MapPt a, MapPt b) {
    const double l = std::max(1.0, dist(a, b));
    for (double t = 0; t <= l; t += 2)
      if (wallAt(a.x + (b.x - a.x) * t / l, a.y + (b.y - a.y) * t / l)) return true;
    return false;
  };
  for (int pass = 0; pass < 40; ++pass) {
    bool moved = false;
    for (size_t k = 0; k < n; ++k)
      for (int side = 0; side < 2; ++side) {
        const size_t q = (k + 1) % n;
        if (!crosses(endOf(k, side), endOf(q, side))) continue;
        for (size_t e : {k, q})
          if (reach[e][side] > 40) reach[e][side] = std::max(40.0, reach[e][side] - 6), moved = true;
      }
    if (!moved) break;
  }
}

std::vector<PlacedHouse> Layout::withPits(std::pair<MapPt, MapPt> pits) const {
  std::vector<PlacedHouse> hs = out_.houses;
  if (hs.size() + 2 > kHouseRoom) fail("no room for the players' pits among 500 houses");
  hs.push_back({static_cast<int>(pits.first.x), static_cast<int>(pits.first.y), 1, false, false, true, 0});
  hs.push_back({static_cast<int>(pits.second.x), static_cast<int>(pits.second.y), 2, false, false, true, 0});
  return hs;
}

// Of the pit spots given, the pair whose pits do not see each other, with
// two ways between them and the ground shared most evenly.
std::pair<MapPt, MapPt> Layout::fairestPits() const {
  std::pair<MapPt, MapPt> best{pitChoice_[0][0], pitChoice_[1][0]};
  double bestScore = -1e18;
  for (const MapPt& a : pitChoice_[0])
    for (const MapPt& b : pitChoice_[1]) {
      CityLevel lv = out_;
      lv.houses = withPits({a, b});
      const PlayFigures f = measurePlay(lv, {}, nullptr, nullptr, nullptr, false);
      if (f.way < 0) continue;
      int near = 0;
      for (double r : f.routes) near += r <= 1.25 * f.routes[0];
      const double score = -100 * std::fabs(f.nearer0 - 0.5) - (f.inSight ? 1000 : 0) -
                           (near < 2 ? 500 : 0) + f.way / f.straight;
      if (score > bestScore) bestScore = score, best = {a, b};
    }
  return best;
}

void Layout::checkPlay(const CityLevel& lv, const std::vector<MapPt>& mid, LapFigures* figures) const {
  std::set<std::string> told;
  auto bad = [&](const std::string& why) {
    if (!std::getenv("ZARVOGEN_LOOSE")) fail(why);
    if (told.insert(why.substr(0, why.find(" at "))).second)
      std::fprintf(stderr, "level %s: %s\n", name_.c_str(), why.c_str());
  };
  if (lv.houses.size() > kHouseRoom) bad(std::to_string(lv.houses.size()) + " houses, at most 500");
  if (lv.lastperson < 49 || lv.lastperson > 199) bad("pedestrians not within 50 .. 200");
  // The boxes a turned house is drawn in count whole, as the tests of the
  // game count them, so pits and starts keep clear of them.
  std::vector<Foot> walls;
  int own[3] = {0, 0, 0};
  std::vector<MapPt> firstPit(3, MapPt{-1, -1});
  for (const PlacedHouse& hs : lv.houses) {
    const Foot f = Foot::of(hs.look, hs.x, hs.y, hs.turned, hs.turn);
    if (hs.ghost) {
      if (hs.look >= 0 && hs.look <= 2 && own[hs.look]++ == 0)
        firstPit[hs.look] = {hs.x + 35.0, hs.y + 35.0};
      continue;
    }
    walls.push_back(f);
  }
  std::string blocker;
  auto clearBox = [&](int x0, int y0, int x1, int y1) {
    for (const Foot& f : walls)
      if (x0 < f.bx1 && f.bx0 < x1 && y0 < f.by1 && f.by0 < y1) {
        blocker = " (the house drawn at " + at(f.bx0, f.by0) + ")";
        return false;
      }
    return true;
  };
  for (int k = 0; k < 3; ++k)
    if (own[k] == 0) bad("no pit of look " + std::to_string(k));
  for (const PlacedHouse& hs : lv.houses)
    if (hs.ghost && hs.look >= 0 && hs.look <= 2 && !clearBox(hs.x, hs.y, hs.x + 70, hs.y + 70))
      bad("a pit under a wall at " + at(hs.x, hs.y) + blocker);
  // The players' pits far apart.
  const MapPt p0 = firstPit[1], p1 = firstPit[2];
  if (dist(p0, p1) < 0.4 * std::max(w_, h_)) bad("the players' pits are too near each other");

  const size_t n = mid.size();
  for (const PlacedGate& g : lv.gates)
    if (std::min({g.x1, g.x2, g.y1, g.y2}) < 0 || std::max(g.x1, g.x2) > w_ ||
        std::max(g.y1, g.y2) > h_)
      bad("a gate off the map");
  for (size_t a = 0; a < n; ++a)
    for (size_t b = a + 1; b < n; ++b)
      if (dist(mid[a], mid[b]) < 150)
        bad("gates " + std::to_string(a + 1) + " and " + std::to_string(b + 1) + " at " +
             at(mid[a].x, mid[a].y) + " and " + at(mid[b].x, mid[b].y) + " closer than 150 px");
  // The way from each gate to the next is open for a bike.
  for (size_t k = 0; k < n; ++k) {
    const MapPt a = mid[k], b = mid[(k + 1) % n];
    const double l = dist(a, b);
    for (double s = 0; s <= l; s += 4) {
      const MapPt p{a.x + (b.x - a.x) * s / l, a.y + (b.y - a.y) * s / l};
      for (int r = 0; r < 16; ++r) {
        const double ang = r * kPi / 8;
        if (wallAt(p.x + 16 * std::cos(ang), p.y + 16 * std::sin(ang)))
          bad("a wall on the way from gate " + std::to_string(k + 1) + " to the next at " +
               at(p.x, p.y));
      }
    }
  }
  // The start: both riders beside the middle of gate 1 on the side they
  // come from, facing along the track toward gate 2, with open street on
  // both sides of the line.
  const PlacedGate& g1 = lv.gates[0];
  int dx = g1.x1 - g1.x2, dy = g1.y1 - g1.y2;
  if (dx == 0) dx = 1;
  if (dy == 0) dy = 1;
  double a = std::nearbyint(std::atan(static_cast<double>(dy) / dx) * 180 / kPi);
  if (dx >= 0) a += 180;
  const double head = (a - 90) * kPi / 180;
  const int mx = std::abs(g1.x1 - g1.x2) / 2 + std::min(g1.x1, g1.x2);
  const int my = std::abs(g1.y1 - g1.y2) / 2 + std::min(g1.y1, g1.y2);
  const double tx = mid[1].x - mx, ty = mid[1].y - my;
  if (std::cos(head) * tx + std::sin(head) * ty < 0.7 * std::hypot(tx, ty))
    bad("the start does not face gate 2");
  for (double off : {60.0, 120.0}) {
    const double r = (a + off) * kPi / 180;
    const int sx = mx + static_cast<int>(std::nearbyint(30 * std::cos(r))) - 30;
    const int sy = my + static_cast<int>(std::nearbyint(30 * std::sin(r))) - 30;
    if (!clearBox(sx, sy, sx + 56, sy + 56)) bad("a rider starts in a wall" + blocker);
  }
  const double gl = std::hypot(g1.x2 - g1.x1, g1.y2 - g1.y1);
  for (double t = 8; t <= gl - 8; t += 4)
    for (double s = -100; s <= 100; s += 4) {
      const double x = g1.x1 + (g1.x2 - g1.x1) * t / gl + std::cos(head) * s;
      const double y = g1.y1 + (g1.y2 - g1.y1) * t / gl + std::sin(head) * s;
      if (wallAt(x, y)) bad("a wall within 100 px of the start line at " + at(x, y));
    }
  // A lap worth riding: 20 to 45 s at a new bike's top speed, turns of
  // different sharpness, at least one sharper than a right angle.
  double length = 0, sharpest = 0, gentlest = 180;
  int turns = 0;
  for (size_t k = 0; k < n; ++k) {
    const MapPt p = mid[(k + n - 1) % n], c = mid[k], q = mid[(k + 1) % n];
    length += dist(c, q);
    const double t = turnBetween({c.x - p.x, c.y - p.y}, {q.x - c.x, q.y - c.y});
    if (t < 15) continue;
    ++turns;
    sharpest = std::max(sharpest, t);
    gentlest = std::min(gentlest, t);
  }
  if (length < 20 * 230 || length > 45 * 230)
    bad("a lap of " + std::to_string(static_cast<int>(length)) + " px");
  if (turns < 6) bad("only " + std::to_string(turns) + " turns");
  if (sharpest <= 90) bad("no turn sharper than a right angle");
  if (sharpest - gentlest < 30) bad("every turn as sharp as the next");
  if (figures) *figures = {length, static_cast<int>(n), sharpest};
}

// Fair play measured on the walls as the game draws them: every spot a
// person fits is in a bike's reach, the pits do not see each other, two
// ways between them within a quarter of each other, each pit nearer to
// about half the ground, the race's edges clear of walls, a circuit closed.
void Layout::checkFair(const CityLevel& lv, PlayFigures* play) const {
  std::vector<bool> ground;
  if (enclosed_) {
    ground.resize(cells_.size());
    for (size_t c = 0; c < cells_.size(); ++c) ground[c] = (cells_[c] & kOpen) != 0;
  }
  const PlayFigures f = measurePlay(lv, ground);
  if (play) *play = f;
  auto bad = [&](const std::string& why) {
    if (!std::getenv("ZARVOGEN_LOOSE")) fail(why);
    std::fprintf(stderr, "level %s: %s\n", name_.c_str(), why.c_str());
  };
  if (f.way < 0) bad("no way from one player's pit to the other's");
  if (f.pocketCells > 0)
    bad("a pocket no bike reaches at " + at(f.pocketAt.x, f.pocketAt.y) + " (" +
        std::to_string(f.pocketCells) + " cells of 4 px in all)");
  if (f.inSight) bad("the players' pits see each other");
  int near = 0;
  for (double r : f.routes) near += r <= 1.25 * f.routes[0];
  if (near < 2)
    bad("one way between the pits, the next " +
        (f.routes.size() > 1 ? std::to_string(static_cast<int>(100 * f.routes[1] / f.routes[0]) - 100) + " % longer"
                             : std::string("none")));
  if (f.nearer0 < 0.45 || f.nearer0 > 0.55)
    bad("player 0's pit nearer to " + std::to_string(static_cast<int>(std::lround(100 * f.nearer0))) +
        " % of the ground");
  // Neither rider's seat at the start nearer to gate 2 than the other's.
  if (f.seatWay[0] < 0 || f.seatWay[1] < 0) bad("a rider's seat at the start has no way to gate 2");
  else if (std::fabs(f.seatWay[0] - f.seatWay[1]) > 0.02 * std::max(f.seatWay[0], f.seatWay[1]))
    bad("the riders' seats " + std::to_string(static_cast<int>(f.seatWay[0])) + " and " +
        std::to_string(static_cast<int>(f.seatWay[1])) + " px from gate 2");
  // Nor nearer, riding as a bike turns, to the gate after the first real
  // turn: side by side into a corner one of them has the better line, and
  // the computer rider behind gives way there.
  if (f.rideGate > 0) {
    if (f.seatRide[0] < 0 || f.seatRide[1] < 0) bad("a rider's seat at the start has no ride to gate " + std::to_string(f.rideGate));
    else if (std::fabs(f.seatRide[0] - f.seatRide[1]) > 0.02 * std::max(f.seatRide[0], f.seatRide[1]))
      bad("the riders' seats ride " + std::to_string(static_cast<int>(f.seatRide[0])) + " and " +
          std::to_string(static_cast<int>(f.seatRide[1])) + " px to gate " + std::to_string(f.rideGate) +
          ", the first corner too near the start");
  }
  // Not yet refused: the shipped levels still have them.
  auto warn = [&](const std::string& why) { std::fprintf(stderr, "level %s: %s\n", name_.c_str(), why.c_str()); };
  if (f.personOut > 0)
    warn("pedestrians' spots out of reach, most at " + at(f.personAt.x, f.personAt.y) + " (" +
         std::to_string(f.personOut) + " of " + std::to_string(f.personSpots) + ")");
  if (f.edgeBlock.x >= 0)
    bad("the race's edge from gate " + std::to_string(f.edgeGate) + " to the next crosses a wall at " +
        at(f.edgeBlock.x, f.edgeBlock.y));
  auto list = [](const std::vector<PlayPt>& pts) {
    std::string s;
    for (const PlayPt& p : pts) s += (s.empty() ? "" : "; ") + at(p.x, p.y);
    return s;
  };
  if (!f.offGroundAll.empty())
    bad("the circuit open off its ground at " + list(f.offGroundAll) + " (the nearest way out at " +
        at(f.offGround.x, f.offGround.y) + ")");
  if (f.narrowCells > 0)
    warn("gaps a bike rides into and cannot turn in at " + list(f.narrowAll) + " (" +
         std::to_string(f.narrowCells) + " cells of 4 px)");
}

}  // namespace gen
