/*
 * Draws anti-aliased shapes and glows on a floating-point canvas, computes repeatable noise, and
 * turns the canvas into 24-bit pixels. A shape function gives paint a bounding box and a signed
 * distance; paint turns the distance at each pixel centre into coverage and blends through
 * Canvas::over. Canvas pixels hold premultiplied colour, which the blur, shadow, outline and blit
 * steps rely on. Those steps change the canvas in place, so their order shows in the picture.
 * finish comes last: it quantises for the loader's 5-6-5 truncation, then lets guardKey adjust
 * colours that would collide with the transparent one.
 */
#include "raster.h"

#include <algorithm>

namespace gen {

Col hex(uint32_t rgb) {
  return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f};
}
// t is not clamped, so values outside 0..1 extrapolate beyond a or b.
Col mix(Col a, Col b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
Col scale(Col c, float k) { return {c.r * k, c.g * k, c.b * k}; }
Col addc(Col a, Col b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }
Col lighten(Col c, float t) { return mix(c, {1, 1, 1}, t); }
Col darken(Col c, float t) { return mix(c, {0, 0, 0}, t); }

float clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
// e0 and e1 must differ, since their difference is the divisor. With e0 > e1 the ramp falls
// instead of rising. A quarter of the way along gives 0.0625 * 2.5 = 0.156.
float smoothstep(float e0, float e1, float x) {
  float t = clamp01((x - e0) / (e1 - e0));
  return t * t * (3 - 2 * t);
}

// No bounds check: x and y must lie inside w and h, and rgb must already be sized to w * h * 3.
void Image8::set(int x, int y, uint8_t r, uint8_t g, uint8_t b) {
  size_t i = (static_cast<size_t>(y) * w + x) * 3;
  rgb[i] = r;
  rgb[i + 1] = g;
  rgb[i + 2] = b;
}
void Image8::get(int x, int y, uint8_t& r, uint8_t& g, uint8_t& b) const {
  size_t i = (static_cast<size_t>(y) * w + x) * 3;
  r = rgb[i];
  g = rgb[i + 1];
  b = rgb[i + 2];
}
// Compares after 5-6-5 truncation, so any colour in 200..207, 36..39, 120..127 counts as the key,
// not just the exact triple.
bool Image8::isKey(int x, int y) const {
  uint8_t r, g, b;
  get(x, y, r, g, b);
  return to565(r, g, b) == kKey565;
}

Canvas::Canvas(int w, int h) : w_(w), h_(h), px_(static_cast<size_t>(w) * h) {}

// c is plain colour and is premultiplied here by cov. Half coverage over an empty pixel stores
// half the colour with a = 0.5.
void Canvas::over(int x, int y, Col c, float cov) {
  if (!inside(x, y) || cov <= 0) return;
  if (cov > 1) cov = 1;
  Px& p = at(x, y);
  float k = 1 - cov;
  p.r = c.r * cov + p.r * k;
  p.g = c.g * cov + p.g * k;
  p.b = c.b * cov + p.b * k;
  p.a = cov + p.a * k;
}

// Sums may pass 1 and are clamped only on conversion. Coverage becomes 1 however faint the light,
// so a touched pixel stays visible in a keyed finish.
void Canvas::add(int x, int y, Col c, float cov) {
  if (!inside(x, y) || cov <= 0) return;
  Px& p = at(x, y);
  p.r += c.r * cov;
  p.g += c.g * cov;
  p.b += c.b * cov;
  p.a = 1;
}

// Replaces coverage as well as colour; earlier drawing is lost.
void Canvas::fill(Col c, float a) {
  for (Px& p : px_) p = {c.r * a, c.g * a, c.b * a, a};
}

static float len(float x, float y) { return std::sqrt(x * x + y * y); }

float sdCircle(float x, float y, float cx, float cy, float r) { return len(x - cx, y - cy) - r; }

float sdEllipse(float x, float y, float cx, float cy, float rx, float ry) {
  float px = (x - cx) / rx, py = (y - cy) / ry;
  float l = len(px, py);
  // At the exact centre the gradient below would divide by zero; the nearest edge is the shorter
  // radius away.
  if (l == 0) return -std::min(rx, ry);
  // First-order correction by the gradient gives a near-true distance.
  float gx = px / (rx * l), gy = py / (ry * l);
  float g = len(gx, gy);
  return (l - 1) / g;
}

float sdBox(float x, float y, float x0, float y0, float x1, float y1, float round) {
  float cx = (x0 + x1) * 0.5f, cy = (y0 + y1) * 0.5f;
  // The box shrinks by the corner radius here and grows back by it in the return, which rounds the
  // corners. round should not exceed half the shorter side.
  float hx = (x1 - x0) * 0.5f - round, hy = (y1 - y0) * 0.5f - round;
  float qx = std::fabs(x - cx) - hx, qy = std::fabs(y - cy) - hy;
  float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
  return len(ox, oy) + std::min(std::max(qx, qy), 0.0f) - round;
}

float sdSegment(float x, float y, float ax, float ay, float bx, float by, float r) {
  float pax = x - ax, pay = y - ay, bax = bx - ax, bay = by - ay;
  float dd = bax * bax + bay * bay;
  // Clamping h to the segment gives round ends. A zero-length segment takes h = 0 and becomes a
  // circle of radius r.
  float h = dd > 0 ? clamp01((pax * bax + pay * bay) / dd) : 0;
  return len(pax - bax * h, pay - bay * h) - r;
}

// Needs at least one point. The squared distance to the nearest edge is kept and the root taken
// once at the end; the sign comes from even-odd crossings, so either winding works.
float sdPolygon(float x, float y, const std::vector<Pt>& v) {
  size_t n = v.size();
  float d = (x - v[0].x) * (x - v[0].x) + (y - v[0].y) * (y - v[0].y);
  float s = 1;
  for (size_t i = 0, j = n - 1; i < n; j = i, ++i) {
    float ex = v[j].x - v[i].x, ey = v[j].y - v[i].y;
    float wx = x - v[i].x, wy = y - v[i].y;
    float ee = ex * ex + ey * ey;
    float h = ee > 0 ? clamp01((wx * ex + wy * ey) / ee) : 0;
    float bx = wx - ex * h, by = wy - ey * h;
    d = std::min(d, bx * bx + by * by);
    // The half-open test (>= at one end, < at the other) counts a vertex shared by two edges once,
    // so the sign does not flip twice there.
    bool c1 = y >= v[i].y, c2 = y < v[j].y, c3 = ex * wy > ey * wx;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
  }
  return s * std::sqrt(d);
}

// Coverage reaches half a pixel past the outline, so the box has a margin. The upper bounds are
// exclusive and int() truncates, hence the larger 3.
void fillCircle(Canvas& cv, float cx, float cy, float r, Col c, float opacity) {
  paint(
      cv, int(cx - r - 2), int(cy - r - 2), int(cx + r + 3), int(cy + r + 3),
      [&](float x, float y) { return sdCircle(x, y, cx, cy, r); }, [&](float, float) { return c; },
      opacity);
}
void fillEllipse(Canvas& cv, float cx, float cy, float rx, float ry, Col c, float opacity) {
  paint(
      cv, int(cx - rx - 2), int(cy - ry - 2), int(cx + rx + 3), int(cy + ry + 3),
      [&](float x, float y) { return sdEllipse(x, y, cx, cy, rx, ry); },
      [&](float, float) { return c; }, opacity);
}
void fillBox(Canvas& cv, float x0, float y0, float x1, float y1, Col c, float round,
             float opacity) {
  paint(
      cv, int(x0 - 2), int(y0 - 2), int(x1 + 3), int(y1 + 3),
      [&](float x, float y) { return sdBox(x, y, x0, y0, x1, y1, round); },
      [&](float, float) { return c; }, opacity);
}
void line(Canvas& cv, float ax, float ay, float bx, float by, float width, Col c, float opacity) {
  float r = width * 0.5f;
  paint(
      cv, int(std::min(ax, bx) - r - 2), int(std::min(ay, by) - r - 2),
      int(std::max(ax, bx) + r + 3), int(std::max(ay, by) + r + 3),
      [&](float x, float y) { return sdSegment(x, y, ax, ay, bx, by, r); },
      [&](float, float) { return c; }, opacity);
}
void fillPoly(Canvas& cv, const std::vector<Pt>& poly, Col c, float opacity) {
  // With an empty polygon these inverted bounds survive, paint visits no pixel, and sdPolygon is
  // not called.
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (const Pt& p : poly) {
    x0 = std::min(x0, p.x);
    y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x);
    y1 = std::max(y1, p.y);
  }
  paint(
      cv, int(x0 - 2), int(y0 - 2), int(x1 + 3), int(y1 + 3),
      [&](float x, float y) { return sdPolygon(x, y, poly); }, [&](float, float) { return c; },
      opacity);
}

void glow(Canvas& cv, float cx, float cy, float r, Col c, float power, float strength) {
  int x0 = int(cx - r - 1), y0 = int(cy - r - 1), x1 = int(cx + r + 2), y1 = int(cy + r + 2);
  for (int y = std::max(0, y0); y < std::min(cv.h(), y1); ++y)
    for (int x = std::max(0, x0); x < std::min(cv.w(), x1); ++x) {
      float d = len(x + 0.5f - cx, y + 0.5f - cy) / r;
      // Beyond r the base 1 - d would be negative, and pow gives NaN for that with a fractional
      // exponent.
      if (d >= 1) continue;
      float k = std::pow(1 - d, power) * strength;
      cv.add(x, y, c, k);
    }
}

// Works in unsigned arithmetic, where overflow wraps by definition, so the same inputs give the
// same noise on any platform.
uint32_t hash3(int32_t x, int32_t y, uint32_t seed) {
  uint32_t h = seed * 0x9E3779B9u;
  h ^= static_cast<uint32_t>(x) * 0x85EBCA6Bu;
  h = (h << 13) | (h >> 19);
  h ^= static_cast<uint32_t>(y) * 0xC2B2AE35u;
  h ^= h >> 16;
  h *= 0x7FEB352Du;
  h ^= h >> 15;
  h *= 0x846CA68Bu;
  h ^= h >> 16;
  return h;
}
// Keeps 24 bits, which a float holds exactly, so the result cannot round up to 1.
float hashf(int32_t x, int32_t y, uint32_t seed) { return (hash3(x, y, seed) >> 8) / 16777216.0f; }

float vnoise(float x, float y, float cell, uint32_t seed, int period) {
  float fx = x / cell, fy = y / cell;
  int ix = int(std::floor(fx)), iy = int(std::floor(fy));
  float tx = fx - ix, ty = fy - iy;
  tx = tx * tx * (3 - 2 * tx);
  ty = ty * ty * (3 - 2 * ty);
  // Number of cells before the lattice repeats: period 64 with cell 16 gives 4, so cell 4 reuses
  // the value of cell 0.
  int pc = period > 0 ? int(period / cell + 0.5f) : 0;
  auto at = [&](int cx, int cy) {
    if (pc > 0) {
      // % keeps the sign of a negative operand; adding pc brings it into range, so with pc = 4
      // cell -1 becomes 3.
      cx = ((cx % pc) + pc) % pc;
      cy = ((cy % pc) + pc) % pc;
    }
    return hashf(cx, cy, seed);
  };
  float a = at(ix, iy), b = at(ix + 1, iy), c = at(ix, iy + 1), d = at(ix + 1, iy + 1);
  return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

// octaves must be at least 1, or norm stays 0. Halving the cell doubles the cell count per period,
// so finer octaves still tile.
float fbm(float x, float y, float cell, int octaves, uint32_t seed, int period) {
  float sum = 0, amp = 1, norm = 0;
  for (int o = 0; o < octaves; ++o) {
    sum += vnoise(x, y, cell, seed + o * 101u, period) * amp;
    norm += amp;
    amp *= 0.5f;
    cell *= 0.5f;
    if (cell < 1) break;
  }
  return sum / norm;
}

// A horizontal then a vertical pass give the same result as a square window at far lower cost.
void boxBlur(Canvas& cv, int radius, bool wrap) {
  if (radius <= 0) return;
  int w = cv.w(), h = cv.h();
  std::vector<Px> tmp(static_cast<size_t>(w) * h);
  auto pass = [&](bool horiz) {
    int n = horiz ? w : h, m = horiz ? h : w;
    for (int j = 0; j < m; ++j)
      for (int i = 0; i < n; ++i) {
        Px s;
        int cnt = 0;
        for (int k = -radius; k <= radius; ++k) {
          int q = i + k;
          if (wrap)
            q = ((q % n) + n) % n;
          else if (q < 0 || q >= n)
            continue;
          const Px& p = horiz ? cv.at(q, j) : cv.at(j, q);
          s.r += p.r;
          s.g += p.g;
          s.b += p.b;
          s.a += p.a;
          ++cnt;
        }
        // The divisor is the full window even at an edge, so without wrap the outside counts as
        // transparent: radius 1 at the border of an opaque row gives 2/3.
        float inv = 1.0f / (2 * radius + 1);
        (void)cnt;
        Px& o = horiz ? tmp[static_cast<size_t>(j) * w + i] : tmp[static_cast<size_t>(i) * w + j];
        o = {s.r * inv, s.g * inv, s.b * inv, s.a * inv};
      }
    // Copied back only after the whole pass, because the window must read values this pass has not
    // yet blurred.
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) cv.at(x, y) = tmp[static_cast<size_t>(y) * w + x];
  };
  pass(true);
  pass(false);
}

void dropShadow(Canvas& cv, int dx, int dy, int blur, Col c, float strength) {
  Canvas sh(cv.w(), cv.h());
  for (int y = 0; y < cv.h(); ++y)
    for (int x = 0; x < cv.w(); ++x) {
      int sx = x - dx, sy = y - dy;
      if (!cv.inside(sx, sy)) continue;
      float a = cv.at(sx, sy).a;
      sh.at(x, y) = {0, 0, 0, a};
    }
  boxBlur(sh, blur);
  for (int y = 0; y < cv.h(); ++y)
    for (int x = 0; x < cv.w(); ++x) {
      Px& p = cv.at(x, y);
      // A strength above 1 hardens the shadow: blurred coverage 0.4 at strength 2 becomes 0.8.
      float sa = clamp01(sh.at(x, y).a * strength);
      // shadow goes under: p = p + shadow * (1 - p.a)
      float k = sa * (1 - p.a);
      p.r += c.r * k;
      p.g += c.g * k;
      p.b += c.b * k;
      p.a += k;
    }
}

void outline(Canvas& cv, Col c, float threshold) {
  int w = cv.w(), h = cv.h();
  // Coverage is copied first because the loop sets pixels to 1; reading the canvas directly would
  // let the outline spread from pixel to pixel.
  std::vector<float> a(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) a[static_cast<size_t>(y) * w + x] = cv.at(x, y).a;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float m = 0;
      for (int j = -1; j <= 1; ++j)
        for (int i = -1; i <= 1; ++i) {
          int sx = x + i, sy = y + j;
          if (sx < 0 || sy < 0 || sx >= w || sy >= h) continue;
          m = std::max(m, a[static_cast<size_t>(sy) * w + sx]);
        }
      if (m < threshold) continue;
      Px& p = cv.at(x, y);
      // Opaque pixels get k = 0 and keep their colour, while soft edge pixels are filled up with c
      // and become opaque.
      float k = 1 - p.a;
      p.r += c.r * k;
      p.g += c.g * k;
      p.b += c.b * k;
      p.a = 1;
    }
}

// Blends by source coverage rather than overwriting; parts of src that fall outside dst are
// dropped.
void blit(Canvas& dst, const Canvas& src, int ox, int oy) {
  for (int y = 0; y < src.h(); ++y)
    for (int x = 0; x < src.w(); ++x) {
      if (!dst.inside(x + ox, y + oy)) continue;
      const Px& s = src.at(x, y);
      Px& d = dst.at(x + ox, y + oy);
      float k = 1 - s.a;
      d = {s.r + d.r * k, s.g + d.g * k, s.b + d.b * k, s.a + d.a * k};
    }
}

static const int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

// A negative dither means plain rounding. With step 8, the value 100 reaches 104 for half of the
// 16 thresholds and truncates to 96 for the rest, averaging 100.
static uint8_t quant(float v, int step, float dither) {
  // v in 0..1; dither in [0,1) moves the value within one 5-6-5 step.
  float f = clamp01(v) * 255.0f;
  int i;
  if (dither >= 0)
    i = int(std::floor(f + dither * step));  // the loader truncates to the step
  else
    i = int(std::floor(f + 0.5f));
  return static_cast<uint8_t>(i < 0 ? 0 : (i > 255 ? 255 : i));
}

Image8 finish(const Canvas& cv, const FinishOpts& o) {
  Image8 im;
  im.w = cv.w();
  im.h = cv.h();
  im.rgb.assign(static_cast<size_t>(im.w) * im.h * 3, 0);
  for (int y = 0; y < im.h; ++y)
    for (int x = 0; x < im.w; ++x) {
      const Px& p = cv.at(x, y);
      // Adding 0.5 centres the thresholds, which run from 0.03 to 0.97 and so stay below one full
      // step.
      float dth = o.dither ? (kBayer[y & 3][x & 3] + 0.5f) / 16.0f : -1.0f;
      if (o.mode == Finish::kKeyed) {
        if (p.a < 0.5f) {
          im.set(x, y, kKeyR, kKeyG, kKeyB);
          continue;
        }
        // Edge pixels keep their own colour mixed with the chosen underlay.
        float k = 1 - clamp01(p.a);
        Col c = {p.r + o.under.r * k, p.g + o.under.g * k, p.b + o.under.b * k};
        im.set(x, y, quant(c.r, 8, dth), quant(c.g, 4, dth), quant(c.b, 8, dth));
      } else {
        // Premultiplied colour is already the composite over black, so coverage is not needed.
        im.set(x, y, quant(p.r, 8, dth), quant(p.g, 4, dth), quant(p.b, 8, dth));
      }
    }
  // Must follow quantisation, since rounding and dither can move a colour into the key's 5-6-5
  // bucket.
  guardKey(im);
  return im;
}

void guardKey(Image8& im) {
  for (int y = 0; y < im.h; ++y)
    for (int x = 0; x < im.w; ++x) {
      uint8_t r, g, b;
      im.get(x, y, r, g, b);
      if (to565(r, g, b) != kKey565) continue;
      if (r == kKeyR && g == kKeyG && b == kKeyB) continue;
      // Green here is 36..39, so adding 4 moves it exactly one 6-bit step, to 40..43, without
      // overflow.
      im.set(x, y, r, static_cast<uint8_t>(g + 4), b);
    }
}

void clearRotatorColumns(Image8& im) {
  for (int y = 0; y < im.h; ++y)
    for (int x = 0; x < im.w; ++x)
      if (x == 0 || x >= im.w - 2) im.set(x, y, kKeyR, kKeyG, kKeyB);
}

}  // namespace gen
