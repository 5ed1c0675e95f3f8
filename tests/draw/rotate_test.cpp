// Angles and the rotator: rounding, rotleft, turnmopo, turnpikseli and
// surffaa, whose fast path must give exactly what the plain formula gives.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "draw/rotate.h"
#include "gfx/surface.h"
#include "state/game.h"
#include "support/fresh.h"

namespace {

struct Fixture : FreshGame {
};

// The point rule written out plainly, step by step.
void refPoint(int x, int y, double a, int& ox, int& oy) {
  double phi;
  // The arctangent of x over y measures the angle from the +y axis towards +x, so (4, 4) gives 45
  // degrees. A zero y would divide by zero, which is why points on an axis take the branch below.
  if (x != 0 && y != 0)
    phi = std::atan(static_cast<double>(x) / static_cast<double>(y)) * 180.0 * (1.0 / std::numbers::pi);
  else
    phi = 1.5707963267948966;
  // A point on either axis is turned by its length alone, so (112, 0) and (0, 112) land on the
  // same spot.
  const double rho = std::sqrt(static_cast<double>(x * x + y * y));
  const double th = (a + phi) * (1.0 / 180.0) * std::numbers::pi;
  // The factor 0.5 makes the turned picture half the source's size: (4, 4) at angle 0 has rho 5.66
  // and gives (2, 2).
  ox = static_cast<int>(std::nearbyint(0.5 * rho * std::sin(th)));
  oy = static_cast<int>(std::nearbyint(0.5 * rho * std::cos(th)));
}

// The rotator written out plainly: every source pixel turned on its own.
// A column x + 1 that would lie beyond a narrow picture's row is not read.
void refSurffaa(const Surface& src, Surface& dst, int a) {
  const int w = src.width(), h = src.height();
  int A, B, C, t;
  // Turning three corners gives the offset that centres the picture. Each call keeps one
  // coordinate and drops the other into t: A is the x of (w, 0), B the y of (0, h), C the x of (w,
  // h).
  refPoint(w, 0, a, A, t);
  refPoint(0, h, a, t, B);
  refPoint(w, h, a, C, t);
  const int oy = static_cast<int>(std::nearbyint((B - A) * 0.5));
  const int ox = static_cast<int>(std::nearbyint(C * 0.5));
  const int cx = dst.width() / 2 - ox, cy = dst.height() / 2 - oy;
  // Halving lets several source pixels land on one destination pixel, and the last one written
  // stays. The order, rows outside and columns inside, is therefore part of the result a fast path
  // must give.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      int tx, ty;
      refPoint(x, y, a, tx, ty);
      const int px = tx + cx, py = ty + cy;
      // Two limits cross over the axes: the row is also held below the destination's width, and
      // the column below the source's height less 2. A 40 x 24 source thus gives up columns 1 to
      // 22 only.
      if (px >= 0 && px < dst.width() && py >= 0 && py < dst.width() && py < dst.height() &&
          x < h - 2 && x + 1 < w)
        dst.setPixel(px, py, src.pixel(x + 1, y));
    }
}

// Each pixel gets its own value, counted from 1, so a mismatch shows which source pixel was taken.
// The largest source here, 112 x 112, ends at 12544 and still fits 16 bits.
SurfacePtr numbered(int w, int h) {
  SurfacePtr s = createSurface(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) s->setPixel(x, y, static_cast<uint16_t>(1 + y * w + x));
  return s;
}

// The fill has to come before the key is taken, since the key is read from a pixel of the frame.
SurfacePtr keyedFrame(int w, int h) {
  SurfacePtr s = createSurface(w, h);
  fillColor(*s, kTransparent);
  colorKeyFromPixel(*s, 1, 1);
  return s;
}

}  // namespace

TEST(Rnd, RoundsHalvesToEven) {
  struct Case {
    double v;
    int want;
  } cases[] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {0.5, 0}, {1.5, 2}, {-0.5, 0}, {-1.5, -2},
               {2.4999999, 2}, {2.5000001, 3}, {-3.7, -4}, {1e6 + 0.5, 1000000}};
  for (const Case& c : cases) EXPECT_EQ(rnd(c.v), c.want) << c.v;
}

// The quick rounding agrees with nearbyint wherever the result fits: next
// to halves, just under one half, round 2^52 where doubles stop having
// fractions, and over a spread of values of every size.
TEST(Rnd, AgreesWithNearbyintOverTheInt32Range) {
  std::vector<double> v = {0.0, -0.0, 0.49999999999999994, -0.49999999999999994, 0.5000000000000001,
                           2147483647.0, -2147483648.0, 2147483646.5, -2147483647.5, 1e9 + 0.5,
                           std::nextafter(0.5, 0.0), std::nextafter(1.5, 2.0), std::nextafter(-2.5, -3.0)};
  uint64_t s = 12345;
  for (int i = 0; i < 200000; ++i) {
    s = s * 6364136223846793005ull + 1442695040888963407ull;
    // The top 53 bits over 2^53 fill a double's fraction exactly; scales from 2^0 to 2^31 then
    // spread the values over small and large sizes alike.
    const double unit = static_cast<double>(s >> 11) / 9007199254740992.0;  // [0, 1)
    const double scale = std::ldexp(1.0, static_cast<int>((s >> 3) % 32));
    v.push_back((unit * 2 - 1) * scale);
    // A random value hardly ever falls on a half, so each one also adds the half above its floor:
    // 7.3 adds 7.5, which must round to 8.
    v.push_back(std::floor(v.back()) + 0.5);
  }
  for (double x : v) ASSERT_EQ(rnd(x), static_cast<int32_t>(std::nearbyint(x))) << std::hexfloat << x;
}

TEST(Rotleft, GivesTheVectorAndItsRounding) {
  struct Case {
    double a, d;
    int rdx, rdy;
    double rdxf, rdyf;
  } cases[] = {{90, 10, 0, 10, 0, 10},
               {45, 1, 1, 1, std::sqrt(0.5), std::sqrt(0.5)},
               {0, 2.5, 2, 0, 2.5, 0},
               {180, 3.5, -4, 0, -3.5, 0},
               {270, 2, 0, -2, 0, -2},
               {-90, 1, 0, -1, 0, -1}};
  for (const Case& c : cases) {
    Fixture f;
    const Rd v = rotleft(c.a, c.d);
    EXPECT_EQ(v.x, c.rdx) << c.a;
    EXPECT_EQ(v.y, c.rdy) << c.a;
    EXPECT_NEAR(v.xf, c.rdxf, 1e-12) << c.a;
    EXPECT_NEAR(v.yf, c.rdyf, 1e-12) << c.a;
  }
}

TEST(Turnmopo, CorrectsOnceEachWayAndSetsTheFrame) {
  struct Case {
    double angle, wantAngle;
    // The frame is the corrected angle over ten, halves to even: 15 gives 2, 25 also gives 2, 355
    // gives 36. One correction adds or takes 360 a single time, so -400 stops at -40 with frame
    // -4, and 360 itself is left as it is.
    int frame;
  } cases[] = {{-10, 350, 35}, {370, 10, 1}, {360, 360, 36}, {5, 5, 0},   {15, 15, 2},
               {25, 25, 2},    {-400, -40, -4}, {0, 0, 0},   {355, 355, 36}, {720, 360, 36}};
  for (int player : {0, 1})
    for (const Case& c : cases) {
      Fixture f;
      f.g.bikes[player].angle = c.angle;
      turnmopo(f.g, player);
      EXPECT_DOUBLE_EQ(f.g.bikes[player].angle, c.wantAngle) << c.angle;
      EXPECT_EQ(f.g.bikes[player].frame, c.frame) << c.angle;
      // The other bike must stay untouched, which a fresh game for each case makes visible.
      EXPECT_EQ(f.g.bikes[1 - player].frame, 0);
    }
}

TEST(Turnpikseli, TurnsAndHalvesAPoint) {
  for (double a : {0.0, 10.0, -90.0, 123.0, -350.0}) {
    const Turned t = turnpikseli(0, 0, a);
    EXPECT_EQ(t.x, 0);
    EXPECT_EQ(t.y, 0);
  }
  const Turned four = turnpikseli(4, 4, 0);
  EXPECT_EQ(four.x, 2);
  EXPECT_EQ(four.y, 2);
  for (int x = 1; x < 40; ++x)
    for (int y = 1; y < 40; ++y) {
      const Turned t = turnpikseli(x, y, 0);
      // An odd coordinate halves to a tie that the sine's tiny error can tip either way, so 3 may
      // give 1 or 2. Even ones must be exact.
      EXPECT_LE(std::abs(2 * t.x - x), 1) << x << "," << y;
      EXPECT_LE(std::abs(2 * t.y - y), 1) << x << "," << y;
      if (x % 2 == 0) {
        EXPECT_EQ(t.x, x / 2);
      }
      if (y % 2 == 0) {
        EXPECT_EQ(t.y, y / 2);
      }
    }
  // A positive angle turns +y towards +x; the axes use the fixed base angle
  // 1.5707963267948966 degrees, so (0, 20) at -90 lands a little off -x.
  const Turned right = turnpikseli(0, 20, 90);
  EXPECT_EQ(right.x, 10);
  EXPECT_EQ(right.y, 0);
  const Turned left = turnpikseli(0, 200, -90);
  EXPECT_EQ(left.x, -100);
  EXPECT_EQ(left.y, 3);  // 100 * sin(1.5708 degrees) = 2.74
}

TEST(Surffaa, MatchesThePlainFormulaAtEveryFrameOfASet) {
  struct Size {
    // The shapes make different limits bite: 40 x 24 is cut by its height, 24 x 40 by its width,
    // 36 x 34 goes into a frame lower than wide, and 1 x 1 has no column to draw, so its frame
    // stays as filled.
    int sw, sh, dw, dh;
  } sizes[] = {{30, 30, 15, 15}, {112, 112, 56, 56}, {40, 24, 40, 40}, {24, 40, 40, 40},
               {7, 7, 3, 3},     {36, 34, 18, 17},   {1, 1, 1, 1},     {2, 3, 2, 2}};
  for (const Size& s : sizes) {
    Fixture f;
    SurfacePtr src = numbered(s.sw, s.sh);
    for (int k = 0; k <= 36; ++k) {
      SurfacePtr fast = keyedFrame(s.dw, s.dh), ref = keyedFrame(s.dw, s.dh);
      surffaa(f.g, *src, *fast, -10 * k);
      refSurffaa(*src, *ref, -10 * k);
      for (int y = 0; y < s.dh; ++y)
        for (int x = 0; x < s.dw; ++x)
          ASSERT_EQ(fast->pixel(x, y), ref->pixel(x, y))
              << s.sw << "x" << s.sh << " frame " << k << " at (" << x << ", " << y << ")";
    }
  }
}

TEST(Surffaa, MatchesThePlainFormulaAtAnyAngleOfPlay) {
  // Wrecks, corpses and turned houses use any whole angle.
  Fixture f;
  SurfacePtr src = numbered(30, 30);
  SurfacePtr house = numbered(50, 31);
  // A step of 7 reaches angles between the ten-degree frames, on both sides of zero and beyond a
  // full turn.
  for (int a = -720; a <= 720; a += 7) {
    SurfacePtr fast = keyedFrame(15, 15), ref = keyedFrame(15, 15);
    surffaa(f.g, *src, *fast, a);
    refSurffaa(*src, *ref, a);
    for (int y = 0; y < 15; ++y)
      for (int x = 0; x < 15; ++x) ASSERT_EQ(fast->pixel(x, y), ref->pixel(x, y)) << a;
    SurfacePtr hf = keyedFrame(50, 50), hr = keyedFrame(50, 50);
    surffaa(f.g, *house, *hf, a);
    refSurffaa(*house, *hr, a);
    for (int y = 0; y < 50; ++y)
      for (int x = 0; x < 50; ++x) ASSERT_EQ(hf->pixel(x, y), hr->pixel(x, y)) << a;
  }
}

TEST(Surffaa, AtAngleZeroTheFrameIsOneRowLowerAndNeverReadsColumnZero) {
  Fixture f;
  // A is 2, B and C are 56: cx = 0, cy = 1.
  int A, B, C, t;
  refPoint(112, 0, 0, A, t);
  refPoint(0, 112, 0, t, B);
  refPoint(112, 112, 0, C, t);
  EXPECT_EQ(A, 2);
  EXPECT_EQ(B, 56);
  EXPECT_EQ(C, 56);
  SurfacePtr src = createSurface(112, 112);
  fillColor(*src, 1000);
  // The two outer columns carry marker values, so a single wrong read shows up in the frame at any
  // angle.
  for (int y = 0; y < 112; ++y) {
    src->setPixel(0, y, 1);    // never read
    src->setPixel(111, y, 2);  // only column x + 1 of x = 110, which is not mapped
  }
  for (int k = 0; k <= 36; ++k) {
    SurfacePtr dst = keyedFrame(56, 56);
    surffaa(f.g, *src, *dst, -10 * k);
    for (int y = 0; y < 56; ++y)
      for (int x = 0; x < 56; ++x) {
        ASSERT_NE(dst->pixel(x, y), 1) << k;
        ASSERT_NE(dst->pixel(x, y), 2) << k;
      }
    if (k == 0) {
      for (int x = 0; x < 56; ++x) EXPECT_EQ(dst->pixel(x, 0), kTransparent) << x;
      // Source point (0, 0) lands here through cy = 1 and brings the pixel of column 1.
      EXPECT_EQ(dst->pixel(0, 1), 1000);
      EXPECT_EQ(dst->pixel(27, 28), 1000);
    }
  }
}

TEST(Surffaa, GivesTheLastPointTurned) {
  Fixture f;
  SurfacePtr src = numbered(30, 30);
  SurfacePtr dst = keyedFrame(15, 15);
  const Turned t = surffaa(f.g, *src, *dst, -40);
  int rx, ry;
  // The result is the bottom-right source point before the centring offset is added. It is
  // returned even though column 29 lies past the drawing limit of 28.
  refPoint(29, 29, -40, rx, ry);
  EXPECT_EQ(t.x, rx);
  EXPECT_EQ(t.y, ry);
}

TEST(Surffaa, UnreachedDestinationPixelsKeepTheirValue) {
  Fixture f;
  SurfacePtr src = numbered(30, 30);
  SurfacePtr dst = createSurface(40, 40);
  // The source's values end at 900, so 4242 can only be left over from this fill. The halved
  // picture covers about 15 pixels round the centre and leaves the corners alone.
  fillColor(*dst, 4242);
  surffaa(f.g, *src, *dst, -30);
  EXPECT_EQ(dst->pixel(0, 0), 4242);
  EXPECT_EQ(dst->pixel(39, 39), 4242);
  EXPECT_NE(dst->pixel(20, 20), 4242);
}
