#include "gfx/rotate.h"

#include <cmath>
#include <numbers>

#include "app/game.h"

int32_t rnd(double v) { return static_cast<int32_t>(std::nearbyint(v)); }

void rotleft(Game& g, double a, double d) {
  const double r = a * (1.0 / 180.0) * std::numbers::pi;
  g.gfx.rdyf = d * std::sin(r);
  g.gfx.rdxf = d * std::cos(r);
  g.gfx.rdx = rnd(g.gfx.rdxf);
  g.gfx.rdy = rnd(g.gfx.rdyf);
}

void turnmopo(Game& g) {
  Bike& b = g.bikes[static_cast<size_t>(g.app.player)];
  if (b.angle < 0) b.angle += 360;
  if (b.angle > 360) b.angle -= 360;
  b.frame = rnd(b.angle * 0.1);
}

namespace {
// The rotated, halved position of (x, y); the arc tangent and root are the
// costly part, so the rotator hoists what it can.
inline void turnPoint(int x, int y, double a, int32_t& ox, int32_t& oy) {
  double phi;
  if (x != 0 && y != 0)
    phi = std::atan(static_cast<double>(x) / static_cast<double>(y)) * 180.0 *
          (1.0 / std::numbers::pi);
  else
    phi = 1.5707963267948966;
  const double rho = std::sqrt(static_cast<double>(x * x + y * y));
  const double th = (a + phi) * (1.0 / 180.0) * std::numbers::pi;
  ox = rnd(0.5 * rho * std::sin(th));
  oy = rnd(0.5 * rho * std::cos(th));
}
}  // namespace

void turnpikseli(Game& g, int x, int y, double a) { turnPoint(x, y, a, g.gfx.rdx, g.gfx.rdy); }

void surffaa(Game& g, Surface& src, Surface& dst, int angle) {
  const int w = src.width(), h = src.height();
  uint16_t* sp = src.lock(src.fullRect());
  if (!sp) return;
  uint16_t* dp = dst.lock(dst.fullRect());
  if (!dp) {
    src.unlock();
    return;
  }
  int32_t A, B, C, t;
  turnPoint(w, 0, angle, A, t);
  turnPoint(0, h, angle, t, B);
  turnPoint(w, h, angle, C, t);
  const int oy = rnd((B - A) * 0.5);
  const int ox = rnd(C * 0.5);
  const int cx = dst.width() / 2 - ox;
  const int cy = dst.height() / 2 - oy;
  const int dw = dst.width();
  const int spitch = src.pitch() / 2, dpitch = dst.pitch() / 2;
  for (int y = 0; y < h; ++y) {
    const uint16_t* srow = sp + static_cast<size_t>(y) * spitch;
    for (int x = 0; x < w; ++x) {
      if (x >= h - 2) continue;
      if (x + 1 >= w) continue;  // never read past the row (non-square sources)
      int32_t tx, ty;
      turnPoint(x, y, angle, tx, ty);
      const int px = tx + cx, py = ty + cy;
      // The width bounds both coordinates (destinations are square); a
      // non-square destination is kept inside its height as well.
      if (px >= 0 && px < dw && py >= 0 && py < dw && py < dst.height())
        dp[static_cast<size_t>(py) * dpitch + px] = srow[x + 1];
    }
  }
  dst.unlock();
  src.unlock();
  g.gfx.rdx = C;  // as the last point turned leaves it
}
