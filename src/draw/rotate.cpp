#include "draw/rotate.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "state/game.h"

Rd rotleft(double a, double d) {
  const double r = a * (1.0 / 180.0) * std::numbers::pi;
  Rd v;
  v.yf = d * std::sin(r);
  v.xf = d * std::cos(r);
  v.x = rnd(v.xf);
  v.y = rnd(v.yf);
  return v;
}

void turnmopo(Game& g, int p) {
  Bike& b = g.bikes[p];
  if (b.angle < 0) b.angle += 360;
  if (b.angle > 360) b.angle -= 360;
  b.frame = rnd(b.angle * 0.1);
}

namespace {

// Base angle of a point in degrees, measured from +y towards +x; the axes
// themselves get the fixed value 1.5707963267948966 (degrees, not 90).
inline double baseAngle(int x, int y) {
  if (x != 0 && y != 0)
    return std::atan(static_cast<double>(x) / static_cast<double>(y)) * 180.0 *
           (1.0 / std::numbers::pi);
  return 1.5707963267948966;
}

inline double baseDistance(int x, int y) { return std::sqrt(static_cast<double>(x * x + y * y)); }

// The rotated, halved position of (x, y) after turning by a degrees.
inline void turnPoint(int x, int y, double a, int32_t& ox, int32_t& oy) {
  const double phi = baseAngle(x, y);
  const double rho = baseDistance(x, y);
  const double th = (a + phi) * (1.0 / 180.0) * std::numbers::pi;
  ox = rnd(0.5 * rho * std::sin(th));
  oy = rnd(0.5 * rho * std::cos(th));
}

// Round to nearest, halves to even, for |v| well below 2^51 (the rounding
// of the addition does it, in the default rounding mode).
inline double roundEven(double v) {
  constexpr double kMagic = 6755399441055744.0;  // 1.5 * 2^52
  return (v + kMagic) - kMagic;
}

// The rotator's fast path turns each point by the angle-sum rule from the
// tabled axis parts instead of evaluating sin and cos of (a + φ). Its value
// differs from the direct one by far less than kNearHalf (a few 1e-13 for the
// sizes and angles the game uses), so wherever it lies further than that
// from a rounding boundary both round alike; points nearer a boundary (exact
// halves at multiples of 90 degrees, mostly) are turned the direct way.
constexpr double kNearHalf = 1e-7;
constexpr int kFastMaxSide = 4096;
constexpr double kFastMaxAngle = 1e5;
constexpr size_t kMaxTables = 8;

const RotTable& rotTable(GfxState& gs, int w, int h) {
  ++gs.rotuse;
  for (RotTable& t : gs.rottables)
    if (t.w == w && t.h == h) {
      t.lastUse = gs.rotuse;
      return t;
    }
  if (gs.rottables.size() >= kMaxTables) {
    size_t oldest = 0;
    for (size_t i = 1; i < gs.rottables.size(); ++i)
      if (gs.rottables[i].lastUse < gs.rottables[oldest].lastUse) oldest = i;
    gs.rottables.erase(gs.rottables.begin() + static_cast<std::ptrdiff_t>(oldest));
  }
  RotTable t;
  t.w = w;
  t.h = h;
  t.lastUse = gs.rotuse;
  const size_t n = static_cast<size_t>(w) * h;
  t.hx.resize(n);
  t.hy.resize(n);
  t.phi.resize(n);
  t.hrho.resize(n);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const size_t i = static_cast<size_t>(y) * w + x;
      t.phi[i] = baseAngle(x, y);
      t.hrho[i] = 0.5 * baseDistance(x, y);  // exact: the same as 0.5 · ρ · ... below
      const double phr = t.phi[i] * (1.0 / 180.0) * std::numbers::pi;
      t.hx[i] = t.hrho[i] * std::sin(phr);
      t.hy[i] = t.hrho[i] * std::cos(phr);
    }
  gs.rottables.push_back(std::move(t));
  return gs.rottables.back();
}

}  // namespace

Turned turnpikseli(int x, int y, double a) {
  Turned p;
  turnPoint(x, y, a, p.x, p.y);
  return p;
}

Turned surffaa(Game& g, Surface& src, Surface& dst, int angle) {
  const int w = src.width(), h = src.height();
  uint16_t* sp = src.lock(src.fullRect());
  if (!sp) return {};
  uint16_t* dp = dst.lock(dst.fullRect());
  if (!dp) {
    src.unlock();
    return {};
  }
  const double a = angle;
  int32_t A, B, C, t;
  turnPoint(w, 0, a, A, t);
  turnPoint(0, h, a, t, B);
  turnPoint(w, h, a, C, t);
  // The last point turned.
  Turned last{C, t};
  if (w > 0 && h > 0) turnPoint(w - 1, h - 1, a, last.x, last.y);
  const int oy = rnd((B - A) * 0.5);
  const int ox = rnd(C * 0.5);
  const int cx = dst.width() / 2 - ox;
  const int cy = dst.height() / 2 - oy;
  const int dw = dst.width(), dh = dst.height();
  const int spitch = src.pitch() / 2, dpitch = dst.pitch() / 2;
  // Columns that are written: x < h - 2, and the pixel read (x + 1) must lie
  // within the row, which only a picture narrower than it is tall can miss.
  const int xend = std::min(h - 2, w - 1);
  // The destination is square by the game's rule (the width bounds both
  // coordinates); one that is not is kept inside its height as well.
  const int ylim = std::min(dw, dh);
  auto put = [&](int tx, int ty, const uint16_t* srow, int x) {
    const int px = tx + cx, py = ty + cy;
    if (px >= 0 && px < dw && py >= 0 && py < ylim)
      dp[static_cast<size_t>(py) * dpitch + px] = srow[x + 1];
  };
  if (xend <= 0) {
    // nothing is written
  } else if (w > kFastMaxSide || h > kFastMaxSide || std::fabs(a) > kFastMaxAngle) {
    for (int y = 0; y < h; ++y) {
      const uint16_t* srow = sp + static_cast<size_t>(y) * spitch;
      for (int x = 0; x < xend; ++x) {
        int32_t tx, ty;
        turnPoint(x, y, a, tx, ty);
        put(tx, ty, srow, x);
      }
    }
  } else {
    const RotTable& tab = rotTable(g.gfx, w, h);
    const double ar = a * (1.0 / 180.0) * std::numbers::pi;
    const double sa = std::sin(ar), ca = std::cos(ar);
    constexpr double kLim = 0.5 - kNearHalf;
    for (int y = 0; y < h; ++y) {
      const uint16_t* srow = sp + static_cast<size_t>(y) * spitch;
      const size_t row = static_cast<size_t>(y) * w;
      const double* hx = tab.hx.data() + row;
      const double* hy = tab.hy.data() + row;
      for (int x = 0; x < xend; ++x) {
        const double vx = sa * hy[x] + ca * hx[x];
        const double vy = ca * hy[x] - sa * hx[x];
        const double rx = roundEven(vx), ry = roundEven(vy);
        int32_t tx, ty;
        if (std::fabs(vx - rx) > kLim || std::fabs(vy - ry) > kLim) {
          // The direct way, with the point's tabled base angle and distance.
          const double th = (a + tab.phi[row + x]) * (1.0 / 180.0) * std::numbers::pi;
          tx = static_cast<int32_t>(roundEven(tab.hrho[row + x] * std::sin(th)));
          ty = static_cast<int32_t>(roundEven(tab.hrho[row + x] * std::cos(th)));
        } else {
          tx = static_cast<int32_t>(rx);
          ty = static_cast<int32_t>(ry);
        }
        put(tx, ty, srow, x);
      }
    }
  }
  dst.unlock();
  src.unlock();
  return last;
}
