#include "levels_city.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "pictures_houses.h"

namespace gen {

namespace {

// The generator's own small random sequence, the same on every machine.
struct Lcg {
  uint32_t s;
  uint32_t next() {
    s = s * 1664525u + 1013904223u;
    return s >> 8;
  }
  int below(int n) { return n <= 0 ? 0 : static_cast<int>(next() % static_cast<uint32_t>(n)); }
};

struct Box {
  int x0, y0, x1, y1;  // right and bottom exclusive
  int w() const { return x1 - x0; }
  int h() const { return y1 - y0; }
  bool overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
  Box inset(int m) const { return {x0 + m, y0 + m, x1 - m, y1 - m}; }
};

int lookW(int look) { return houseInfo(look).w; }
int lookH(int look) { return houseInfo(look).h; }
Box footprint(const PlacedHouse& p) {
  int w = lookW(p.look), h = lookH(p.look);
  if (p.turned) w = h = std::max(w, h);  // drawn rotated inside a square
  return {p.x, p.y, p.x + w, p.y + h};
}

PlacedHouse house(int x, int y, int look) { return {x, y, look, true, false, false, 0}; }
PlacedHouse pit(int x, int y, int look) { return {x, y, look, false, false, true, 0}; }

enum class Dir { Right, Left, Up, Down };

// Small pictures that close the gap at the end of a row.
const int kFillers[] = {23, 31, 15, 22, 33};

struct Builder {
  const CityPlan& p;
  Lcg rng;
  CityLevel out;

  explicit Builder(const CityPlan& plan) : p(plan), rng{plan.seed} {
    out.w = p.w;
    out.h = p.h;
    out.lastperson = p.persons - 1;
    out.katu = p.katu;
  }

  int cols() const { return static_cast<int>(p.vs.size()) + 1; }
  int rows() const { return static_cast<int>(p.hs.size()) + 1; }
  Box cell(int c, int r) const {
    const int x0 = c == 0 ? 0 : p.vs[static_cast<size_t>(c - 1)].b;
    const int x1 = c == cols() - 1 ? p.w : p.vs[static_cast<size_t>(c)].a;
    const int y0 = r == 0 ? 0 : p.hs[static_cast<size_t>(r - 1)].b;
    const int y1 = r == rows() - 1 ? p.h : p.hs[static_cast<size_t>(r)].a;
    return {x0, y0, x1, y1};
  }
  Box crossing(int v, int hz) const {
    const Span& a = p.vs[static_cast<size_t>(v)];
    const Span& b = p.hs[static_cast<size_t>(hz)];
    return {a.a, b.a, a.b, b.b};
  }
  Cell kindOf(int c, int r) const {
    for (const CellKind& k : p.cells)
      if (k.col == c && k.row == r) return k.kind;
    return Cell::Built;
  }

  // Rows of houses along the block's top and bottom streets, each row
  // stretched from kerb to kerb, the yards in the middle.
  void fillBuilt(const Box& blk) {
    const Box r = blk.inset(12);
    std::vector<std::vector<PlacedHouse>> rowsDone;
    int y = r.y0;
    while (r.y1 - y >= 30) {
      const int room = r.y1 - y;
      std::vector<PlacedHouse> row;
      int x = r.x0;
      for (;;) {
        std::vector<int> cand;
        for (int look : p.pool)
          if (lookW(look) <= r.x1 - x && lookH(look) <= room) cand.push_back(look);
        // Small fillers close a row; they never make one of their own.
        if (cand.empty() && !row.empty())
          for (int look : kFillers)
            if (lookW(look) <= r.x1 - x && lookH(look) <= room) cand.push_back(look);
        if (cand.empty()) break;
        int look = cand[static_cast<size_t>(rng.below(static_cast<int>(cand.size())))];
        // Near the end of the row the widest picture that fits closes it
        // with the least gap.
        if (r.x1 - x < 2 * lookW(look))
          for (int c : cand)
            if (lookW(c) > lookW(look)) look = c;
        row.push_back(house(x, y, look));
        x += lookW(look) + 8 + rng.below(9);
      }
      if (row.empty()) break;
      const PlacedHouse& last = row.back();
      const int spare = r.x1 - (last.x + lookW(last.look));
      const int n = static_cast<int>(row.size());
      for (int k = 0; k < n; ++k)
        row[static_cast<size_t>(k)].x += n == 1 ? spare / 2 : spare * k / (n - 1);
      int rowH = 0;
      for (const PlacedHouse& hs : row) rowH = std::max(rowH, lookH(hs.look));
      rowsDone.push_back(row);
      y += rowH + 10 + rng.below(8);
    }
    if (rowsDone.size() >= 2)
      for (PlacedHouse& hs : rowsDone.back()) hs.y = r.y1 - lookH(hs.look);
    for (const auto& row : rowsDone)
      for (const PlacedHouse& hs : row) out.houses.push_back(hs);
  }

  // Places a house if it fits inside `area` clear of `taken`.
  bool tryPlace(const PlacedHouse& hs, const Box& area, std::vector<Box>& taken) {
    const Box b = footprint(hs);
    if (b.x0 < area.x0 || b.y0 < area.y0 || b.x1 > area.x1 || b.y1 > area.y1) return false;
    const Box grown = b.inset(-10);
    for (const Box& t : taken)
      if (grown.overlaps(t)) return false;
    taken.push_back(b);
    out.houses.push_back(hs);
    return true;
  }

  // Trees in loose rows with room to ride between them, a pavilion in the
  // middle of a big park.
  void fillPark(const Box& blk) {
    const Box r = blk.inset(24);
    std::vector<Box> taken;
    const int tree = 35, t = lookW(tree);
    if (r.w() >= 300 && r.h() >= 300) {
      const int pw = lookW(20);
      tryPlace(house((r.x0 + r.x1 - pw) / 2, (r.y0 + r.y1 - pw) / 2, 20), r, taken);
    }
    const int nx = std::max(1, (r.w() + 60) / (t + 60));
    const int ny = std::max(1, (r.h() + 60) / (t + 60));
    for (int j = 0; j < ny; ++j) {
      for (int i = 0; i < nx; ++i) {
        const int bx = nx == 1 ? (r.x0 + r.x1 - t) / 2 : r.x0 + (r.w() - t) * i / (nx - 1);
        const int by = ny == 1 ? (r.y0 + r.y1 - t) / 2 : r.y0 + (r.h() - t) * j / (ny - 1);
        PlacedHouse tr = house(std::clamp(bx + rng.below(25) - 12, r.x0, r.x1 - t),
                               std::clamp(by + rng.below(25) - 12, r.y0, r.y1 - t), tree);
        tr.turned = true;
        tr.turn = 10 * rng.below(36);
        tryPlace(tr, r, taken);
      }
    }
  }

  // An open square: a domed hall in the middle, kiosks and trees at the
  // corners. Room to fight in.
  void fillSquare(const Box& blk) {
    const Box r = blk.inset(30);
    std::vector<Box> taken;
    const int hw = lookW(14);
    PlacedHouse hall = house((r.x0 + r.x1 - hw) / 2, (r.y0 + r.y1 - hw) / 2, 14);
    tryPlace(hall, r, taken);
    const int k = lookW(23), t = lookW(35);
    const bool big = r.w() >= 380 && r.h() >= 380;
    const int c = big ? t : k;
    const int look = big ? 35 : 23;
    const int xs[2] = {r.x0, r.x1 - c};
    const int ys[2] = {r.y0, r.y1 - c};
    for (int j = 0; j < 2; ++j)
      for (int i = 0; i < 2; ++i) {
        PlacedHouse hs = house(xs[i], ys[j], look);
        if (big) {
          hs.turned = true;
          hs.turn = 10 * rng.below(36);
        }
        tryPlace(hs, r, taken);
      }
    if (big) {
      tryPlace(house(r.x0 + r.w() / 4, (r.y0 + r.y1 - k) / 2, 23), r, taken);
      tryPlace(house(r.x1 - r.w() / 4 - k, (r.y0 + r.y1 - k) / 2, 23), r, taken);
    }
  }

  // A works yard: a hall, garages and a water tank round an open yard
  // edged with concrete barriers.
  void fillYard(const Box& blk) {
    const Box r = blk.inset(14);
    std::vector<Box> taken;
    tryPlace(house(r.x0, r.y0, 36), r, taken);
    tryPlace(house(r.x0, r.y0 + lookH(36) + 20, 38), r, taken);
    const int big = r.w() >= 420 && r.h() >= 300 ? 16 : 27;
    tryPlace(house(r.x1 - lookW(big), r.y1 - lookH(big), big), r, taken);
    tryPlace(house(r.x1 - lookW(22), r.y0, 22), r, taken);
    tryPlace(house(r.x1 - 2 * lookW(22) - 12, r.y0, 22), r, taken);
    tryPlace(house(r.x0 + 40, r.y1 - lookH(15), 15), r, taken);
    tryPlace(house(r.x0 + 40 + lookW(15) + 16, r.y1 - lookH(26), 26), r, taken);
  }

  void addPlayerPits() {
    for (const PitAt& at : p.pits) {
      int x, y;
      if (at.vertical) {
        const Span& s = p.vs[static_cast<size_t>(at.street)];
        x = (s.a + s.b) / 2 - 35;
        y = at.atEnd ? p.h - 12 - 70 : 12;
      } else {
        const Span& s = p.hs[static_cast<size_t>(at.street)];
        y = (s.a + s.b) / 2 - 35;
        x = at.atEnd ? p.w - 12 - 70 : 12;
      }
      out.houses.push_back(pit(x, y, at.look));
    }
  }

  struct Face {
    Dir d;
    int from, to;  // extent along the travel direction, in travel order
    int kerbL, kerbR;  // the street's kerb on the rider's left and right
  };

  static Dir legDir(std::pair<int, int> a, std::pair<int, int> b) {
    if (a.second == b.second) return b.first > a.first ? Dir::Right : Dir::Left;
    if (a.first == b.first) return b.second > a.second ? Dir::Down : Dir::Up;
    throw std::runtime_error("race loop leg is not along one street");
  }

  // Gates in driving order: one across every block face of the loop, one
  // diagonally across every crossing where the loop turns. First end points
  // on the rider's left, second on the right.
  void addRace() {
    const size_t n = p.loop.size();
    std::vector<Face> faces;
    for (size_t k = 0; k < n; ++k) {
      const auto c = p.loop[k], e = p.loop[(k + 1) % n];
      const Dir d = legDir(c, e);
      if (d == Dir::Right || d == Dir::Left) {
        const Span& st = p.hs[static_cast<size_t>(c.second)];
        const int step = d == Dir::Right ? 1 : -1;
        for (int v = c.first; v != e.first; v += step) {
          const Span& a = p.vs[static_cast<size_t>(v)];
          const Span& b = p.vs[static_cast<size_t>(v + step)];
          Face f = d == Dir::Right ? Face{d, a.b, b.a, st.a, st.b} : Face{d, a.a, b.b, st.b, st.a};
          faces.push_back(f);
          const int m = (f.from + f.to) / 2;
          out.gates.push_back({m, f.kerbL, m, f.kerbR});
        }
      } else {
        const Span& st = p.vs[static_cast<size_t>(c.first)];
        const int step = d == Dir::Down ? 1 : -1;
        for (int hz = c.second; hz != e.second; hz += step) {
          const Span& a = p.hs[static_cast<size_t>(hz)];
          const Span& b = p.hs[static_cast<size_t>(hz + step)];
          Face f = d == Dir::Down ? Face{d, a.b, b.a, st.b, st.a} : Face{d, a.a, b.b, st.a, st.b};
          faces.push_back(f);
          const int m = (f.from + f.to) / 2;
          out.gates.push_back({f.kerbL, m, f.kerbR, m});
        }
      }
      // The turn at the far end of the leg.
      const Dir dn = legDir(e, p.loop[(k + 2) % n]);
      if (dn == d) continue;
      const Box x = crossing(e.first, e.second);
      const bool dHor = d == Dir::Right || d == Dir::Left;
      const Dir vert = dHor ? dn : d;
      const Dir hor = dHor ? d : dn;
      const int lx = vert == Dir::Up ? x.x0 : x.x1, rx = vert == Dir::Up ? x.x1 : x.x0;
      const int ly = hor == Dir::Right ? x.y0 : x.y1, ry = hor == Dir::Right ? x.y1 : x.y0;
      out.gates.push_back({lx, ly, rx, ry});
    }
    // Service pits by the right-hand kerb, a quarter into two faces away
    // from the start.
    const size_t nf = faces.size();
    for (size_t k : {nf / 2, (3 * nf) / 4}) {
      if (k == 0 || k >= nf) continue;
      const Face& f = faces[k];
      const int along = f.from + (f.to - f.from) / 4 - 35;
      int x, y;
      switch (f.d) {
        case Dir::Right: x = along; y = f.kerbR - 8 - 70; break;
        case Dir::Left: x = along; y = f.kerbR + 8; break;
        case Dir::Down: x = f.kerbR + 8; y = along; break;
        default: x = f.kerbR - 8 - 70; y = along; break;
      }
      out.houses.push_back(pit(x, y, 0));
    }
  }

  void check() const {
    auto fail = [&](const std::string& why) {
      throw std::runtime_error("level " + p.name + ": " + why);
    };
    if (out.houses.size() > 500) fail(std::to_string(out.houses.size()) + " houses, at most 500");
    if (out.gates.size() < 5) fail("fewer than five gates");
    if (out.lastperson < 49 || out.lastperson > 199) fail("pedestrians not within 50 .. 200");
    std::vector<Box> streets;
    for (const Span& s : p.vs) streets.push_back({s.a, 0, s.b, p.h});
    for (const Span& s : p.hs) streets.push_back({0, s.a, p.w, s.b});
    std::vector<Box> walls, pits;
    int own[3] = {0, 0, 0};
    for (const PlacedHouse& hs : out.houses) {
      const Box b = footprint(hs);
      if (b.x0 < 0 || b.y0 < 0 || b.x1 > p.w || b.y1 > p.h) fail("a house off the map");
      if (hs.ghost) {
        pits.push_back(b);
        if (hs.look >= 0 && hs.look <= 2) ++own[hs.look];
        continue;
      }
      for (const Box& s : streets)
        if (b.overlaps(s)) fail("a house on a street at " + std::to_string(b.x0) + "," + std::to_string(b.y0));
      for (const Box& w : walls)
        if (b.overlaps(w)) fail("overlapping houses at " + std::to_string(b.x0) + "," + std::to_string(b.y0));
      walls.push_back(b);
    }
    for (int k = 0; k < 3; ++k)
      if (own[k] == 0) fail("no pit of look " + std::to_string(k));
    for (const Box& pb : pits)
      for (const Box& w : walls)
        if (pb.overlaps(w)) fail("a pit under a wall");
    for (const PlacedGate& g : out.gates)
      if (std::min({g.x1, g.x2, g.y1, g.y2}) < 0 || std::max(g.x1, g.x2) > p.w ||
          std::max(g.y1, g.y2) > p.h)
        fail("a gate off the map");
    // The race start: both riders beside the middle of gate 1, on the side
    // they come from, facing along the track toward gate 2.
    const PlacedGate& g1 = out.gates[0];
    const PlacedGate& g2 = out.gates[1];
    int dx = g1.x1 - g1.x2, dy = g1.y1 - g1.y2;
    if (dx == 0) dx = 1;
    if (dy == 0) dy = 1;
    double a = std::nearbyint(std::atan(static_cast<double>(dy) / dx) * 180 / M_PI);
    if (dx >= 0) a += 180;
    const double head = (a - 90) * M_PI / 180;
    const double mx = std::abs(g1.x1 - g1.x2) / 2 + std::min(g1.x1, g1.x2);
    const double my = std::abs(g1.y1 - g1.y2) / 2 + std::min(g1.y1, g1.y2);
    const double tx = (g2.x1 + g2.x2) / 2.0 - mx, ty = (g2.y1 + g2.y2) / 2.0 - my;
    if (std::cos(head) * tx + std::sin(head) * ty < 0.7 * std::hypot(tx, ty))
      fail("the start does not face gate 2");
    for (double off : {60.0, 120.0}) {
      const double r = (a + off) * M_PI / 180;
      const int sx = static_cast<int>(mx + std::nearbyint(30 * std::cos(r)) - 30);
      const int sy = static_cast<int>(my + std::nearbyint(30 * std::sin(r)) - 30);
      const Box bike{sx, sy, sx + 56, sy + 56};
      for (const Box& w : walls)
        if (bike.overlaps(w)) fail("a rider starts in a wall");
    }
  }
};

}  // namespace

CityLevel buildCity(const CityPlan& plan) {
  Builder b(plan);
  b.addPlayerPits();
  b.addRace();
  for (int r = 0; r < b.rows(); ++r) {
    for (int c = 0; c < b.cols(); ++c) {
      const Box blk = b.cell(c, r);
      if (blk.w() <= 0 || blk.h() <= 0) continue;
      switch (b.kindOf(c, r)) {
        case Cell::Built: b.fillBuilt(blk); break;
        case Cell::Park: b.fillPark(blk); break;
        case Cell::Square: b.fillSquare(blk); break;
        case Cell::Yard: b.fillYard(blk); break;
      }
    }
  }
  b.check();
  return b.out;
}

std::string levelFileText(const CityLevel& lv) {
  std::string s;
  auto put = [&](int v) { s += std::to_string(v) + "\r\n"; };
  auto flag = [&](bool v) { s += v ? "TRUE\r\n" : "FALSE\r\n"; };
  put(static_cast<int>(lv.houses.size()));
  put(lv.w);
  put(lv.h);
  put(lv.lastperson);
  put(lv.katu);
  put(static_cast<int>(lv.gates.size()));
  for (int k = 0; k < 5; ++k) put(0);  // gate 0, never raced
  int id = 1;
  for (const PlacedGate& g : lv.gates) {
    put(g.x1);
    put(g.x2);
    put(g.y1);
    put(g.y2);
    put(id++);
  }
  std::vector<PlacedHouse> all = lv.houses;
  all.push_back({0, 0, 3, false, false, false, 0});  // the editor's working entry
  for (const PlacedHouse& h : all) {
    put(h.x);
    put(h.y);
    put(h.look);
    flag(h.shadow);
    flag(h.turned);
    flag(h.ghost);
    put(h.turn);
  }
  return s;
}

}  // namespace gen
