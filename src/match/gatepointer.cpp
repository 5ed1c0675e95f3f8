#include "match/gatepointer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "draw/font.h"
#include "gfx/surface.h"
#include "gfx/utf8.h"
#include "match/race.h"
#include "state/game.h"

namespace {

constexpr uint16_t kArrow = 0xFFE0;  // yellow
constexpr uint16_t kEdge = 0x0000;   // its black rim

// The side of the line a -> b the point p lies on (twice the signed area).
double side(double ax, double ay, double bx, double by, double px, double py) {
  return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
}

// Fills the triangle, cut to the columns [x0, x1) and rows [0, h); the
// pixels within a pixel of its edges take the rim colour.
void triangle(Surface& back, const double (&v)[3][2], int x0, int x1) {
  const double minx = std::min({v[0][0], v[1][0], v[2][0]}), maxx = std::max({v[0][0], v[1][0], v[2][0]});
  const double miny = std::min({v[0][1], v[1][1], v[2][1]}), maxy = std::max({v[0][1], v[1][1], v[2][1]});
  const int l = std::max(x0, static_cast<int>(std::floor(minx))), r = std::min(x1 - 1, static_cast<int>(std::ceil(maxx)));
  const int t = std::max(0, static_cast<int>(std::floor(miny))), b = std::min(back.height() - 1, static_cast<int>(std::ceil(maxy)));
  const double area = side(v[0][0], v[0][1], v[1][0], v[1][1], v[2][0], v[2][1]);
  if (area == 0) return;
  for (int y = t; y <= b; ++y)
    for (int x = l; x <= r; ++x) {
      double inner = 1e9;
      bool in = true;
      for (int k = 0; k < 3 && in; ++k) {
        const double* a = v[k];
        const double* c = v[(k + 1) % 3];
        const double s = side(a[0], a[1], c[0], c[1], x + 0.5, y + 0.5) / area;
        const double len = std::hypot(c[0] - a[0], c[1] - a[1]);
        in = s >= 0;
        inner = std::min(inner, s * std::fabs(area) / std::max(len, 1e-9));
      }
      if (in) back.setPixel(x, y, inner < 1.2 ? kEdge : kArrow);
    }
}

void pointer(Game& g, Surface& back, int p) {
  const AppState& app = g.app;
  const Bike& b = g.bikes[p];
  const LevelState& lv = g.lvl;
  const int32_t ngate = std::min(lv.ngate, kMaxGate);
  if (b.checkpoint < 1 || b.checkpoint > ngate || b.laps > racelaps(g)) return;
  const Gate& gt = lv.gates[b.checkpoint];
  const Rect& view = app.viewrect[p];
  const double halfw = app.vieww / 2.0, halfh = app.viewh / 2.0;
  const double cx = view.left + halfw, cy = view.top + halfh;
  const double dx = (gt.x1 + gt.x2) / 2.0 - cx, dy = (gt.y1 + gt.y2) / 2.0 - cy;
  // A gate whose middle shows on the view needs no pointer.
  const double margin = app.lowres ? 8 : 14;
  if (std::fabs(dx) < halfw - 2 && std::fabs(dy) < halfh - 2) return;
  const double d = std::hypot(dx, dy);
  if (d <= 0) return;
  const double ux = dx / d, uy = dy / d;
  // Where the line from the view's middle toward the gate leaves the view,
  // a margin inside its edge.
  const double s = std::min(std::fabs(dx) > 0 ? (halfw - margin) / std::fabs(dx) : 1e9,
                            std::fabs(dy) > 0 ? (halfh - margin) / std::fabs(dy) : 1e9);
  const int32_t left = p == 0 ? app.vieww : 0;
  const double tipx = left + halfw + dx * s, tipy = halfh + dy * s;
  const double len = app.lowres ? 8 : 14, wide = app.lowres ? 5 : 8;
  const double bx = tipx - ux * len, by = tipy - uy * len;
  const double v[3][2] = {{tipx, tipy}, {bx - uy * wide, by + ux * wide}, {bx + uy * wide, by - ux * wide}};
  triangle(back, v, left, left + app.vieww);
  // The gate's number just inside the arrow, in the small glyphs.
  const std::string n = std::to_string(b.checkpoint);
  const double nx = tipx - ux * (len + 9), ny = tipy - uy * (len + 9);
  const int glyph = 6, high = app.lowres ? 8 : 9;
  const int x = std::clamp(static_cast<int>(nx) - glyph * utf8Length(n) / 2, left, left + app.vieww - glyph * utf8Length(n));
  const int y = std::clamp(static_cast<int>(ny) - high / 2, 0, app.viewh - high);
  kirjota(g, x - glyph, y, n, back, smallsize(g));
}

}  // namespace

void gatepointers(Game& g, Surface& back) {
  if (!g.cfg.osoitin || g.app.matchtype != "kilpa") return;
  for (int p = 0; p < 2; ++p) pointer(g, back, p);
}
