/*
 * Paints a map's ground as an 8-bit picture, working from a plan of streets, boxes, discs and
 * edges. A first pass gives each pixel a kind of ground, later shapes overlaying or sparing
 * earlier ones. Distances to the border between open and closed ground then place kerbs and
 * pavements, and a second pass turns kind, distance and style into a material and shade. Marks
 * come last, since they read the finished kinds and paint over the materials. The grain comes from
 * a hash of the position, so the same plan gives the same picture.
 */
#include "levels_ground.h"

#include <algorithm>
#include <cmath>

#include "bmp.h"
#include "levels_play.h"

namespace gen {

namespace {

// Materials, four shades each: the palette entry is material * 4 + shade.
enum Mat : uint8_t {
  kAsphalt, kKerb, kPavement, kJoint, kGrass, kPaving, kGrout, kGravel,
  kWhite, kYellow, kRed, kConcrete, kDirt, kCobble, kBlack, kDarkGrass, kMats
};
// One row per material, in the order of Mat: a material added there needs its row at the same
// place here.
const uint8_t kColours[kMats][3] = {
    {66, 68, 76},    {138, 138, 142}, {104, 102, 102}, {80, 78, 80},  {54, 86, 46},
    {122, 94, 80},   {86, 66, 58},    {150, 134, 100}, {214, 214, 206}, {212, 178, 58},
    {176, 44, 38},   {108, 110, 106}, {98, 86, 66},    {90, 86, 86},  {34, 32, 36},
    {40, 68, 38}};
const float kShade[4] = {0.9f, 0.96f, 1.02f, 1.08f};

// Material on the outside, shade on the inside: this nesting is what makes material * 4 + shade
// the right entry. 16 materials give 64 entries of three bytes.
std::vector<uint8_t> palette() {
  std::vector<uint8_t> p;
  for (const auto& c : kColours)
    for (float s : kShade)
      for (int k = 0; k < 3; ++k) p.push_back(static_cast<uint8_t>(std::min(255.0f, c[k] * s)));
  return p;
}

uint32_t hash(int x, int y, uint32_t seed) {
  // The casts come before the products so that they wrap as unsigned numbers, where int would
  // overflow.
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return h ^ (h >> 16);
}

// Fine grain and slow patches together: a shade 0 .. 3.
int shade(int x, int y, uint32_t seed) {
  // Coarse is 0 .. 2 over patches of 37 px, fine 0 .. 3 per pixel. Their rounded-up half runs from
  // (0 + 0 + 1) / 2 = 0 to (2 + 3 + 1) / 2 = 3.
  const int coarse = static_cast<int>(hash(x / 37, y / 37, seed) % 3);
  const int fine = static_cast<int>(hash(x, y, seed + 1) % 4);
  return std::min(3, (coarse + fine + 1) / 2);
}

// Distance to the segment, not to its endless line: t is held to 0 .. 1, so streets filled by it
// get round ends. A segment of no length counts as a point.
double segDist(double px, double py, const GroundPlan::Seg& s) {
  const double ex = s.bx - s.ax, ey = s.by - s.ay, l2 = ex * ex + ey * ey;
  const double t = l2 == 0 ? 0 : std::clamp(((px - s.ax) * ex + (py - s.ay) * ey) / l2, 0.0, 1.0);
  return std::hypot(px - (s.ax + ex * t), py - (s.ay + ey * t));
}

enum Kind : uint8_t { kNone, kRoad, kSquare, kRunoff };

// Filled by position in paintGround, so the order of the fields matters. Both pictures hold w * h
// pixels, row by row.
struct Painter {
  int w, h;
  GroundStyle style;
  std::vector<uint8_t> kind, out;
  std::vector<GroundPlan::Seg> lanes;  // the middle lines of streets, for marks

  // Does not check its range: callers clip x and y first, and s must be 0 .. 3 or it runs into the
  // next material.
  void put(int x, int y, Mat m, int s) { out[static_cast<size_t>(y) * w + x] = static_cast<uint8_t>(m * 4 + s); }

  // The box merely bounds the search; the test at each pixel's centre decides. Without over,
  // ground that already has a kind keeps it.
  template <typename Inside>
  void fill(double x0, double y0, double x1, double y1, Kind k, bool over, Inside in) {
    const int i0 = std::max(0, static_cast<int>(x0)), i1 = std::min(w - 1, static_cast<int>(x1) + 1);
    const int j0 = std::max(0, static_cast<int>(y0)), j1 = std::min(h - 1, static_cast<int>(y1) + 1);
    for (int y = j0; y <= j1; ++y)
      for (int x = i0; x <= i1; ++x) {
        uint8_t& c = kind[static_cast<size_t>(y) * w + x];
        if ((over || c == kNone) && in(x + 0.5, y + 0.5)) c = k;
      }
  }

  // A street's marks: dashes down its middle, a crossing near each end.
  void marks(const GroundPlan::Seg& s, const std::vector<GroundPlan::Seg>& all) {
    const double len = std::hypot(s.bx - s.ax, s.by - s.ay);
    // Also keeps the divisions by len below away from zero.
    if (len < 1 || s.width < 110) return;
    const double ux = (s.bx - s.ax) / len, uy = (s.by - s.ay) / len;
    auto across = [&](double px, double py) {
      // True where another street crosses, so that marks stop at junctions. A street within about
      // 20 degrees of this one (cosine 0.94) does not count, or the next leg of a gentle bend
      // would break the dashes. The street itself is known by its address, so s must be an element
      // of all.
      for (const GroundPlan::Seg& o : all) {
        if (&o == &s) continue;
        const double ol = std::hypot(o.bx - o.ax, o.by - o.ay);
        if (ol < 1) continue;
        const double dot = std::fabs(((o.bx - o.ax) * ux + (o.by - o.ay) * uy) / ol);
        if (dot < 0.94 && segDist(px, py, o) < o.width / 2.0 + 6) return true;
      }
      return false;
    };
    auto paint = [&](double px, double py, Mat m) {
      const int x = static_cast<int>(px), y = static_cast<int>(py);
      // Marks stay on road: where a square was laid over a street, they stop at its border.
      if (x < 0 || y < 0 || x >= w || y >= h || kind[static_cast<size_t>(y) * w + x] != kRoad) return;
      if (across(px, py)) return;
      put(x, y, m, static_cast<int>(hash(x, y, 9) % 2) + 1);
    };
    const Mat lane = s.width >= 180 ? kYellow : kWhite;
    for (double t = 0; t < len; t += 1)
      if (std::fmod(t, 60) < 30)
        for (double o = -2; o <= 2; o += 1) paint(s.ax + ux * t - uy * o, s.ay + uy * t + ux * o, lane);
    // Crossings: bars across the street, a little in from each end.
    const double half = s.width / 2.0 - 10;
    // Only where the end meets another street part-way along it, not where
    // one leg of a winding road runs on into the next.
    auto junction = [&](double ex, double ey) {
      for (const GroundPlan::Seg& o : all) {
        if (&o == &s) continue;
        const double r = o.width / 2.0 + 4;
        if (segDist(ex, ey, o) > r) continue;
        // More than the other street's width from both its ends. With a street 200 wide from (0,0)
        // to (1000,0), an end at (500,100) is a junction, one at (100,0) is not.
        if (std::hypot(ex - o.ax, ey - o.ay) > o.width && std::hypot(ex - o.bx, ey - o.by) > o.width)
          return true;
      }
      return false;
    };
    const bool ends[2] = {junction(s.ax, s.ay), junction(s.bx, s.by)};
    for (int e = 0; e < 2; ++e) {
      // The crossing is 24 px long and starts 20 px beyond half the width. A street 200 wide and
      // 1000 long has them at 120 .. 144 and 856 .. 880; one too short for that gets none.
      const double at = e == 0 ? s.width / 2.0 + 20 : len - s.width / 2.0 - 44;
      if (!ends[e] || at < 0 || at + 24 > len) continue;
      for (double o = -half; o <= half; o += 1) {
        // Bars 7 px wide with gaps of 7; adding half keeps the remainder from going negative.
        if (std::fmod(o + half, 14) >= 7) continue;
        for (double t = at; t < at + 24; t += 1) paint(s.ax + ux * t - uy * o, s.ay + uy * t + ux * o, kWhite);
      }
    }
  }
};

}  // namespace

std::vector<uint8_t> paintGround(int w, int h, const GroundPlan& plan, GroundStyle style) {
  Painter p{w, h, style, std::vector<uint8_t>(static_cast<size_t>(w) * h, kNone),
            std::vector<uint8_t>(static_cast<size_t>(w) * h, 0), {}};
  // 1. Where the open ground lies and what kind it is.
  std::vector<GroundPlan::Seg> lanes = plan.streets;
  for (const GroundPlan::Seg& s : plan.streets) {
    const double r = s.width / 2.0;
    p.fill(std::min(s.ax, s.bx) - r, std::min(s.ay, s.by) - r, std::max(s.ax, s.bx) + r,
           std::max(s.ay, s.by) + r, kRoad, true, [&](double x, double y) { return segDist(x, y, s) <= r; });
  }
  for (const GroundPlan::Box& b : plan.boxes) {
    const int bw = b.x1 - b.x0, bh = b.y1 - b.y0;
    // A square is compact and large: 250 x 240 just passes with 60000, while 300 x 190 has too
    // little area and 600 x 240 is too long.
    const bool square = std::max(bw, bh) < 2.5 * std::min(bw, bh) && std::min(bw, bh) >= 190 &&
                        bw * bh >= 60000;
    p.fill(b.x0, b.y0, b.x1 - 1, b.y1 - 1, square ? kSquare : kRoad, true,
           [&](double x, double y) { return x >= b.x0 && x < b.x1 && y >= b.y0 && y < b.y1; });
    if (square) continue;
    // A long box is a street: marks down its long middle.
    if (bw >= bh)
      lanes.push_back({double(b.x0), (b.y0 + b.y1) / 2.0, double(b.x1), (b.y0 + b.y1) / 2.0, bh});
    else
      lanes.push_back({(b.x0 + b.x1) / 2.0, double(b.y0), (b.x0 + b.x1) / 2.0, double(b.y1), bw});
  }
  // Discs come after streets and boxes and do not overlay them, so run-off gravel never replaces a
  // road.
  for (const GroundPlan::Disc& d : plan.discs)
    p.fill(d.x - d.r, d.y - d.r, d.x + d.r, d.y + d.r, style == GroundStyle::Circuit ? kRunoff : kRoad,
           false, [&](double x, double y) { return std::hypot(x - d.x, y - d.y) <= d.r; });
  // 2. How far each spot lies from the kerb, on either side of it.
  std::vector<uint8_t> open(p.kind.size()), shut(p.kind.size());
  // The two masks are complements: toShut grows inward from the border of the open ground, toOpen
  // outward from it.
  for (size_t k = 0; k < p.kind.size(); ++k) open[k] = p.kind[k] != kNone, shut[k] = !open[k];
  const std::vector<float> toOpen = squaredDistances(open, w, h);
  const std::vector<float> toShut = squaredDistances(shut, w, h);
  // 3. The materials.
  const bool green = style == GroundStyle::Suburb || style == GroundStyle::Circuit;
  // Town and City both end at cobbles.
  const Mat yard = style == GroundStyle::Suburb || style == GroundStyle::Circuit ? kGrass
                   : style == GroundStyle::Harbour                               ? kConcrete
                   : style == GroundStyle::Works                                 ? kDirt
                   : style == GroundStyle::Centre                                ? kPaving
                                                                                 : kCobble;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const size_t k = static_cast<size_t>(y) * w + x;
      const int s = shade(x, y, 7);
      switch (p.kind[k]) {
        case kRoad:
        case kRunoff:
          // Distances are squared, so 25 is a kerb 5 px wide. Run-off counts as open, so a road
          // gets no kerb where it merely borders gravel.
          if (toShut[k] <= 25 && p.kind[k] == kRoad) {
            // The kerb; a circuit's in red and white blocks.
            if (style == GroundStyle::Circuit)
              p.put(x, y, ((x + y) / 28) % 2 ? kRed : kWhite, 2);
            else
              p.put(x, y, kKerb, s);
          } else {
            p.put(x, y, p.kind[k] == kRunoff ? kGravel : kAsphalt, s);
          }
          break;
        case kSquare: {
          // Slabs of 32 px with 2 px of grout, every other column shifted by half a slab: column 0
          // has its grout at y = 0, column 1 at y = 16.
          const bool grout = x % 32 < 2 || (y + (x / 32 % 2) * 16) % 32 < 2;
          p.put(x, y, grout ? kGrout : kPaving, s);
          break;
        }
        default:
          if (toOpen[k] <= 18 * 18 && !green) {
            // The pavement, in slabs.
            const bool joint = x % 24 == 0 || y % 24 == 0;
            p.put(x, y, joint ? kJoint : kPavement, s);
          } else if (yard == kGrass) {
            // Patches of 9 x 9 px, about one in five dark.
            p.put(x, y, hash(x / 9, y / 9, 3) % 5 == 0 ? kDarkGrass : kGrass, s);
          } else if (yard == kPaving || yard == kCobble) {
            const bool grout = x % 16 == 0 || (y + (x / 16 % 2) * 8) % 16 == 0;
            p.put(x, y, grout ? kGrout : yard, s);
          } else {
            p.put(x, y, yard, s);
          }
      }
    }
  // 4. Lane marks and crossings (none on a circuit), quay edges.
  if (style != GroundStyle::Circuit)
    for (const GroundPlan::Seg& s : lanes) p.marks(s, lanes);
  for (const GroundPlan::Seg& e : plan.edges) {
    const double len = std::hypot(e.bx - e.ax, e.by - e.ay);
    const double ux = (e.bx - e.ax) / len, uy = (e.by - e.ay) / len;
    for (double t = 0; t < len; t += 1)
      for (double o = 0; o < e.width; o += 1) {
        // The stripe lies on one side of the line, chosen by the edge's direction: an edge running
        // right is striped below it.
        const int x = static_cast<int>(e.ax + ux * t - uy * o), y = static_cast<int>(e.ay + uy * t + ux * o);
        if (x < 0 || y < 0 || x >= w || y >= h) continue;
        // Adding t and o slants the bands, 12 px each along the edge: sums 0 .. 11 are black, 12
        // .. 23 yellow.
        p.put(x, y, static_cast<int>(t + o) / 12 % 2 ? kYellow : kBlack, 1);
      }
  }
  return encodeBmp8(w, h, p.out, palette());
}

}  // namespace gen
