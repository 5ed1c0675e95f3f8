#include "levels_play.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <map>

#include "pictures_art.h"
#include "pictures_houses.h"

namespace gen {

namespace {

constexpr int kCell = 4;
constexpr double kPi = 3.14159265358979323846;
// Way costs of a step to a side and a diagonal step, per cell (5 per 4 px).
constexpr int kStep = 5, kDiag = 7;
constexpr int kInf = INT_MAX;

// The cells of a level and what they hold, and its wall layer pixel by
// pixel.
struct Grid {
  int w, h;    // cells
  int pw, ph;  // pixels
  std::vector<uint8_t> wall;
  std::vector<uint8_t> pixel;  // 1 where the wall layer is solid
  std::vector<float> clear;    // px from the cell's middle to the nearest wall
  std::vector<uint8_t> bike;   // a bike's centre may stand here
  int at(double x, double y) const {
    const int i = static_cast<int>(std::floor(x / kCell)), j = static_cast<int>(std::floor(y / kCell));
    if (i < 0 || j < 0 || i >= w || j >= h) return -1;
    return j * w + i;
  }
  PlayPt middle(int c) const { return {(c % w) * kCell + kCell / 2.0, (c / w) * kCell + kCell / 2.0}; }
};

// Squared distance, in cells, from each cell to the nearest cell marked in
// `src` (Felzenszwalb and Huttenlocher's two passes of lower envelopes).
std::vector<float> distances(const std::vector<uint8_t>& src, int w, int h) {
  const double big = 1e20;
  std::vector<double> d(src.size());
  for (size_t k = 0; k < src.size(); ++k) d[k] = src[k] ? 0 : big;
  const int most = std::max(w, h);
  std::vector<double> f(most), out(most), z(most + 1);
  std::vector<int> v(most);
  auto pass = [&](int n, auto get, auto put) {
    for (int q = 0; q < n; ++q) f[q] = get(q);
    int k = 0;
    v[0] = 0;
    z[0] = -big, z[1] = big;
    for (int q = 1; q < n; ++q) {
      double s = ((f[q] + double(q) * q) - (f[v[k]] + double(v[k]) * v[k])) / (2.0 * (q - v[k]));
      while (s <= z[k]) {
        --k;
        s = ((f[q] + double(q) * q) - (f[v[k]] + double(v[k]) * v[k])) / (2.0 * (q - v[k]));
      }
      ++k;
      v[k] = q;
      z[k] = s;
      z[k + 1] = big;
    }
    k = 0;
    for (int q = 0; q < n; ++q) {
      while (z[k + 1] < q) ++k;
      out[q] = double(q - v[k]) * (q - v[k]) + f[v[k]];
    }
    for (int q = 0; q < n; ++q) put(q, out[q]);
  };
  for (int x = 0; x < w; ++x)
    pass(h, [&](int y) { return d[y * w + x]; }, [&](int y, double v) { d[y * w + x] = v; });
  for (int y = 0; y < h; ++y)
    pass(w, [&](int x) { return d[y * w + x]; }, [&](int x, double v) { d[y * w + x] = v; });
  return std::vector<float>(d.begin(), d.end());
}

// The solid pixels of each house picture, drawn once.
const Image8& picture(int look) {
  static std::map<int, Image8> pics;
  auto it = pics.find(look);
  if (it == pics.end()) it = pics.emplace(look, drawHouse(look)).first;
  return it->second;
}

void markHouse(Grid& g, const PlacedHouse& hs, int mapw, int maph) {
  const Image8& pic = picture(hs.look);
  auto put = [&](int x, int y) {
    if (x >= 0 && y >= 0 && x < mapw && y < maph) g.pixel[static_cast<size_t>(y) * mapw + x] = 1;
  };
  if (!hs.turned) {
    for (int j = 0; j < pic.h; ++j)
      for (int i = 0; i < pic.w; ++i)
        if (!pic.isKey(i, j)) put(hs.x + i, hs.y + j);
    return;
  }
  // A turned picture stands at half size in the middle of its square, its
  // last two columns dropped when it is wider than high.
  const int s = std::max(pic.w, pic.h);
  const double cx = hs.x + s / 2.0, cy = hs.y + s / 2.0;
  const double a = hs.turn * kPi / 180, ca = std::cos(a), sa = std::sin(a);
  const int usable = std::min(pic.w, pic.h - 2);
  for (int y = hs.y; y < hs.y + s; ++y)
    for (int x = hs.x; x < hs.x + s; ++x) {
      const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
      const double px = dx * ca - dy * sa, py = dx * sa + dy * ca;
      const int u = static_cast<int>(std::floor(pic.w / 2.0 + 2 * px));
      const int v = static_cast<int>(std::floor(pic.h / 2.0 + 2 * py));
      if (u < 0 || v < 0 || u >= usable || v >= pic.h) continue;
      if (!pic.isKey(u, v)) put(x, y);
    }
}

Grid makeGrid(const CityLevel& lv) {
  Grid g;
  g.w = (lv.w + kCell - 1) / kCell;
  g.h = (lv.h + kCell - 1) / kCell;
  g.pw = lv.w;
  g.ph = lv.h;
  g.wall.assign(static_cast<size_t>(g.w) * g.h, 0);
  g.pixel.assign(static_cast<size_t>(lv.w) * lv.h, 0);
  for (const PlacedHouse& hs : lv.houses)
    if (!hs.ghost) markHouse(g, hs, lv.w, lv.h);
  for (int y = 0; y < lv.h; ++y)
    for (int x = 0; x < lv.w; ++x)
      if (g.pixel[static_cast<size_t>(y) * lv.w + x]) g.wall[(y / kCell) * g.w + x / kCell] = 1;
  // The map's edges are walls: measure on a grid one cell larger all round.
  const int pw = g.w + 2, ph = g.h + 2;
  std::vector<uint8_t> padded(static_cast<size_t>(pw) * ph, 1);
  for (int j = 0; j < g.h; ++j)
    for (int i = 0; i < g.w; ++i) padded[(j + 1) * pw + i + 1] = g.wall[j * g.w + i];
  const std::vector<float> d = distances(padded, pw, ph);
  g.clear.resize(g.wall.size());
  g.bike.resize(g.wall.size());
  for (int j = 0; j < g.h; ++j)
    for (int i = 0; i < g.w; ++i) {
      const float c = std::sqrt(d[(j + 1) * pw + i + 1]) * kCell - kCell / 2.0f;
      g.clear[j * g.w + i] = c;
      g.bike[j * g.w + i] = c >= kBikeRadius;
    }
  return g;
}

// The way from the nearest of `from` to every cell a bike's centre can go,
// in fifths of a cell; no diagonal step past a corner.
std::vector<int> ways(const Grid& g, const std::vector<int>& from, const std::vector<uint8_t>* blocked = nullptr) {
  std::vector<int> d(g.wall.size(), kInf);
  auto ok = [&](int c) { return g.bike[c] && !(blocked && (*blocked)[c]); };
  std::vector<std::vector<int>> bucket(kDiag + 1);
  size_t pending = 0;
  for (int c : from)
    if (c >= 0 && g.bike[c] && d[c] != 0) d[c] = 0, bucket[0].push_back(c), ++pending;
  for (int cur = 0; pending > 0; ++cur) {
    std::vector<int>& b = bucket[cur % (kDiag + 1)];
    for (size_t k = 0; k < b.size(); ++k) {
      const int c = b[k];
      if (d[c] != cur) continue;
      const int i = c % g.w, j = c / g.w;
      for (int dj = -1; dj <= 1; ++dj)
        for (int di = -1; di <= 1; ++di) {
          if (!di && !dj) continue;
          const int ni = i + di, nj = j + dj;
          if (ni < 0 || nj < 0 || ni >= g.w || nj >= g.h) continue;
          const int n = nj * g.w + ni;
          if (!ok(n)) continue;
          if (di && dj && (!ok(j * g.w + ni) || !ok(nj * g.w + i))) continue;
          const int nd = cur + (di && dj ? kDiag : kStep);
          if (nd < d[n]) {
            d[n] = nd;
            bucket[nd % (kDiag + 1)].push_back(n);
            ++pending;
          }
        }
    }
    pending -= b.size();
    b.clear();
  }
  return d;
}

std::vector<int> ways(const Grid& g, int from, const std::vector<uint8_t>* blocked = nullptr) {
  return ways(g, std::vector<int>{from}, blocked);
}

// The cells of the shortest way from the start of `d` to `to`, from `to` back.
std::vector<int> pathTo(const Grid& g, const std::vector<int>& d, int to) {
  std::vector<int> p;
  if (to < 0 || d[to] == kInf) return p;
  int c = to;
  p.push_back(c);
  while (d[c] > 0) {
    const int i = c % g.w, j = c / g.w;
    int best = -1;
    for (int dj = -1; dj <= 1 && best < 0; ++dj)
      for (int di = -1; di <= 1; ++di) {
        const int ni = i + di, nj = j + dj;
        if ((!di && !dj) || ni < 0 || nj < 0 || ni >= g.w || nj >= g.h) continue;
        const int n = nj * g.w + ni;
        if (d[n] != kInf && d[n] + (di && dj ? kDiag : kStep) == d[c]) {
          best = n;
          break;
        }
      }
    if (best < 0) break;
    c = best;
    p.push_back(c);
  }
  return p;
}

double px(int way) { return way * static_cast<double>(kCell) / kStep; }

// The nearest cell a bike's centre may stand in, within 40 px.
int standing(const Grid& g, double x, double y) {
  int best = -1;
  double bd = 1e18;
  for (double dy = -40; dy <= 40; dy += kCell)
    for (double dx = -40; dx <= 40; dx += kCell) {
      const int c = g.at(x + dx, y + dy);
      if (c >= 0 && g.bike[c] && dx * dx + dy * dy < bd) bd = dx * dx + dy * dy, best = c;
    }
  return best;
}

// The first wall on the line from a to b, or (-1, -1).
PlayPt firstWall(const Grid& g, PlayPt a, PlayPt b) {
  const double l = std::hypot(b.x - a.x, b.y - a.y);
  for (double s = 0; s <= l; s += 2) {
    const double x = a.x + (b.x - a.x) * s / std::max(l, 1.0), y = a.y + (b.y - a.y) * s / std::max(l, 1.0);
    const int c = g.at(x, y);
    if (c < 0 || g.wall[c]) return {x, y};
  }
  return {-1, -1};
}

// The cells a gate's line crosses.
std::vector<int> lineCells(const Grid& g, const PlacedGate& gt) {
  std::vector<int> out;
  const double l = std::max(1.0, std::hypot(gt.x2 - gt.x1, gt.y2 - gt.y1));
  for (double t = 0; t <= l; t += 2) {
    const int c = g.at(gt.x1 + (gt.x2 - gt.x1) * t / l, gt.y1 + (gt.y2 - gt.y1) * t / l);
    if (c >= 0) out.push_back(c);
  }
  return out;
}

// A rider's ride from (x, y), heading `deg`, down the field `d` to its
// line, as the computer rides: toward the farthest of the next 120 px of
// its way down the field that it sees in a straight line, turning no
// sharper than a bike's turning radius lets it (a rider facing a wall
// brakes and turns on the spot). Its length in px, or -1 when it finds no
// way; (x, y) and `deg` are left where it crossed.
double rideDown(const Grid& g, const std::vector<int>& d, double& x, double& y, double& deg) {
  constexpr double kStepPx = 2;
  constexpr int kLookCells = 30;
  const double most = kStepPx / kTurnRadius;  // radians a step
  double a = deg * kPi / 180, len = 0;
  auto downhill = [&](int c) {
    const int i = c % g.w, j = c / g.w;
    int best = c;
    for (int dj = -1; dj <= 1; ++dj)
      for (int di = -1; di <= 1; ++di) {
        const int ni = i + di, nj = j + dj;
        if (ni < 0 || nj < 0 || ni >= g.w || nj >= g.h) continue;
        const int n = nj * g.w + ni;
        if (d[n] < d[best]) best = n;
      }
    return best;
  };
  auto seen = [&](PlayPt p, PlayPt q) {
    const double l = std::hypot(q.x - p.x, q.y - p.y);
    for (double s = 0; s <= l; s += 2) {
      const int c = g.at(p.x + (q.x - p.x) * s / std::max(l, 1.0), p.y + (q.y - p.y) * s / std::max(l, 1.0));
      if (c < 0 || g.clear[c] < kBikeHalfWidth) return false;
    }
    return true;
  };
  for (int step = 0; step < 6000; ++step) {
    int here = g.at(x, y);
    if (here >= 0 && d[here] <= kDiag) {
      deg = a * 180 / kPi;
      return len;
    }
    if (here < 0 || d[here] == kInf) here = standing(g, x, y);
    if (here < 0 || d[here] == kInf) return -1;
    std::vector<int> way{here};
    while (static_cast<int>(way.size()) <= kLookCells && downhill(way.back()) != way.back())
      way.push_back(downhill(way.back()));
    PlayPt aim = g.middle(way.back());
    for (size_t k = way.size(); k-- > 1;)
      if (seen({x, y}, g.middle(way[k]))) {
        aim = g.middle(way[k]);
        break;
      }
    double e = std::atan2(aim.y - y, aim.x - x) - a;
    while (e > kPi) e -= 2 * kPi;
    while (e < -kPi) e += 2 * kPi;
    const double room = std::fabs(e) > kPi / 2 ? 4 * most : most;
    a += std::clamp(e, -room, room);
    x += std::cos(a) * kStepPx;
    y += std::sin(a) * kStepPx;
    len += kStepPx;
  }
  return -1;
}

// Distinct ways: each next one keeps 100 px off the middle 70 % of every
// way found before it.
std::vector<double> routes(const Grid& g, int from, int to, const std::vector<int>& d0) {
  std::vector<double> out;
  std::vector<int> path = pathTo(g, d0, to);
  if (path.empty()) return out;
  out.push_back(px(d0[to]));
  std::vector<uint8_t> used(g.wall.size(), 0);
  for (int round = 0; round < 3; ++round) {
    const size_t n = path.size();
    for (size_t k = n * 15 / 100; k < n * 85 / 100; ++k) used[path[k]] = 1;
    const std::vector<float> near = distances(used, g.w, g.h);
    std::vector<uint8_t> blocked(g.wall.size());
    const float r = 100.0f / kCell;
    for (size_t c = 0; c < blocked.size(); ++c) blocked[c] = near[c] <= r * r;
    const std::vector<int> d = ways(g, from, &blocked);
    if (d[to] == kInf) break;
    out.push_back(px(d[to]));
    path = pathTo(g, d, to);
  }
  return out;
}

// Frame 0 of a person's set as the game turns a picture: each source pixel
// but the last two columns put at half its distance from the corner,
// turned by the base angle the turning routine gives it (on the axes a
// fixed 1.5707963267948966 degrees), rounded half to even, the picture
// centred in the 15 x 15 frame; a later pixel overwrites an earlier one.
constexpr int kPersonSide = 15;

void halfTurn(int x, int y, int& ox, int& oy) {
  const double phi =
      x != 0 && y != 0 ? std::atan(static_cast<double>(x) / y) * 180.0 / kPi : 1.5707963267948966;
  const double rho = std::sqrt(static_cast<double>(x * x + y * y));
  const double th = phi * kPi / 180.0;
  ox = static_cast<int>(std::nearbyint(0.5 * rho * std::sin(th)));
  oy = static_cast<int>(std::nearbyint(0.5 * rho * std::cos(th)));
}

// One row bit per column of the frame: bit i set where column i is solid.
using PersonMask = std::array<uint16_t, kPersonSide>;

PersonMask personFrame(const Image8& pic) {
  int a, b, c, t;
  halfTurn(pic.w, 0, a, t);
  halfTurn(0, pic.h, t, b);
  halfTurn(pic.w, pic.h, c, t);
  const int cx = kPersonSide / 2 - static_cast<int>(std::nearbyint(c * 0.5));
  const int cy = kPersonSide / 2 - static_cast<int>(std::nearbyint((b - a) * 0.5));
  std::array<std::array<bool, kPersonSide>, kPersonSide> solid{};
  const int xend = std::min(pic.h - 2, pic.w - 1);
  for (int y = 0; y < pic.h; ++y)
    for (int x = 0; x < xend; ++x) {
      int tx, ty;
      halfTurn(x, y, tx, ty);
      tx += cx, ty += cy;
      if (tx >= 0 && ty >= 0 && tx < kPersonSide && ty < kPersonSide) solid[ty][tx] = !pic.isKey(x + 1, y);
    }
  PersonMask m{};
  for (int j = 0; j < kPersonSide; ++j)
    for (int i = 0; i < kPersonSide; ++i)
      if (solid[j][i]) m[j] |= static_cast<uint16_t>(1u << i);
  return m;
}

const std::vector<PersonMask>& civilianFrames() {
  static const std::vector<PersonMask> frames = [] {
    std::vector<PersonMask> v;
    for (int look = 0; look < 6; ++look) v.push_back(personFrame(makePerson(look)));
    return v;
  }();
  return frames;
}

// Each spot (the frame's top-left corner, anywhere on the map) where some
// civilian's frame touches no solid pixel of the wall layer; the frame may
// reach off the map, where nothing is solid.
template <typename Each>
void personSpots(const Grid& g, Each each) {
  const std::vector<PersonMask>& frames = civilianFrames();
  const int W = g.pw, H = g.ph;
  // Each row's solid pixels as bits, padded by a frame's width.
  const int words = (W + kPersonSide + 63) / 64 + 1;
  std::vector<uint64_t> bits(static_cast<size_t>(H) * words, 0);
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x)
      if (g.pixel[static_cast<size_t>(y) * W + x])
        bits[static_cast<size_t>(y) * words + x / 64] |= 1ull << (x % 64);
  auto run = [&](int y, int x) -> uint32_t {
    const uint64_t* row = &bits[static_cast<size_t>(y) * words];
    const int k = x / 64, o = x % 64;
    uint64_t v = row[k] >> o;
    if (o) v |= row[k + 1] << (64 - o);
    return static_cast<uint32_t>(v & 0x7fff);
  };
  // Solid pixels in the frame's square: none means the spot is free.
  std::vector<int> sum(static_cast<size_t>(W + 1) * (H + 1), 0);
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x)
      sum[static_cast<size_t>(y + 1) * (W + 1) + x + 1] =
          g.pixel[static_cast<size_t>(y) * W + x] + sum[static_cast<size_t>(y) * (W + 1) + x + 1] +
          sum[static_cast<size_t>(y + 1) * (W + 1) + x] - sum[static_cast<size_t>(y) * (W + 1) + x];
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      const int x1 = std::min(W, x + kPersonSide), y1 = std::min(H, y + kPersonSide);
      const auto S = [&](int px, int py) { return sum[static_cast<size_t>(py) * (W + 1) + px]; };
      bool free = S(x1, y1) - S(x, y1) - S(x1, y) + S(x, y) == 0;
      for (size_t f = 0; f < frames.size() && !free; ++f) {
        bool touch = false;
        for (int j = 0; j < kPersonSide && y + j < H && !touch; ++j)
          touch = (run(y + j, x) & frames[f][j]) != 0;
        free = !touch;
      }
      if (free) each(x, y);
    }
}

// Gaps a bike rides into but cannot turn in: open cells where a bike's
// centre may be riding along a wall (as near it as half the bike's width)
// and not where it turns (a bike's radius), reached so from the ways out,
// that lie between two facing walls nearer each other than the bike's body
// and its turning margin, with no spot across where a bike turns. A cell
// in a corner of two walls is no gap: the walls there are further apart,
// across it, than twice its room.
std::vector<uint8_t> narrowSpots(const Grid& g, const std::vector<uint8_t>& reached) {
  const size_t n = g.wall.size();
  std::vector<uint8_t> alongside(n, 0);
  std::vector<int> todo;
  for (size_t c = 0; c < n; ++c)
    if (reached[c]) alongside[c] = 1, todo.push_back(static_cast<int>(c));
  for (size_t k = 0; k < todo.size(); ++k) {
    const int c = todo[k], i = c % g.w, j = c / g.w;
    for (const auto& [di, dj] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}}) {
      const int ni = i + di, nj = j + dj;
      if (ni < 0 || nj < 0 || ni >= g.w || nj >= g.h) continue;
      const int m = nj * g.w + ni;
      if (!alongside[m] && g.clear[m] >= kBikeHalfWidth) alongside[m] = 1, todo.push_back(m);
    }
  }
  std::vector<uint8_t> out(n, 0);
  const int reach = kNarrowGap / kCell;
  for (int j = 0; j < g.h; ++j)
    for (int i = 0; i < g.w; ++i) {
      const int c = j * g.w + i;
      if (!alongside[c] || reached[c] || g.clear[c] >= kBikeRadius) continue;
      // The map's own corners are none.
      if ((i < reach || i >= g.w - reach) && (j < reach || j >= g.h - reach)) continue;
      for (const auto& [di, dj] : {std::pair{1, 0}, std::pair{0, 1}, std::pair{1, 1}, std::pair{1, -1}}) {
        // Walk both ways to the walls; the map's edge is one.
        int span[2] = {0, 0};
        bool shut[2] = {false, false}, turns = false;
        for (int s = 0; s < 2; ++s) {
          const int sx = s ? -di : di, sy = s ? -dj : dj;
          for (int k = 1; k <= reach; ++k) {
            const int ni = i + sx * k, nj = j + sy * k;
            if (ni < 0 || nj < 0 || ni >= g.w || nj >= g.h || g.wall[nj * g.w + ni]) {
              shut[s] = true;
              span[s] = k;
              break;
            }
            if (reached[nj * g.w + ni]) turns = true;
          }
        }
        const double step = di && dj ? 1.41421356 * kCell : kCell;
        const double across = (span[0] + span[1] - 1) * step;
        if (shut[0] && shut[1] && !turns && across < kNarrowGap && across < 2.2 * (g.clear[c] + kCell)) {
          out[c] = 1;
          break;
        }
      }
    }
  return out;
}

// Each part of the marked cells (joined side to side), with the cell of it
// nearest its middle, so that the spot named lies in it.
template <typename Each>
void parts(const Grid& g, const std::vector<uint8_t>& marked, Each each) {
  std::vector<uint8_t> seen(marked.size(), 0);
  for (size_t c = 0; c < marked.size(); ++c) {
    if (!marked[c] || seen[c]) continue;
    std::vector<int> part{static_cast<int>(c)};
    seen[c] = 1;
    double sx = 0, sy = 0;
    for (size_t k = 0; k < part.size(); ++k) {
      const int p = part[k], i = p % g.w, j = p / g.w;
      sx += g.middle(p).x, sy += g.middle(p).y;
      for (const auto& [di, dj] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}}) {
        const int ni = i + di, nj = j + dj;
        if (ni < 0 || nj < 0 || ni >= g.w || nj >= g.h) continue;
        const int n = nj * g.w + ni;
        if (marked[n] && !seen[n]) seen[n] = 1, part.push_back(n);
      }
    }
    const double mx = sx / part.size(), my = sy / part.size();
    int best = part[0];
    double bd = 1e18;
    for (int p : part) {
      const PlayPt q = g.middle(p);
      const double dd = (q.x - mx) * (q.x - mx) + (q.y - my) * (q.y - my);
      if (dd < bd) bd = dd, best = p;
    }
    each(part, g.middle(best));
  }
}

double gridness(const Grid& g, const std::vector<int>& reach) {
  int along = 0, all = 0;
  for (int j = 5; j < g.h; j += 10)
    for (int i = 5; i < g.w; i += 10) {
      const int c = j * g.w + i;
      if (reach[c] == kInf) continue;
      const PlayPt m = g.middle(c);
      int bestDir = 0;
      double best = -1;
      for (int k = 0; k < 16; ++k) {
        const double a = k * kPi / 8, ux = std::cos(a), uy = std::sin(a);
        double s = 0;
        for (; s < 3000; s += kCell) {
          const int n = g.at(m.x + ux * s, m.y + uy * s);
          if (n < 0 || !g.bike[n]) break;
        }
        if (s > best) best = s, bestDir = k;
      }
      ++all;
      if (bestDir % 4 == 0) ++along;
    }
  return all ? static_cast<double>(along) / all : 0;
}

// Each rider's ride from its seat through the gates in turn to the one
// after the first real turn (30 degrees or more at a gate's middle), as a
// bike turns: into that turn one seat may have the better line, which the
// way to gate 2 does not show.
void seatRides(const Grid& g, const CityLevel& lv, int mx, int my, double a, PlayFigures& f) {
  const size_t n = lv.gates.size();
  auto mid = [&](size_t k) {
    const PlacedGate& gt = lv.gates[k % n];
    return PlayPt{(gt.x1 + gt.x2) / 2.0, (gt.y1 + gt.y2) / 2.0};
  };
  size_t last = 0;
  for (size_t k = 1; k < n && !last; ++k) {
    const PlayPt p = mid(k - 1), c = mid(k), q = mid(k + 1);
    double t = std::atan2(q.y - c.y, q.x - c.x) - std::atan2(c.y - p.y, c.x - p.x);
    while (t > kPi) t -= 2 * kPi;
    while (t < -kPi) t += 2 * kPi;
    if (std::fabs(t) * 180 / kPi >= 30) last = k + 1;
  }
  if (!last) return;
  f.rideGate = static_cast<int>(last % n) + 1;
  std::vector<std::vector<int>> fields;
  for (size_t k = 1; k <= last; ++k) fields.push_back(ways(g, lineCells(g, lv.gates[k % n])));
  for (int p = 0; p < 2; ++p) {
    const double r = (a + (p == 0 ? 60 : 120)) * kPi / 180;
    double x = mx + std::nearbyint(30 * std::cos(r)) - 2, y = my + std::nearbyint(30 * std::sin(r)) - 2;
    double deg = a - 90, len = 0;
    for (const std::vector<int>& d : fields) {
      const double part = rideDown(g, d, x, y, deg);
      if (part < 0) {
        len = -1;
        break;
      }
      len += part;
    }
    f.seatRide[p] = len;
  }
}

}  // namespace

std::vector<float> squaredDistances(const std::vector<uint8_t>& src, int w, int h) {
  return distances(src, w, h);
}

PlayFigures measurePlay(const CityLevel& lv, const std::vector<bool>& ground, std::vector<uint8_t>* pockets,
                        std::vector<uint8_t>* far, std::vector<uint8_t>* spots, bool persons) {
  PlayFigures f;
  const Grid g = makeGrid(lv);
  PlayPt pit[2] = {{-1, -1}, {-1, -1}};
  for (const PlacedHouse& hs : lv.houses)
    if (hs.ghost && (hs.look == 1 || hs.look == 2) && pit[hs.look - 1].x < 0)
      pit[hs.look - 1] = {hs.x + 35.0, hs.y + 35.0};
  const int c0 = standing(g, pit[0].x, pit[0].y), c1 = standing(g, pit[1].x, pit[1].y);
  const std::vector<int> d0 = ways(g, c0), d1 = ways(g, c1);
  f.straight = std::hypot(pit[1].x - pit[0].x, pit[1].y - pit[0].y);
  f.way = c1 >= 0 && d0[c1] != kInf ? px(d0[c1]) : -1;
  f.sightBlock = firstWall(g, pit[0], pit[1]);
  f.inSight = f.sightBlock.x < 0;
  if (f.way > 0) f.routes = routes(g, c0, c1, d0);
  // The ground each pit reaches first.
  double n0 = 0, n1 = 0;
  int offWay = kInf;
  // More than 40 px off it: a verge beside a kerb is no way out.
  std::vector<float> offGround;
  if (!ground.empty()) {
    std::vector<uint8_t> laid(ground.size());
    for (size_t c = 0; c < ground.size(); ++c) laid[c] = ground[c];
    offGround = distances(laid, g.w, g.h);
  }
  std::vector<uint8_t> reached(g.wall.size(), 0), off(g.wall.size(), 0);
  for (size_t c = 0; c < d0.size(); ++c) {
    if (d0[c] == kInf && d1[c] == kInf) continue;
    reached[c] = 1;
    // The nearest spot off the laid-out ground shows where the way out is.
    if (!ground.empty() && offGround[c] > 10 * 10) {
      off[c] = 1;
      if (std::min(d0[c], d1[c]) < offWay) offWay = std::min(d0[c], d1[c]), f.offGround = g.middle(static_cast<int>(c));
    }
    if (d0[c] < d1[c]) n0 += 1;
    else if (d1[c] < d0[c]) n1 += 1;
    else n0 += 0.5, n1 += 0.5;
  }
  parts(g, off, [&](const std::vector<int>&, PlayPt mid) { f.offGroundAll.push_back(mid); });
  if (n0 + n1 > 0) f.nearer0 = n0 / (n0 + n1), f.nearer1 = n1 / (n0 + n1);
  // Pockets: room for a person out of every bike's reach.
  const std::vector<float> fromBike = distances(reached, g.w, g.h);
  const float body = (kBikeRadius + kCell) / static_cast<float>(kCell);
  std::vector<uint8_t> pocket(g.wall.size(), 0);
  int personRoom = 0;
  for (size_t c = 0; c < pocket.size(); ++c) {
    if (g.clear[c] < 8) continue;
    ++personRoom;
    if (fromBike[c] > body * body) pocket[c] = 1, ++f.pocketCells;
  }
  if (pockets) *pockets = pocket;
  if (spots) spots->assign(pocket.size(), 0);
  // Pedestrians' spots, pixel by pixel: the middle of the frame within a
  // bike's body of where a bike's centre goes.
  if (persons) {
    std::vector<int> outIn(pocket.size(), 0);
    personSpots(g, [&](int x, int y) {
      // A frame wholly off the map is no pedestrian a level can keep out.
      if (x + kPersonSide > g.pw || y + kPersonSide > g.ph) {
        bool shown = false;
        for (const PersonMask& m : civilianFrames())
          for (int j = 0; j < kPersonSide && y + j < g.ph && !shown; ++j)
            shown = (m[j] & ((1u << std::min(kPersonSide, g.pw - x)) - 1)) != 0;
        if (!shown) return;
      }
      ++f.personSpots;
      const int c =
          g.at(std::min(x + kPersonSide / 2.0, g.pw - 1.0), std::min(y + kPersonSide / 2.0, g.ph - 1.0));
      if (fromBike[c] <= body * body) return;
      ++f.personOut;
      ++outIn[c];
    });
    // Named by the middle of the stretch of such cells that holds most of
    // them: frames at the map's edge all count in its last cells, so the
    // single fullest cell is mostly a corner of the map.
    std::vector<uint8_t> outCells(outIn.size(), 0);
    for (size_t c = 0; c < outIn.size(); ++c) outCells[c] = outIn[c] > 0;
    if (spots) *spots = outCells;
    long most = 0;
    parts(g, outCells, [&](const std::vector<int>& part, PlayPt mid) {
      long n = 0;
      for (int c : part) n += outIn[c];
      if (n > most) most = n, f.personAt = mid;
    });
  }
  if (far) {
    far->assign(pocket.size(), 0);
    // A wall d cells from a cell leaves it d * kCell - kCell / 2 px clear.
    const float keep = (kBikeRadius + kCell / 2.0f) / kCell;
    // And 4 where a wall leaves every bike's centre half that room.
    const float half = kBikeRadius / 2.0f / kCell;
    for (size_t c = 0; c < pocket.size(); ++c)
      (*far)[c] = (fromBike[c] > keep * keep ? 1 : 0) | (fromBike[c] > half * half ? 4 : 0);
  }
  // Gaps a bike rides into and cannot turn in, each named by its middle.
  if (persons) {
    const std::vector<uint8_t> narrow = narrowSpots(g, reached);
    int largest = 0;
    parts(g, narrow, [&](const std::vector<int>& part, PlayPt mid) {
      f.narrowCells += static_cast<int>(part.size());
      f.narrowAll.push_back(mid);
      if (static_cast<int>(part.size()) > largest) largest = static_cast<int>(part.size()), f.narrowAt = mid;
    });
    if (spots)
      for (size_t c = 0; c < narrow.size(); ++c) (*spots)[c] |= narrow[c] ? 2 : 0;
  }
  f.pocketShare = personRoom ? static_cast<double>(f.pocketCells) / personRoom : 0;
  parts(g, pocket, [&](const std::vector<int>& part, PlayPt mid) {
    if (static_cast<int>(part.size()) > f.pocketArea) f.pocketArea = static_cast<int>(part.size()), f.pocketAt = mid;
  });
  f.gridness = gridness(g, d0);
  // The race's seats, as the game puts the riders beside the middle of
  // gate 1, and the way from each to gate 2's line.
  if (lv.gates.size() >= 2) {
    const PlacedGate& g1 = lv.gates[0];
    double dx = g1.x1 - g1.x2, dy = g1.y1 - g1.y2;
    if (dx == 0) dx = 1;
    if (dy == 0) dy = 1;
    double a = std::nearbyint(std::atan(dy / dx) * 180 / kPi);
    if (dx >= 0) a += 180;
    const int mx = std::abs(g1.x1 - g1.x2) / 2 + std::min(g1.x1, g1.x2);
    const int my = std::abs(g1.y1 - g1.y2) / 2 + std::min(g1.y1, g1.y2);
    const PlacedGate& g2 = lv.gates[1];
    const double gl = std::hypot(g2.x2 - g2.x1, g2.y2 - g2.y1);
    for (int p = 0; p < 2; ++p) {
      const double r = (a + (p == 0 ? 60 : 120)) * kPi / 180;
      // The bike's top-left corner 30 px back from the offset, its centre 28 px
      // in.
      const double sx = mx + std::nearbyint(30 * std::cos(r)) - 2,
                   sy = my + std::nearbyint(30 * std::sin(r)) - 2;
      const int from = g.at(sx, sy);
      if (from < 0 || !g.bike[from]) continue;
      const std::vector<int> d = ways(g, from);
      int best = kInf;
      for (double t = 0; t <= gl; t += 2) {
        const int c = g.at(g2.x1 + (g2.x2 - g2.x1) * t / std::max(gl, 1.0),
                           g2.y1 + (g2.y2 - g2.y1) * t / std::max(gl, 1.0));
        if (c >= 0) best = std::min(best, d[c]);
      }
      if (best != kInf) f.seatWay[p] = px(best);
    }
    seatRides(g, lv, mx, my, a, f);
    // The seats' middle, and the way across toward each seat.
    double sx[2], sy[2];
    for (int p = 0; p < 2; ++p) {
      const double r = (a + (p == 0 ? 60 : 120)) * kPi / 180;
      sx[p] = mx + std::nearbyint(30 * std::cos(r)) - 2, sy[p] = my + std::nearbyint(30 * std::sin(r)) - 2;
    }
    const double cx = (sx[0] + sx[1]) / 2, cy = (sy[0] + sy[1]) / 2;
    for (int p = 0; p < 2; ++p) {
      const double ux = (sx[p] - cx) / 15, uy = (sy[p] - cy) / 15;
      double s = 0;
      for (; s < 400; s += 1) {
        const int c = g.at(cx + ux * s, cy + uy * s);
        if (c < 0) break;
        const int px = static_cast<int>(cx + ux * s), py = static_cast<int>(cy + uy * s);
        if (g.pixel[static_cast<size_t>(py) * g.pw + px]) break;
      }
      f.seatRoom[p] = s;
    }
  }
  // The race line's two edges, gate end to gate end.
  const size_t n = lv.gates.size();
  for (size_t k = 0; k < n && f.edgeBlock.x < 0; ++k) {
    const PlacedGate& a = lv.gates[k];
    const PlacedGate& b = lv.gates[(k + 1) % n];
    for (const auto& [p, q] : {std::pair{PlayPt{double(a.x1), double(a.y1)}, PlayPt{double(b.x1), double(b.y1)}},
                               std::pair{PlayPt{double(a.x2), double(a.y2)}, PlayPt{double(b.x2), double(b.y2)}}}) {
      const PlayPt w = firstWall(g, p, q);
      if (w.x >= 0) {
        f.edgeBlock = w;
        f.edgeGate = static_cast<int>(k) + 1;
        break;
      }
    }
  }
  return f;
}

}  // namespace gen

namespace gen {

std::string playPicture(const CityLevel& lv) {
  std::vector<uint8_t> pocket, spots;
  const PlayFigures f = measurePlay(lv, {}, &pocket, nullptr, &spots);
  const Grid g = makeGrid(lv);
  PlayPt pit[2] = {{-1, -1}, {-1, -1}};
  for (const PlacedHouse& hs : lv.houses)
    if (hs.ghost && (hs.look == 1 || hs.look == 2) && pit[hs.look - 1].x < 0)
      pit[hs.look - 1] = {hs.x + 35.0, hs.y + 35.0};
  const std::vector<int> d0 = ways(g, standing(g, pit[0].x, pit[0].y));
  const std::vector<int> d1 = ways(g, standing(g, pit[1].x, pit[1].y));
  std::vector<uint8_t> reached(g.wall.size(), 0);
  for (size_t c = 0; c < reached.size(); ++c) reached[c] = d0[c] != kInf || d1[c] != kInf;
  const std::vector<float> fromBike = distances(reached, g.w, g.h);
  const std::vector<uint8_t> narrow = narrowSpots(g, reached);
  const float body = (kBikeRadius + kCell) / static_cast<float>(kCell);
  std::string out = "P6\n" + std::to_string(g.pw) + " " + std::to_string(g.ph) + "\n255\n";
  out.reserve(out.size() + static_cast<size_t>(g.pw) * g.ph * 3);
  for (int y = 0; y < g.ph; ++y)
    for (int x = 0; x < g.pw; ++x) {
      const int c = (y / kCell) * g.w + x / kCell;
      uint8_t r = 255, gr = 255, b = 255;
      if (g.pixel[static_cast<size_t>(y) * g.pw + x]) r = gr = b = 40;
      else if (pocket[c]) r = 230, gr = 20, b = 20;
      else if (spots[c] & 1) r = 220, gr = 0, b = 220;
      else if (narrow[c]) r = 20, gr = 60, b = 240;
      else if (reached[c]) r = 150, gr = 220, b = 150;
      else if (fromBike[c] <= body * body) r = 215, gr = 240, b = 215;
      out.push_back(static_cast<char>(r));
      out.push_back(static_cast<char>(gr));
      out.push_back(static_cast<char>(b));
    }
  (void)f;
  return out;
}

}  // namespace gen
