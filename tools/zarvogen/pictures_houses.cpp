// The houses seen from above at dusk: roofs lit from the lower right (the
// game smears house shadows toward the upper left), bluish ambient light,
// lit skylights. Pits and the gate marker belong to the same series.
#include "pictures_houses.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "pictures_art.h"
#include "pictures_font.h"

namespace gen {

namespace {

// Entries are found by their look number, not by position, as the list starts at -1. The width and
// height set the canvas, but many details in drawHouseBody use fixed coordinates, so resizing an
// entry here means moving those too. A new look of 3 or more also needs a case there.
const std::vector<HouseInfo> kHouses = {
    {-1, 11, 11, "race gate end-point marker"},
    {0, 70, 70, "race pit"},
    {1, 70, 70, "pit of the right-hand player (player 0)"},
    {2, 70, 70, "pit of the left-hand player (player 1)"},
    {3, 50, 40, "cottage, red tiled gable roof"},
    {4, 40, 50, "cottage, slate gable roof"},
    {5, 60, 60, "house, brown hip roof"},
    {6, 80, 60, "house, green copper gable roof"},
    {7, 80, 80, "L-shaped house, orange hip roof"},
    {8, 120, 50, "row houses, red gable roofs and chimneys"},
    {9, 40, 90, "narrow row house, grey gable roof"},
    {10, 90, 90, "block, flat gravel roof with air conditioners"},
    {11, 120, 80, "block, flat roof with lit skylights"},
    {12, 160, 90, "office, flat roof with a roof garden"},
    {13, 70, 70, "tower with a helipad"},
    {14, 60, 60, "round hall, copper dome"},
    {15, 40, 40, "water tank"},
    {16, 180, 90, "warehouse, corrugated metal roof"},
    {17, 200, 70, "factory hall, sawtooth roof"},
    {18, 90, 90, "church, cross-shaped roof"},
    {19, 120, 90, "U-shaped apartment block"},
    {20, 70, 70, "octagonal pavilion"},
    {21, 100, 70, "villa, dark hip roof"},
    {22, 60, 40, "garage"},
    {23, 30, 30, "kiosk with a striped awning"},
    {24, 150, 90, "shopping hall, glass roof"},
    {25, 140, 90, "parking deck"},
    {26, 100, 60, "filling station canopy"},
    {27, 120, 80, "works with a smoking chimney"},
    {28, 90, 60, "block, solar panels"},
    {29, 70, 50, "brick house, gable roof"},
    {30, 110, 80, "T-shaped house, hip roof"},
    {31, 30, 40, "wooden shed"},
    {32, 140, 90, "school, long hip roof"},
    {33, 50, 50, "pyramid roof"},
    {34, 90, 90, "block round a courtyard garden"},
    {35, 80, 80, "park trees"},
    {36, 240, 16, "concrete barrier, horizontal"},
    {37, 200, 200, "big city block"},
    {38, 16, 240, "concrete barrier, vertical"},
};

// Light: from the lower right and above; warm key, blue ambient.
const float kLx = 0.45f, kLy = 0.55f, kLz = 0.70f;
// The light vector has a length of about 1, so lit() doesn't normalise it. A flat roof has d =
// 0.70 and gets red 0.50 + 0.78 * 0.70 = 1.05, green 0.94 and blue 0.97, close to its base colour.
const Col kAmbient = {0.50f, 0.52f, 0.66f};
const Col kKey = {0.78f, 0.60f, 0.44f};

// Takes a normal of any length except zero, which would divide by zero. Since y grows downward,
// positive nx and ny lean toward the light. A face turned directly to it gets a red factor near
// 1.28, so results can exceed 1.
Col lit(Col base, float nx, float ny, float nz) {
  float l = std::sqrt(nx * nx + ny * ny + nz * nz);
  float d = (nx * kLx + ny * kLy + nz * kLz) / l;
  // Faces turned away from the light keep the ambient share instead of going darker still.
  d = std::max(0.0f, d);
  return {base.r * (kAmbient.r + kKey.r * d), base.g * (kAmbient.g + kKey.g * d),
          base.b * (kAmbient.b + kKey.b * d)};
}
Col litFlat(Col base) { return lit(base, 0, 0, 1); }

// One polygon side with its outward unit normal and stored length. pitchedRoof skips sides whose
// slope flag is off; flatRoof uses them all.
struct Edge {
  float ax, ay, bx, by, nx, ny, len;
  bool slope;
};

// Works for either winding direction and for concave outlines. Consecutive points must differ, as
// a side of zero length would divide by zero.
std::vector<Edge> edgesOf(const std::vector<Pt>& poly, int slopeAxis) {
  // slopeAxis: 0 all edges slope (hip), 1 only horizontal edges (ridge along
  // x), 2 only vertical edges (ridge along y)
  float area = 0;
  for (size_t i = 0; i < poly.size(); ++i) {
    const Pt& a = poly[i];
    const Pt& b = poly[(i + 1) % poly.size()];
    // Twice the signed area; its sign tells the winding. rect() gives a positive value.
    area += a.x * b.y - b.x * a.y;
  }
  std::vector<Edge> es;
  for (size_t i = 0; i < poly.size(); ++i) {
    const Pt& a = poly[i];
    const Pt& b = poly[(i + 1) % poly.size()];
    float ex = b.x - a.x, ey = b.y - a.y;
    float l = std::sqrt(ex * ex + ey * ey);
    // Turns the side by 90 degrees, the way that points outward for this winding. The top side of
    // rect() has ex > 0 and ey = 0, which gives (0, -1), up and out of the roof.
    float nx = area > 0 ? ey / l : -ey / l, ny = area > 0 ? -ex / l : ex / l;
    bool s = slopeAxis == 0 || (slopeAxis == 1 && std::fabs(ey) < 0.01f) ||
             (slopeAxis == 2 && std::fabs(ex) < 0.01f);
    es.push_back({a.x, a.y, b.x, b.y, nx, ny, l, s});
  }
  return es;
}

float segDist(const Edge& e, float x, float y, float* along = nullptr) {
  float ex = e.bx - e.ax, ey = e.by - e.ay;
  float t = ((x - e.ax) * ex + (y - e.ay) * ey) / (e.len * e.len);
  // Stored before the clamp on purpose: a value below 0 or above len tells pitchedRoof that the
  // nearest point is a corner and not the side itself.
  if (along) *along = t * e.len;
  t = clamp01(t);
  float dx = x - (e.ax + ex * t), dy = y - (e.ay + ey * t);
  return std::sqrt(dx * dx + dy * dy);
}

// Sizes and contrasts of a roof covering. With corrugated set, pitchedRoof uses width as the
// length of one wave and row, lineDark and vary have no effect; hipRects doesn't read that flag.
struct TileStyle {
  float row = 4;         // tile row height (px)
  float width = 5;       // tile width along the eave
  float lineDark = 0.3f;  // darkening of the gaps
  float vary = 0.12f;    // per-tile brightness variation
  bool corrugated = false;
};

// A pitched roof over a polygon: every point belongs to the slope of its
// nearest sloping edge (hip roofs; gables when only two sides slope).
void pitchedRoof(Canvas& cv, const std::vector<Pt>& poly, Col base, int slopeAxis,
                 const TileStyle& ts, uint32_t seed, float slope = 0.9f) {
  // The distance to the nearest sloping side stands for the way up the roof from the eave. It
  // places the tile rows, and that side's normal sets the light.
  std::vector<Edge> es = edgesOf(poly, slopeAxis);
  paintAll(
      cv, [&](float x, float y) { return sdPolygon(x, y, poly); },
      [&](float x, float y) {
        // d1 belongs to the nearest sloping side, d2 to the nearest one facing another way. Where
        // they are equal two slopes meet, which is a ridge or a hip.
        float d1 = 1e9f, d2 = 1e9f, along = 0;
        const Edge* best = nullptr;
        bool inside1 = true, inside2 = true;  // nearest point within the edge
        for (const Edge& e : es) {
          // Leaving out the gable ends lets the two long slopes run to the walls, so the ridge
          // spans the whole roof.
          if (!e.slope) continue;
          float a;
          float d = segDist(e, x, y, &a);
          bool in = a >= 0 && a <= e.len;
          if (d < d1) {
            // The former nearest side becomes the second just when it faces another way; two sides
            // with the same normal form one slope and need no ridge between them.
            if (best && (best->nx != e.nx || best->ny != e.ny)) d2 = d1, inside2 = inside1;
            d1 = d;
            best = &e;
            along = a;
            inside1 = in;
          } else if (d < d2 && best && (best->nx != e.nx || best->ny != e.ny)) {
            d2 = d;
            inside2 = in;
          }
        }
        // With no sloping side at all there is nothing to measure from, and the plain colour is
        // returned unlit.
        if (!best) return base;
        // slope is the sideways part of the normal against an upward part of 1, so 0.9 is a pitch
        // of about 42 degrees and smaller values give flatter roofs.
        Col c = lit(base, best->nx * slope, best->ny * slope, 1);
        // tiles
        float rowf = d1 / ts.row;
        int rowi = int(std::floor(rowf));
        float fr = rowf - rowi;
        // Odd rows shift by half a tile so that side joints don't line up from row to row.
        float shift = (rowi & 1) ? 0.5f : 0.0f;
        float tw = along / ts.width + shift;
        int coli = int(std::floor(tw));
        float fc = tw - coli;
        float k = 1;
        if (ts.corrugated) {
          float s = std::sin(along / ts.width * 6.2831853f);
          // The wave runs along the eave, so the ribs go up the slope; brightness swings between
          // 0.74 and 1.02.
          k = 0.88f + 0.14f * s;
        } else {
          k *= 1 - ts.vary + 2 * ts.vary * hashf(rowi, coli, seed);
          // The top 22 percent of each row becomes the gap. The side joint on the next line is
          // weaker: a lineDark of 0.3 gives 0.7 here and 0.82 there, and both apply where they
          // cross.
          if (fr > 0.78f) k *= 1 - ts.lineDark;
          if (fc < 0.12f) k *= 1 - ts.lineDark * 0.6f;
        }
        c = scale(c, k);
        // ridge and hip lines catch the light
        // (not round the inner corners, where the nearest point is a corner)
        float ridge = inside1 && inside2 ? clamp01(1.2f - (d2 - d1)) : 0.0f;
        if (ridge > 0) c = mix(c, lighten(litFlat(base), 0.25f), ridge * 0.7f);
        // weathering
        float n = fbm(x, y, 6, 2, seed + 7);
        c = scale(c, 0.92f + 0.16f * n);
        // eaves
        if (d1 < 1.2f) c = scale(c, 0.7f);
        return c;
      });
}

// A hip roof over a union of rectangles (L, T and cross plans): the roof
// height is the highest of the rectangles' own hip roofs, which gives true
// valleys where wings meet.
struct Rect {
  // Corners must be ordered, x0 <= x1 and y0 <= y1, or the containment test in hipRects rejects
  // every point.
  float x0, y0, x1, y1;
};
void hipRects(Canvas& cv, const std::vector<Rect>& rs, Col base, const TileStyle& ts, uint32_t seed,
              float slope = 0.9f) {
  paintAll(
      cv,
      [&](float x, float y) {
        float d = 1e9f;
        // The smallest distance joins the rectangles into one outline, so edges inside another
        // wing don't show.
        for (const Rect& r : rs) d = std::min(d, sdBox(x, y, r.x0, r.y0, r.x1, r.y1));
        return d;
      },
      [&](float x, float y) {
        // best stays -1 while no rectangle contains the point, since real heights are 0 or more;
        // such points get the plain base colour.
        float best = -1, second = -1, along = 0, nx = 0, ny = 0;
        float ridgeGap = 1e9f;
        for (const Rect& r : rs) {
          if (x < r.x0 || x > r.x1 || y < r.y0 || y > r.y1) continue;
          // Distances to the top, right, bottom and left sides. The normals below and the k % 2
          // test depend on this order.
          float d[4] = {y - r.y0, r.x1 - x, r.y1 - y, x - r.x0};
          const float ns[4][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
          int k = 0;
          // The nearest side wins and its distance is the height of this rectangle's own hip roof
          // here. On a tie the earlier side is kept.
          for (int i = 1; i < 4; ++i)
            if (d[i] < d[k]) k = i;
          float dsort[4] = {d[0], d[1], d[2], d[3]};
          std::sort(dsort, dsort + 4);
          // The highest roof covers the others. On the L plan of look 7, the point (20, 30) is 6
          // px from the eave of the wide wing but 19.5 px from that of the tall wing, so the tall
          // wing's left slope shows.
          if (d[k] > best) {
            second = best;
            best = d[k];
            nx = ns[k][0];
            ny = ns[k][1];
            // Top and bottom sides have even k and run along x; the other two run along y.
            along = (k % 2 == 0) ? x - r.x0 : y - r.y0;
            // The gap between the two nearest sides of the winning rectangle is zero on its ridge
            // and hips, and serves as d2 - d1 does in pitchedRoof.
            ridgeGap = dsort[1] - dsort[0];
          } else if (d[k] > second) {
            second = d[k];
          }
        }
        if (best < 0) return base;
        Col c = lit(base, nx * slope, ny * slope, 1);
        float rowf = best / ts.row;
        int rowi = int(std::floor(rowf));
        float fr = rowf - rowi;
        float tw = along / ts.width + ((rowi & 1) ? 0.5f : 0.0f);
        int coli = int(std::floor(tw));
        float fc = tw - coli;
        float k = 1 - ts.vary + 2 * ts.vary * hashf(rowi, coli, seed);
        if (fr > 0.78f) k *= 1 - ts.lineDark;
        if (fc < 0.12f) k *= 1 - ts.lineDark * 0.6f;
        c = scale(c, k);
        float ridge = clamp01(1.2f - ridgeGap);
        if (ridge > 0) c = mix(c, lighten(litFlat(base), 0.25f), ridge * 0.7f);
        // a valley where two wings' roofs meet
        if (second >= 0 && best - second < 1.0f) c = scale(c, 0.7f);
        float n = fbm(x, y, 6, 2, seed + 7);
        c = scale(c, 0.92f + 0.16f * n);
        if (best < 1.2f) c = scale(c, 0.7f);
        return c;
      });
}

// A flat roof: gravel field, parapet lit on its lit side, inner shadow.
void flatRoof(Canvas& cv, const std::vector<Pt>& poly, Col base, uint32_t seed,
              float parapet = 3) {
  // The nearest side is needed for its normal, which lights the parapet and decides where its
  // shadow falls.
  std::vector<Edge> es = edgesOf(poly, 0);
  paintAll(
      cv, [&](float x, float y) { return sdPolygon(x, y, poly); },
      [&](float x, float y) {
        float d1 = 1e9f;
        const Edge* best = nullptr;
        for (const Edge& e : es) {
          float d = segDist(e, x, y);
          if (d < d1) d1 = d, best = &e;
        }
        float g = hashf(int(x), int(y), seed);
        float n = fbm(x, y, 8, 3, seed + 3);
        Col c = scale(litFlat(base), 0.86f + 0.12f * g + 0.14f * (n - 0.5f));
        if (d1 < parapet) {
          Col p = lighten(litFlat(base), 0.22f);
          // The outer pixel is the wall's face, lit by the side's normal, so right and bottom
          // walls come out brighter than left and top ones. The rest of the parapet width is its
          // pale top.
          if (d1 < 1.0f) p = scale(lit(base, best->nx, best->ny, 0.6f), 0.95f);
          return p;
        }
        float facing = best->nx * kLx + best->ny * kLy;
        // A parapet on the light's side blocks the light, so a 3 px shadow falls inside it. The
        // right side gives 0.45 and the bottom 0.55; left and top are negative and get none.
        if (d1 < parapet + 3 && facing > 0.1f) c = scale(c, 0.72f);
        // A thin contact shade along all sides; within the shadow the two multiply to about 0.61.
        if (d1 < parapet + 1) c = scale(c, 0.85f);
        return c;
      });
}

// A small box standing on a roof (air conditioner, hatch, chimney block).
void roofBox(Canvas& cv, float x0, float y0, float x1, float y1, Col base, float hgt = 2) {
  // Shadow, body and bright top are painted in this order, each over the last. The shadow moves up
  // and left by hgt, so a taller box throws a longer one.
  fillBox(cv, x0 - hgt, y0 - hgt, x1 - hgt, y1 - hgt, hex(0x101018), 1, 0.45f);
  fillBox(cv, x0, y0, x1, y1, lit(base, 0.3f, 0.4f, 1), 0.6f);
  fillBox(cv, x0 + 1, y0 + 1, x1 - 1, y1 - 1, lighten(litFlat(base), 0.15f), 0.5f);
}

void acUnit(Canvas& cv, float x, float y, float s) {
  // The box goes down first and the fan on top of it. Apart from the box's own edges, all sizes
  // scale with s: 12 gives a fan of radius 3.84.
  roofBox(cv, x, y, x + s, y + s, hex(0x9AA0A8));
  fillCircle(cv, x + s / 2, y + s / 2, s * 0.32f, hex(0x30343A));
  line(cv, x + s * 0.25f, y + s / 2, x + s * 0.75f, y + s / 2, 1, hex(0x808890));
  line(cv, x + s / 2, y + s * 0.25f, x + s / 2, y + s * 0.75f, 1, hex(0x808890));
}

void skylight(Canvas& cv, float x0, float y0, float x1, float y1) {
  // The frame extends one pixel beyond the glass on each side and must come before it.
  fillBox(cv, x0 - 1, y0 - 1, x1 + 1, y1 + 1, hex(0x3A3A44));
  paint(
      cv, int(x0), int(y0), int(x1 + 1), int(y1 + 1),
      [&](float x, float y) { return sdBox(x, y, x0, y0, x1, y1); },
      [&](float x, float y) {
        // Runs from 0 at the top left corner to 1 at the bottom right. The colours skip lit(), so
        // the glass looks lit from inside. Width and height must not be zero.
        float t = (x - x0) / (x1 - x0) * 0.5f + (y - y0) / (y1 - y0) * 0.5f;
        return mix(hex(0xFFE9A0), hex(0xE8A040), t);
      });
  // glazing bars
  for (float gx = x0 + 4; gx < x1 - 1; gx += 4) line(cv, gx, y0, gx, y1, 0.8f, hex(0x5A4A40));
}

// s has to be larger than 3, as the flue opening is inset by 1.5 px on each side.
void chimney(Canvas& cv, float x, float y, float s) {
  fillBox(cv, x - 2, y - 2, x + s - 2, y + s - 2, hex(0x101018), 0.5f, 0.5f);
  fillBox(cv, x, y, x + s, y + s, lit(hex(0x8A4A38), 0.3f, 0.4f, 1));
  fillBox(cv, x + 1.5f, y + 1.5f, x + s - 1.5f, y + s - 1.5f, hex(0x1A1210));
}

void tree(Canvas& cv, float cx, float cy, float r, uint32_t seed, Col leaf) {
  // shadow toward the upper left is added by the game; a soft contact shade here
  paint(
      cv, int(cx - r - 3), int(cy - r - 3), int(cx + r + 3), int(cy + r + 3),
      [&](float x, float y) {
        float a = std::atan2(y - cy, x - cx);
        // Noise over the angle moves the crown's edge in and out by up to about 0.175 r for noise
        // between 0 and 1, so the outline isn't a plain circle.
        float wob = (vnoise(a * 3 + 10, 0, 1, seed) - 0.5f) * r * 0.35f;
        return sdCircle(x, y, cx, cy, r + wob);
      },
      [&](float x, float y) {
        float nx = (x - cx) / r, ny = (y - cy) / r;
        // Treats the crown as a ball. The wobble can put points beyond r, where the root would be
        // of a negative number; the floor of 0.05 prevents that.
        float nz = std::sqrt(std::max(0.05f, 1 - nx * nx - ny * ny));
        Col c = lit(leaf, nx, ny, nz);
        float n = fbm(x, y, 3, 2, seed + 1);
        float s = hashf(int(x), int(y), seed + 2);
        return scale(c, 0.7f + 0.45f * n + 0.1f * s);
      });
}

// Runs top left, top right, bottom right, bottom left, so side 0 is the top. The top and bottom
// sides are the ones that slope with axis 1.
std::vector<Pt> rect(float x0, float y0, float x1, float y1) {
  return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

// Base colours before any light; the roof functions pass them through lit() or litFlat(), so a
// tint baked in here would be lit twice.
Col kRedTile = hex(0xB0483A), kSlate = hex(0x5A6270), kBrown = hex(0x8A5A3C),
    kCopper = hex(0x4E9A80), kOrange = hex(0xC06A30), kGrey = hex(0x7A7C84),
    kGravel = hex(0x8A8678), kDarkTile = hex(0x4A4048), kConcrete = hex(0x9A9890);

// Sets the tile size and leaves the contrast values at their defaults; callers change those on the
// copy they get.
TileStyle tiles(float row, float width) {
  TileStyle t;
  t.row = row;
  t.width = width;
  return t;
}

void drawPit(Canvas& cv, int look) {
  // Look 1 belongs to player 0 and look 2 to player 1, so the numbers are one apart.
  const Col paintCol = look == 0 ? hex(0xF0C020) : (look == 1 ? playerColour(0) : playerColour(1));
  // concrete floor, solid everywhere
  paintAll(
      cv, [&](float x, float y) { return sdBox(x, y, 0, 0, 70, 70, 2); },
      [&](float x, float y) {
        // The blotches and stains are seeded with the look and differ between the three pits; the
        // fine grain shares one seed.
        float n = fbm(x, y, 10, 3, 900 + look);
        float g = hashf(int(x), int(y), 901);
        Col c = scale(hex(0x6E6E74), 0.85f + 0.2f * n + 0.08f * g);
        // oil stains
        float o = vnoise(x, y, 14, 905 + look);
        if (o > 0.72f) c = scale(c, 0.75f);
        return c;
      });
  // painted frame
  paintAll(
      cv,
      [&](float x, float y) {
        float outer = sdBox(x, y, 2, 2, 68, 68, 1);
        float inner = sdBox(x, y, 7, 7, 63, 63, 1);
        // Subtracting the inner box from the outer one leaves a frame 5 px wide, from 2 to 7 px
        // inside the edge.
        return std::max(outer, -inner);
      },
      [&](float x, float y) {
        if (look == 0) {
          // Points with the same x + y share a colour, which makes diagonal stripes 5 px wide:
          // (10, 3) gives 3 and is yellow, (3, 4) gives 7 and is dark.
          float s = std::fmod(x + y, 10.0f);
          return s < 5 ? paintCol : hex(0x202024);
        }
        return paintCol;
      });
  if (look == 0) {
    // wrench mark in the middle
    Col w = hex(0xE8E4D0);
    line(cv, 24, 46, 44, 26, 5, w);
    fillCircle(cv, 46, 24, 7, w);
    // A circle in the floor's base colour bites the jaw out of the wrench head, so it must come
    // after the head.
    fillCircle(cv, 49, 21, 4, hex(0x6E6E74));
    fillCircle(cv, 23, 47, 4.5f, w);
  } else {
    // darker pad where the gang emblem is stamped (15..55)
    fillBox(cv, 14, 14, 56, 56, hex(0x38383E), 2);
    // This inner pad is 40 x 40 px, inside a border of one pixel, and has to be painted before the
    // text.
    fillBox(cv, 15, 15, 55, 55, hex(0x4A4A50), 1);
    TextStyle st;
    st.cap = 6;
    st.body = paintCol;
    drawTextCentred(cv, 35, 35, look == 1 ? "oikea" : "vasen", st);
  }
  TextStyle st;
  st.cap = 5;
  st.weight = 0.4f;
  st.body = hex(0xE8E4D0);
  drawTextCentred(cv, 35, 60, "varikko", st);
}

void drawGateMarker(Canvas& cv) {
  // Three nested shapes share the centre (5.5, 5.5) of the 11 x 11 picture: dark rim, orange
  // diamond, pale core.
  std::vector<Pt> d = {{5.5f, 0.2f}, {10.8f, 5.5f}, {5.5f, 10.8f}, {0.2f, 5.5f}};
  fillPoly(cv, d, hex(0x201008));
  std::vector<Pt> d2 = {{5.5f, 1.6f}, {9.4f, 5.5f}, {5.5f, 9.4f}, {1.6f, 5.5f}};
  fillPoly(cv, d2, hex(0xFF9020));
  fillCircle(cv, 5.5f, 5.5f, 1.4f, hex(0xFFF0C0));
}

void drawBarrier(Canvas& cv, bool vertical) {
  float L = 240, W = 16;
  auto tx = [&](float a, float b) { return vertical ? Pt{b, a} : Pt{a, b}; };
  (void)tx;
  paintAll(
      cv,
      [&](float x, float y) {
        return vertical ? sdBox(x, y, 0.5f, 0.5f, W - 0.5f, L - 0.5f, 2)
                        : sdBox(x, y, 0.5f, 0.5f, L - 0.5f, W - 0.5f, 2);
      },
      [&](float x, float y) {
        // a runs along the barrier and b across it, so the shading below serves both directions.
        float a = vertical ? y : x, b = vertical ? x : y;
        // a jersey barrier: sloped sides, flat top
        float across = (b - W / 2) / (W / 2);
        // The normal tilts more the further a point lies from the middle line: across is -1 at one
        // long edge and 1 at the other, and the positive side faces the light.
        float nxs = across * 0.9f;
        Col base = kConcrete;
        // Segments are 40 px long, six in all. Even ones get red sides and odd ones pale sides
        // where across passes 0.45, which is 3.6 px from the middle; the top stays concrete.
        int seg = int(a / 40);
        if ((seg & 1) == 0 && std::fabs(across) > 0.45f) base = hex(0xC03028);
        if (std::fabs(across) > 0.45f && (seg & 1)) base = hex(0xE0DCD0);
        Col c = vertical ? lit(base, nxs, 0, 1) : lit(base, 0, nxs, 1);
        // The first pixel of each segment is darkened as the joint to the one before.
        if (std::fmod(a, 40.0f) < 1.0f) c = scale(c, 0.6f);
        float n = fbm(x, y, 5, 2, 77);
        return scale(c, 0.9f + 0.18f * n);
      });
}

// Paints the body first and the fittings over it. The noise seeds are constants tied to the look,
// so changing one redraws that roof's pattern.
void drawHouseBody(Canvas& cv, int look) {
  const HouseInfo& hi = houseInfo(look);
  float W = hi.w, H = hi.h;
  switch (look) {
    case 3:
      // Axis 1 slopes the top and bottom sides, so the ridge runs along x at half the height. The
      // outline sits half a pixel inside the canvas.
      pitchedRoof(cv, rect(0.5f, 0.5f, W - 0.5f, H - 0.5f), kRedTile, 1, tiles(3.5f, 4), 3);
      chimney(cv, 34, 8, 6);
      break;
    case 4:
      // Axis 2 turns the gable: left and right slope, and the ridge runs along y.
      pitchedRoof(cv, rect(0.5f, 0.5f, W - 0.5f, H - 0.5f), kSlate, 2, tiles(3, 6), 4);
      break;
    case 5:
      pitchedRoof(cv, rect(0.5f, 0.5f, W - 0.5f, H - 0.5f), kBrown, 0, tiles(3.5f, 5), 5);
      chimney(cv, 14, 36, 6);
      break;
    case 6:
      pitchedRoof(cv, rect(0.5f, 0.5f, W - 0.5f, H - 0.5f), kCopper, 1,
                  [] {
                    TileStyle t = tiles(3, 6);
                    t.corrugated = true;
                    return t;
                  }(),
                  6);
      break;
    case 7:
      // The two wings overlap in the top left corner, and the L is what they cover together.
      hipRects(cv, {{0.5f, 0.5f, 79.5f, 36}, {0.5f, 0.5f, 40, 79.5f}}, kOrange, tiles(3.5f, 5), 7);
      chimney(cv, 56, 12, 6);
      break;
    case 8:
      for (int i = 0; i < 3; ++i) {
        Col c = i == 1 ? hex(0x9A4A3E) : kRedTile;
        // Each house fills 39 of its 40 px, from 0.5 to 39.5 and then 40.5 to 79.5, which leaves a
        // gap of one pixel. Separate seeds keep the three tile patterns from repeating.
        pitchedRoof(cv, rect(0.5f + 40 * i, 0.5f, 40 * i + 39.5f, H - 0.5f), c, 1,
                    tiles(3.5f, 4), 80 + i);
        chimney(cv, 40 * i + 28, 6, 5);
      }
      break;
    case 9:
      pitchedRoof(cv, rect(0.5f, 0.5f, W - 0.5f, H - 0.5f), kGrey, 2, tiles(3, 5), 9);
      line(cv, 0.5f, 45, 39.5f, 45, 1.2f, hex(0x30303A));
      chimney(cv, 6, 20, 5);
      chimney(cv, 28, 64, 5);
      break;
    case 10:
      flatRoof(cv, rect(0.5f, 0.5f, W - 0.5f, H - 0.5f), kGravel, 10);
      acUnit(cv, 14, 14, 12);
      acUnit(cv, 30, 14, 12);
      acUnit(cv, 60, 58, 14);
      roofBox(cv, 16, 62, 30, 76, hex(0x6A6E76));
      fillCircle(cv, 66, 24, 4, hex(0x40444C));
      break;
    case 11:
      flatRoof(cv, rect(0.5f, 0.5f, W - 0.5f, H - 0.5f), hex(0x7E8088), 11);
      // Four lights 16 px wide with 10 px between them, from x = 12 to 106.
      for (int i = 0; i < 4; ++i) skylight(cv, 12 + 26 * i, 14, 28 + 26 * i, 30);
      for (int i = 0; i < 2; ++i) skylight(cv, 14 + 52 * i, 48, 50 + 52 * i, 62);
      break;
    case 12: {
      flatRoof(cv, rect(0.5f, 0.5f, W - 0.5f, H - 0.5f), hex(0x8C8A86), 12);
      // roof garden with lawn, paths and trees
      paint(
          cv, 0, 0, 160, 90, [&](float x, float y) { return sdBox(x, y, 70, 10, 150, 80, 2); },
          [&](float x, float y) {
            float n = fbm(x, y, 4, 2, 120);
            return scale(litFlat(hex(0x4A7A38)), 0.8f + 0.35f * n);
          });
      // The two paths cross at (110, 45), the middle of the garden; the trees come later so that
      // their crowns can cover lawn and path.
      line(cv, 70, 45, 150, 45, 3, litFlat(hex(0xB8A88A)));
      line(cv, 110, 10, 110, 80, 3, litFlat(hex(0xB8A88A)));
      tree(cv, 88, 26, 9, 121, hex(0x3A7030));
      tree(cv, 132, 64, 10, 122, hex(0x46783A));
      tree(cv, 90, 64, 7, 123, hex(0x50803C));
      acUnit(cv, 14, 14, 12);
      acUnit(cv, 14, 34, 12);
      roofBox(cv, 14, 58, 48, 76, hex(0x707478));
      break;
    }
    case 13: {
      flatRoof(cv, rect(0.5f, 0.5f, W - 0.5f, H - 0.5f), hex(0x5A5C66), 13);
      paintAll(
          cv, [&](float x, float y) { return sdCircle(x, y, 35, 35, 27); },
          [&](float, float) { return litFlat(hex(0x404450)); });
      paintAll(
          cv,
          [&](float x, float y) {
            float r = sdCircle(x, y, 35, 35, 25);
            // Cutting the circle of radius 23 out of the one of 25 leaves a ring 2 px wide.
            return std::max(r, -sdCircle(x, y, 35, 35, 23));
          },
          [&](float, float) { return hex(0xF0E070); });
      Col hc = hex(0xF4F0E8);
      line(cv, 27, 24, 27, 46, 3.5f, hc);
      line(cv, 43, 24, 43, 46, 3.5f, hc);
      line(cv, 27, 35, 43, 35, 3.5f, hc);
      for (int i = 0; i < 4; ++i) {
        // i % 2 picks left or right and i / 2 top or bottom, so the four values put a warning lamp
        // 7 px in from each corner.
        float cx = i % 2 ? 63 : 7, cy = i / 2 ? 63 : 7;
        glow(cv, cx, cy, 4, hex(0xFF3020), 1.5f, 1);
        fillCircle(cv, cx, cy, 1.5f, hex(0xFF6050));
      }
      break;
    }
    case 14: {
      paintAll(
          cv, [&](float x, float y) { return sdCircle(x, y, 30, 30, 29.5f); },
          [&](float x, float y) {
            float nx = (x - 30) / 29.5f, ny = (y - 30) / 29.5f;
            // Height of a half ball over this point. It is clamped at 0 because the root fails
            // beyond the rim.
            float nz = std::sqrt(std::max(0.0f, 1 - nx * nx - ny * ny));
            Col c = lit(kCopper, nx, ny, nz + 0.2f);
            float a = std::atan2(ny, nx);
            float rib = std::fabs(std::sin(a * 6));
            // sin(6a) is zero at twelve angles, giving twelve ribs. The nz test stops them about 7
            // px from the middle, where they would run together.
            if (rib < 0.08f && nz < 0.97f) c = scale(c, 0.7f);
            return c;
          });
      fillCircle(cv, 30, 30, 5, litFlat(hex(0xD8C070)));
      fillCircle(cv, 31, 31, 2, hex(0xFFF0B0));
      break;
    }
    case 15: {
      paintAll(
          cv, [&](float x, float y) { return sdCircle(x, y, 20, 20, 19.5f); },
          [&](float x, float y) {
            float nx = (x - 20) / 19.5f, ny = (y - 20) / 19.5f;
            float nz = std::sqrt(std::max(0.0f, 1 - nx * nx - ny * ny));
            // Halving the sideways parts and adding 0.5 upward makes a much flatter lid than the
            // dome of look 14.
            Col c = lit(hex(0xA8A8B0), nx * 0.5f, ny * 0.5f, nz + 0.5f);
            float rr = std::sqrt(nx * nx + ny * ny);
            // A dark ring at 0.7 of the radius, about 13.7 px out and 1.6 px wide.
            if (std::fabs(rr - 0.7f) < 0.04f) c = scale(c, 0.75f);
            return c;
          });
      fillCircle(cv, 20, 20, 3, hex(0x50545C));
      break;
    }
    case 16: {
      TileStyle t = tiles(3, 5);
      t.corrugated = true;
      // The low slope of 0.5 keeps the two halves closer in brightness than on a house roof.
      pitchedRoof(cv, rect(0.5f, 0.5f, W - 0.5f, H - 0.5f), hex(0x8A9098), 1, t, 16, 0.5f);
      for (int i = 0; i < 4; ++i) skylight(cv, 20 + 42 * i, 10, 36 + 42 * i, 18);
      fillBox(cv, 60, 58, 120, 64, hex(0x7A6A50), 0, 0.35f);  // rust streak
      break;
    }
    case 17: {
      // sawtooth: each bay a metal slope rising to the right and a glazed,
      // lit north light along its high edge
      for (int i = 0; i < 5; ++i) {
        // Five bays of 40 px, each 39 px wide with one pixel left for the dividing line.
        float x0 = 0.5f + 40 * i, x1 = 40 * i + 39.5f;
        paint(
            cv, int(x0), 0, int(x1 + 1), 70,
            [&](float x, float y) { return sdBox(x, y, x0, 0.5f, x1, H - 0.5f); },
            [&](float x, float y) {
              float u = (x - x0) / (x1 - x0);
              // The last fifth of a bay, nearly 8 px, is the glazed strip, which skips lit(); dark
              // bars cross it every 6 px.
              if (u > 0.8f) {
                Col g = mix(hex(0x2A3450), hex(0xC89A50), 0.35f + 0.3f * vnoise(x, y, 6, 170 + i));
                if (std::fmod(y, 6.0f) < 1) g = hex(0x303440);
                return g;
              }
              Col c = lit(hex(0x8A8680), 0.5f * (1 - u), 0, 1);
              c = scale(c, 0.75f + 0.35f * u);
              if (std::fmod(y, 4.0f) < 1) c = scale(c, 0.85f);
              return c;
            });
        line(cv, x1, 0.5f, x1, H - 0.5f, 1, hex(0x202228));
      }
      // Stands in the last bay, so it has to follow the loop or that bay would cover it.
      chimney(cv, 180, 10, 8);
      break;
    }
    case 18: {
      hipRects(cv, {{30, 0.5f, 60, 89.5f}, {0.5f, 28, 89.5f, 56}}, hex(0x56606E), tiles(3, 5), 18);
      // bell tower at the crossing
      fillBox(cv, 36, 34, 54, 52, hex(0x101018), 1, 0.4f);
      // A small steep pyramid centred on (46, 44); the shadow box before it shows as a 2 px strip
      // above and to the left.
      pitchedRoof(cv, rect(38, 36, 54, 52), hex(0x4E9A80), 0, tiles(2, 3), 181, 1.2f);
      line(cv, 46, 39, 46, 49, 1.3f, hex(0xF0D080));
      line(cv, 42, 43, 50, 43, 1.3f, hex(0xF0D080));
      break;
    }
    case 19: {
      // The outline runs the same way round as rect() and leaves an open yard between x = 36 and
      // 84 below y = 40. The yard's walls are sides too, so the parapet follows them.
      std::vector<Pt> u = {{0.5f, 0.5f}, {119.5f, 0.5f}, {119.5f, 89.5f}, {84, 89.5f}, {84, 40},
                           {36, 40},     {36, 89.5f},    {0.5f, 89.5f}};
      flatRoof(cv, u, hex(0x7C7A80), 19);
      acUnit(cv, 10, 52, 10);
      acUnit(cv, 98, 60, 10);
      skylight(cv, 48, 10, 72, 24);
      roofBox(cv, 10, 10, 24, 22, hex(0x6E7078));
      roofBox(cv, 96, 10, 110, 22, hex(0x6E7078));
      break;
    }
    case 20: {
      std::vector<Pt> oct;
      for (int i = 0; i < 8; ++i) {
        // The half step turns flat sides, not corners, toward the picture's edges. Dividing the
        // radius by cos(22.5 degrees) puts those sides exactly 34.5 px from the centre.
        float a = (i + 0.5f) * 3.14159265f / 4;
        oct.push_back({35 + 34.5f * std::cos(a) / std::cos(3.14159265f / 8),
                       35 + 34.5f * std::sin(a) / std::cos(3.14159265f / 8)});
      }
      for (Pt& p : oct) {
        // The corners already reach 0.5 and 69.5, so the clamp takes off no more than rounding
        // error.
        p.x = std::min(69.5f, std::max(0.5f, p.x));
        p.y = std::min(69.5f, std::max(0.5f, p.y));
      }
      pitchedRoof(cv, oct, hex(0x7A4A6A), 0, tiles(3, 4), 20);
      fillCircle(cv, 35, 35, 3, litFlat(hex(0xD8C070)));
      break;
    }
    case 21:
      pitchedRoof(cv, rect(0.5f, 0.5f, W - 0.5f, H - 0.5f), kDarkTile, 0, tiles(3, 4), 21);
      chimney(cv, 24, 14, 7);
      chimney(cv, 70, 48, 7);
      break;
    case 22: {
      // A parapet of 2 px instead of the default 3 leaves more of this small roof free for its
      // seams.
      flatRoof(cv, rect(0.5f, 0.5f, W - 0.5f, H - 0.5f), hex(0x6A6C72), 22, 2);
      for (int i = 0; i < 5; ++i)
        line(cv, 6 + 11 * i, 6, 6 + 11 * i, 34, 1, scale(litFlat(hex(0x6A6C72)), 0.75f));
      break;
    }
    case 23: {
      paintAll(
          cv, [&](float x, float y) { return sdBox(x, y, 0.5f, 0.5f, 29.5f, 29.5f, 1); },
          [&](float x, float y) {
            int s = int(x / 5);
            Col c = (s & 1) ? hex(0xE8E0D0) : hex(0x2A8A4A);
            // Runs from -1 at the top to 1 at the bottom, so the awning bends like a shallow arch:
            // the upper half leans away from the light and the lower half toward it.
            float sl = (y - 15) / 15;
            return lit(c, 0, sl * 0.8f, 1);
          });
      fillBox(cv, 4, 13, 26, 17, hex(0xF0C040));
      glow(cv, 15, 15, 9, hex(0x604018), 1.5f, 0.6f);
      break;
    }
    case 24: {
      paintAll(
          cv, [&](float x, float y) { return sdBox(x, y, 0.5f, 0.5f, W - 0.5f, H - 0.5f); },
          [&](float x, float y) {
            // The reflected sky turns from blue to orange toward the lower right; past x + 0.6 y =
            // 200 it stays orange.
            Col sky = mix(hex(0x405078), hex(0xD88850), clamp01((x + y * 0.6f) / 200));
            float inner = fbm(x, y, 12, 2, 240);
            Col c = mix(sky, hex(0xFFE0A0), 0.25f * inner);
            bool bar = std::fmod(x, 15.0f) < 1.2f || std::fmod(y, 15.0f) < 1.2f;
            if (bar) c = hex(0x505460);
            // Tested after the bars so that the 3 px metal border covers their ends.
            if (x < 3 || y < 3 || x > W - 3 || y > H - 3) c = litFlat(hex(0x9A9CA4));
            return c;
          });
      break;
    }
    case 25: {
      flatRoof(cv, rect(0.5f, 0.5f, W - 0.5f, H - 0.5f), hex(0x707074), 25, 3);
      Col pl = hex(0xE8E4C8);
      for (int i = 0; i <= 9; ++i) {
        line(cv, 10 + 13 * i, 6, 10 + 13 * i, 30, 1, pl);
        line(cv, 10 + 13 * i, 60, 10 + 13 * i, 84, 1, pl);
      }
      const Col cars[] = {hex(0xB03030), hex(0x3050A0), hex(0xD0D0C8), hex(0x303038),
                          hex(0xC0A030), hex(0x408050)};
      for (int i = 0; i < 9; ++i) {
        // About a third of the bays stay empty, and the fixed hash arguments leave the same ones
        // empty on each run.
        if (hash3(i, 0, 25) % 3 == 0) continue;
        // Halfway between two lines: the first bay lies between 10 and 23, so its car is centred
        // on 16.5.
        float cx = 16.5f + 13 * i;
        // A separate hash picks the paint. The 6 has to match the number of entries in cars.
        Col c = cars[hash3(i, 1, 25) % 6];
        fillBox(cv, cx - 4, 9, cx + 4, 27, hex(0x101014), 2, 0.5f);
        fillBox(cv, cx - 4, 8, cx + 4, 26, lit(c, 0, 0, 1), 2);
        fillBox(cv, cx - 3, 13, cx + 3, 20, hex(0x20242C), 1);
      }
      for (int i = 0; i < 9; ++i) {
        if (hash3(i, 2, 25) % 3 == 0) continue;
        float cx = 16.5f + 13 * i;
        Col c = cars[hash3(i, 3, 25) % 6];
        fillBox(cv, cx - 4, 64, cx + 4, 82, lit(c, 0, 0, 1), 2);
        fillBox(cv, cx - 3, 70, cx + 3, 77, hex(0x20242C), 1);
      }
      // driving lane arrows
      line(cv, 30, 45, 110, 45, 1.2f, pl);
      // The arrow head: two strokes going back 6 px from the tip, to 4 px above and below the lane
      // line.
      line(cv, 110, 45, 104, 41, 1.2f, pl);
      line(cv, 110, 45, 104, 49, 1.2f, pl);
      break;
    }
    case 26: {
      paintAll(
          cv, [&](float x, float y) { return sdBox(x, y, 0.5f, 0.5f, W - 0.5f, H - 0.5f, 3); },
          [&](float x, float y) {
            Col c = litFlat(hex(0xD8D8D4));
            // Red bands 8 px deep at the top and bottom; the upper one carries the label centred
            // on y = 4.5.
            if (y < 8 || y > H - 8) c = litFlat(hex(0xC82828));
            float n = fbm(x, y, 9, 2, 260);
            return scale(c, 0.92f + 0.1f * n);
          });
      for (int i = 0; i < 4; ++i) {
        // Glow first, then the lamp over it, so that the lamp keeps a hard edge.
        glow(cv, 18 + 21 * i, 30, 10, hex(0x504830), 1.2f, 1);
        fillBox(cv, 14 + 21 * i, 27, 22 + 21 * i, 33, hex(0xFFF4D0), 1);
      }
      TextStyle st;
      st.cap = 5;
      st.body = hex(0xFFFFFF);
      drawTextCentred(cv, 50, 4.5f, "bensa", st);
      break;
    }
    case 27: {
      flatRoof(cv, rect(0.5f, 0.5f, W - 0.5f, H - 0.5f), hex(0x6E6660), 27);
      TileStyle t = tiles(3, 4);
      t.corrugated = true;
      // A separate gabled hall set on the flat roof, with its ridge at y = 24; it must follow the
      // roof that it covers.
      pitchedRoof(cv, rect(8, 8, 80, 40), hex(0x8A8278), 1, t, 271, 0.6f);
      acUnit(cv, 12, 52, 12);
      roofBox(cv, 32, 52, 70, 70, hex(0x5E626A));
      // the chimney with a glowing mouth
      fillCircle(cv, 96, 36, 14, hex(0x101018), 0.45f);
      paintAll(
          cv, [&](float x, float y) { return sdCircle(x, y, 98, 38, 13); },
          [&](float x, float y) {
            float nx = (x - 98) / 13, ny = (y - 38) / 13;
            // The constant upward part of 1 makes a cone-like side: shading grows evenly outward,
            // brightest at the lower right.
            return lit(hex(0x9A5A44), nx, ny, 1);
          });
      // From here the circles shrink from 8 to 2.5 px and brighten inward, each covering the
      // middle of the last.
      fillCircle(cv, 98, 38, 8, hex(0x201010));
      fillCircle(cv, 98, 38, 5, hex(0xC04818));
      fillCircle(cv, 98, 38, 2.5f, hex(0xFFB040));
      break;
    }
    case 28: {
      flatRoof(cv, rect(0.5f, 0.5f, W - 0.5f, H - 0.5f), hex(0x8A8880), 28);
      for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 4; ++i) {
          // Panels of 17 x 20 px on a grid of 19 x 23 px, which leaves 2 px between columns and 3
          // px between rows.
          float x0 = 8 + 19 * i, y0 = 8 + 23 * j;
          fillBox(cv, x0 - 1.5f, y0 - 1.5f, x0 + 16.5f, y0 + 18.5f, hex(0x101018), 0.5f, 0.4f);
          paint(
              cv, int(x0), int(y0), int(x0 + 18), int(y0 + 21),
              [&](float x, float y) { return sdBox(x, y, x0, y0, x0 + 17, y0 + 20); },
              [&](float x, float y) {
                Col c = mix(hex(0x1A2A5A), hex(0x5A70A8), clamp01((x - x0 + y - y0) / 40));
                // Splits each panel into 4 x 4 cells, as 17 / 4 = 4.25 and 20 / 4 = 5, measured
                // from the panel's own corner.
                if (std::fmod(x - x0, 4.25f) < 0.6f || std::fmod(y - y0, 5) < 0.6f)
                  c = hex(0x9AA0B0);
                return c;
              });
        }
      break;
    }
    case 29:
      pitchedRoof(cv, rect(0.5f, 0.5f, W - 0.5f, H - 0.5f), hex(0x9A3A30), 2, tiles(2.5f, 3), 29);
      chimney(cv, 10, 8, 6);
      break;
    case 30: {
      // The wide bar forms the top of the T and the second rectangle its stem; they overlap down
      // to y = 36.
      hipRects(cv, {{0.5f, 0.5f, 109.5f, 36}, {38, 0.5f, 72, 79.5f}}, hex(0x56627A), tiles(3.5f, 5),
               30);
      chimney(cv, 14, 10, 6);
      break;
    }
    case 31: {
      // A row of 30 px is longer than the slope, which is at most 19.5 px deep. The row number
      // stays 0 and the gap test isn't reached, so the roof shows long boards 3.5 px wide.
      TileStyle t = tiles(30, 3.5f);
      t.lineDark = 0.35f;
      pitchedRoof(cv, rect(0.5f, 0.5f, W - 0.5f, H - 0.5f), hex(0x7A5A3A), 1, t, 31, 0.6f);
      break;
    }
    case 32:
      pitchedRoof(cv, rect(0.5f, 0.5f, W - 0.5f, H - 0.5f), hex(0x8A4E3C), 0, tiles(3.5f, 5), 32);
      for (int i = 0; i < 3; ++i) skylight(cv, 36 + 28 * i, 36, 48 + 28 * i, 44);
      break;
    case 33:
      // All four sides of a square slope, so the hips meet in one point at the centre, where the
      // cap is set.
      pitchedRoof(cv, rect(0.5f, 0.5f, W - 0.5f, H - 0.5f), kSlate, 0, tiles(3, 4), 33, 1.1f);
      fillCircle(cv, 25, 25, 2, litFlat(hex(0xD0C080)));
      break;
    case 34: {
      flatRoof(cv, rect(0.5f, 0.5f, W - 0.5f, H - 0.5f), hex(0x7A7882), 34);
      // the courtyard: a small garden, walled in
      paint(
          cv, 0, 0, 90, 90, [&](float x, float y) { return sdBox(x, y, 26, 26, 64, 64, 1); },
          [&](float x, float y) {
            float n = fbm(x, y, 4, 2, 341);
            float edge = sdBox(x, y, 26, 26, 64, 64, 1);
            Col c = scale(litFlat(hex(0x3E6A34)), 0.75f + 0.35f * n);
            if (edge > -4 && (x < 30 || y < 30)) c = scale(c, 0.6f);  // wall shade
            return c;
          });
      tree(cv, 44, 42, 8, 342, hex(0x4A7A3A));
      fillCircle(cv, 56, 56, 3, litFlat(hex(0x7090B0)));
      acUnit(cv, 8, 8, 10);
      acUnit(cv, 72, 72, 10);
      break;
    }
    case 35: {
      // No roof is painted here, so the canvas stays empty between the crowns. Later trees cover
      // earlier ones where they overlap.
      tree(cv, 26, 28, 19, 351, hex(0x3A6A30));
      tree(cv, 56, 22, 15, 352, hex(0x4A7A34));
      tree(cv, 52, 56, 21, 353, hex(0x35622C));
      tree(cv, 20, 62, 13, 354, hex(0x527E3A));
      break;
    }
    case 36:
      drawBarrier(cv, false);
      break;
    case 38:
      drawBarrier(cv, true);
      break;
    case 37: {
      flatRoof(cv, rect(0.5f, 0.5f, W - 0.5f, H - 0.5f), hex(0x727078), 37, 4);
      // a taller tower on the block
      fillBox(cv, 20, 20, 116, 116, hex(0x101018), 1, 0.45f);
      // The tower starts 4 px further in than its shadow box and ends at the same right and bottom
      // edges, so the shadow shows above and to the left.
      flatRoof(cv, rect(24, 24, 116, 116), hex(0x5E6270), 371, 3);
      acUnit(cv, 34, 34, 14);
      acUnit(cv, 54, 34, 14);
      roofBox(cv, 80, 80, 104, 104, hex(0x505460), 3);
      glow(cv, 108, 30, 5, hex(0xFF3020), 1.5f, 1);
      fillCircle(cv, 108, 30, 1.5f, hex(0xFF6050));
      // lower wing: skylights and a terrace
      for (int i = 0; i < 3; ++i) skylight(cv, 132, 20 + 30 * i, 186, 34 + 30 * i);
      for (int i = 0; i < 3; ++i) skylight(cv, 20 + 32 * i, 136, 42 + 32 * i, 186);
      paint(
          cv, 0, 0, 200, 200, [&](float x, float y) { return sdBox(x, y, 126, 126, 188, 188, 2); },
          [&](float x, float y) {
            // The lawn spans 126 to 188 both ways and is painted after the skylights, so it covers
            // what it overlaps; the trees follow it.
            float n = fbm(x, y, 4, 2, 372);
            return scale(litFlat(hex(0x4A7638)), 0.8f + 0.3f * n);
          });
      tree(cv, 146, 146, 11, 373, hex(0x3E6E32));
      tree(cv, 170, 168, 9, 374, hex(0x4A7A36));
      break;
    }
    default:
      // Reached when the catalogue has a look that has no case above.
      throw std::runtime_error("no house picture " + std::to_string(look));
  }
}

}  // namespace

const std::vector<HouseInfo>& houseCatalogue() { return kHouses; }

const HouseInfo& houseInfo(int look) {
  // Looks through the whole list, as a look isn't an index. The reference stays valid because the
  // list is constant and lives as long as the program.
  for (const HouseInfo& h : kHouses)
    if (h.look == look) return h;
  throw std::runtime_error("no house look " + std::to_string(look));
}

Image8 drawHouse(int look) {
  // An unknown look throws here, before a canvas is made.
  const HouseInfo& hi = houseInfo(look);
  Canvas cv(hi.w, hi.h);
  if (look == -1) {
    drawGateMarker(cv);
  } else if (look <= 2) {
    drawPit(cv, look);
  } else {
    drawHouseBody(cv, look);
  }
  FinishOpts fo;
  // The mode is left at its default, while the street and emblem pictures set Finish::kBlack.
  fo.under = hex(0x18161E);
  return finish(cv, fo);
}

}  // namespace gen
