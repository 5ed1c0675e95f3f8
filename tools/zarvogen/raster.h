// Raster drawing for the picture generator: a floating-point canvas with
// anti-aliased shapes (signed-distance based), gradients, noise, blur and the
// conversion to the 24-bit pictures the game loads.
#pragma once
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace gen {

// A colour with components 0..1 (sRGB values, not linearised).
struct Col {
  float r = 0, g = 0, b = 0;
};
Col hex(uint32_t rgb);
Col mix(Col a, Col b, float t);
Col scale(Col c, float k);
Col addc(Col a, Col b);
Col lighten(Col c, float t);  // toward white
Col darken(Col c, float t);   // toward black

float clamp01(float v);
float smoothstep(float e0, float e1, float x);

// Premultiplied colour with coverage.
struct Px {
  float r = 0, g = 0, b = 0, a = 0;
};

// The 24-bit raster written to a picture file.
struct Image8 {
  int w = 0, h = 0;
  std::vector<uint8_t> rgb;  // top-down rows, 3 bytes per pixel
  void set(int x, int y, uint8_t r, uint8_t g, uint8_t b);
  void get(int x, int y, uint8_t& r, uint8_t& g, uint8_t& b) const;
  bool isKey(int x, int y) const;
};

// The 24-bit value of the game's transparent colour (5-6-5 raw 51503).
constexpr uint8_t kKeyR = 200, kKeyG = 36, kKeyB = 120;
// The 5-6-5 word a 24-bit colour becomes in the game's loader.
inline uint16_t to565(uint8_t r, uint8_t g, uint8_t b) {
  return static_cast<uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}
constexpr uint16_t kKey565 = 51503;

class Canvas {
 public:
  Canvas(int w, int h);
  int w() const { return w_; }
  int h() const { return h_; }
  Px& at(int x, int y) { return px_[static_cast<size_t>(y) * w_ + x]; }
  const Px& at(int x, int y) const { return px_[static_cast<size_t>(y) * w_ + x]; }
  bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < w_ && y < h_; }

  // Paints colour c with coverage cov over the pixel (source-over).
  void over(int x, int y, Col c, float cov);
  // Adds light (for glows on black pictures); coverage multiplies the colour.
  void add(int x, int y, Col c, float cov);
  // Sets the colour without touching coverage (for recolouring inside a shape).
  void fill(Col c, float a = 1);

 private:
  int w_, h_;
  std::vector<Px> px_;
};

// --- signed distance functions (negative inside, in pixels) ---
float sdCircle(float x, float y, float cx, float cy, float r);
float sdEllipse(float x, float y, float cx, float cy, float rx, float ry);
float sdBox(float x, float y, float x0, float y0, float x1, float y1, float round = 0);
float sdSegment(float x, float y, float ax, float ay, float bx, float by, float r);
struct Pt {
  float x, y;
};
float sdPolygon(float x, float y, const std::vector<Pt>& poly);

// Paints every pixel of the bounding box (x0,y0)-(x1,y1) whose centre's
// distance d(x, y) is below 0.5 with the paint p(x, y), anti-aliased.
template <class D, class P>
void paint(Canvas& cv, int x0, int y0, int x1, int y1, D d, P p, float opacity = 1,
           bool additive = false) {
  if (x0 < 0) x0 = 0;
  if (y0 < 0) y0 = 0;
  if (x1 > cv.w()) x1 = cv.w();
  if (y1 > cv.h()) y1 = cv.h();
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      float fx = x + 0.5f, fy = y + 0.5f;
      float dist = d(fx, fy);
      float cov = clamp01(0.5f - dist) * opacity;
      if (cov <= 0) continue;
      Col c = p(fx, fy);
      if (additive)
        cv.add(x, y, c, cov);
      else
        cv.over(x, y, c, cov);
    }
}
// Same with the whole canvas as bounding box.
template <class D, class P>
void paintAll(Canvas& cv, D d, P p, float opacity = 1, bool additive = false) {
  paint(cv, 0, 0, cv.w(), cv.h(), d, p, opacity, additive);
}

// Convenience: solid shapes.
void fillCircle(Canvas& cv, float cx, float cy, float r, Col c, float opacity = 1);
void fillEllipse(Canvas& cv, float cx, float cy, float rx, float ry, Col c, float opacity = 1);
void fillBox(Canvas& cv, float x0, float y0, float x1, float y1, Col c, float round = 0,
             float opacity = 1);
void line(Canvas& cv, float ax, float ay, float bx, float by, float width, Col c,
          float opacity = 1);
void fillPoly(Canvas& cv, const std::vector<Pt>& poly, Col c, float opacity = 1);
// A soft radial glow added onto the canvas: intensity falls from the centre
// to radius r with the given exponent.
void glow(Canvas& cv, float cx, float cy, float r, Col c, float power = 2, float strength = 1);

// --- noise (deterministic, integer hashed) ---
uint32_t hash3(int32_t x, int32_t y, uint32_t seed);
float hashf(int32_t x, int32_t y, uint32_t seed);  // 0..1
// Smooth value noise 0..1 with cell size `cell`; when period > 0 the noise
// repeats every `period` pixels (period must be a multiple of cell).
float vnoise(float x, float y, float cell, uint32_t seed, int period = 0);
float fbm(float x, float y, float cell, int octaves, uint32_t seed, int period = 0);

// --- whole-canvas operations ---
void boxBlur(Canvas& cv, int radius, bool wrap = false);
// A drop shadow of the canvas' coverage, offset and blurred, painted under it.
void dropShadow(Canvas& cv, int dx, int dy, int blur, Col c, float strength);
// A hard outline of width 1 around the coverage (painted under).
void outline(Canvas& cv, Col c, float threshold = 0.35f);
// Copies src over dst at (x, y).
void blit(Canvas& dst, const Canvas& src, int x, int y);

// --- conversion to 24-bit ---
enum class Finish {
  kKeyed,   // coverage below one half becomes the transparent colour
  kBlack,   // composited over black (glows, plain pictures)
};
struct FinishOpts {
  Finish mode = Finish::kKeyed;
  bool dither = false;  // ordered dither before the 5-6-5 truncation
  Col under = {0, 0, 0};  // for keyed: colour under half-covered edge pixels
};
Image8 finish(const Canvas& cv, const FinishOpts& o = {});

// Makes sure no visible pixel of a picture truncates to the transparent colour
// (pixels that are the exact key triple are left alone).
void guardKey(Image8& im);
// Sets column 0 and the last two columns to the transparent colour: the game's
// rotator never reads them.
void clearRotatorColumns(Image8& im);

}  // namespace gen
