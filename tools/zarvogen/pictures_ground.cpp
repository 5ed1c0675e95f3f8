// Street textures katu0..katu5 (seamless 256 x 256 tiles, mid-dark for the
// dusk, so headlights and explosions show) and the gang emblem strip.
#include <algorithm>
#include <cmath>
#include <string>

#include "pictures_art.h"
#include "pictures_font.h"

namespace gen {

namespace {

// Side of a street tile in pixels. The 64 px slabs, 16 x 8 px bricks and the cell grids all divide
// it into whole numbers of pieces, which the wrapping at the tile border relies on.
const int T = 256;
const float kPi = 3.14159265f;

Image8 tile(const Canvas& cv) {
  FinishOpts fo;
  fo.mode = Finish::kBlack;
  fo.dither = true;  // 4 x 4 pattern: the tile stays seamless
  return finish(cv, fo);
}

// C++ % keeps the sign of the dividend, so -1 % 20 is -1; adding n and reducing again gives 19. n
// must be positive.
int wrapi(int v, int n) { return ((v % n) + n) % n; }

// Jittered-grid cells: distances to the nearest and second nearest centre.
void cells(float x, float y, int n, uint32_t seed, float& f1, float& f2, int& id) {
  // The grid has n x n cells over the tile: n = 20 gives cells of 12.8 px, n = 64 gives cells of 4
  // px.
  float cs = float(T) / n;
  int cx = int(std::floor(x / cs)), cy = int(std::floor(y / cs));
  f1 = f2 = 1e9f;
  id = 0;
  // A centre in a neighbouring cell can be nearer than the one in the point's own cell, so the 3 x
  // 3 block round the point is searched.
  for (int j = -1; j <= 1; ++j)
    for (int i = -1; i <= 1; ++i) {
      int gx = cx + i, gy = cy + j;
      // The jitter is hashed from the wrapped cell number, but the position below uses the
      // unwrapped one. With n = 20, cell -1 borrows the jitter of cell 19 yet stays left of the
      // border, so stones continue across the seam.
      int wx = wrapi(gx, n), wy = wrapi(gy, n);
      float px = (gx + 0.2f + 0.6f * hashf(wx, wy, seed)) * cs;
      float py = (gy + 0.2f + 0.6f * hashf(wx, wy, seed + 1)) * cs;
      float d = std::sqrt((x - px) * (x - px) + (y - py) * (y - py));
      if (d < f1) {
        // The old nearest distance moves to second place before it is overwritten; swapping these
        // two lines would make f1 and f2 equal.
        f2 = f1;
        f1 = d;
        // Built from wrapped numbers, so both halves of a stone cut by the border get the same id,
        // and with it the same colour.
        id = wy * n + wx;
      } else if (d < f2) {
        f2 = d;
      }
    }
}

Image8 makeStreet(int k) {
  Canvas cv(T, T);
  for (int y = 0; y < T; ++y)
    for (int x = 0; x < T; ++x) {
      float fx = x + 0.5f, fy = y + 0.5f;
      float g = hashf(x, y, 1000 + k);
      Col c;
      switch (k) {
        case 0: {  // asphalt
          float n = fbm(fx, fy, 64, 5, 1010, T);
          c = scale(hex(0x444450), 0.82f + 0.3f * n + 0.14f * (g - 0.5f));
          float crack = fbm(fx, fy, 64, 3, 1011, T);
          // The crack follows the thin contour where the noise passes 0.5. The second noise keeps
          // just the stretches above 0.7, so short cracks remain instead of closed loops.
          if (std::fabs(crack - 0.5f) < 0.005f && vnoise(fx, fy, 32, 1012, T) > 0.7f)
            c = scale(c, 0.82f);
          if (vnoise(fx, fy, 64, 1013, T) > 0.75f) c = scale(c, 0.9f);  // patches
          break;
        }
        case 1: {  // cobblestones
          float f1, f2;
          int id;
          cells(fx, fy, 20, 1020, f1, f2, id);
          // The difference is zero halfway between two centres and grows toward a stone's middle,
          // so small values trace the joints.
          float stone = f2 - f1;
          Col base = mix(hex(0x585460), hex(0x6A6058), hashf(id, 0, 1021));
          c = scale(base, 0.85f + 0.25f * fbm(fx, fy, 8, 2, 1022, T));
          // Distances of 5 and 6 give 1, a joint; 4 and 6.5 give 2.5, the darker rim of a stone; 3
          // and 9 give 6, its plain face.
          if (stone < 1.6f) c = hex(0x26242A);
          else if (stone < 3.0f) c = scale(c, 0.78f);
          c = scale(c, 0.95f + 0.1f * g);
          break;
        }
        case 2: {  // concrete slabs
          int sx = x / 64, sy = y / 64;
          float lx = x % 64, ly = y % 64;
          float v = hashf(sx, sy, 1030);
          c = scale(hex(0x505056), 0.9f + 0.15f * v + 0.15f * (fbm(fx, fy, 32, 4, 1031, T) - 0.5f));
          c = scale(c, 0.95f + 0.08f * g);
          // Just the left and top edges of a slab are drawn, a dark joint and then a bright edge
          // one pixel further in. The next slab's joint closes the other two sides.
          if (lx < 1 || ly < 1) c = hex(0x2E2E34);
          else if (lx < 2 || ly < 2) c = scale(c, 1.12f);
          if (vnoise(fx, fy, 32, 1032, T) > 0.8f) c = scale(c, 0.85f);
          break;
        }
        case 3: {  // gravel and packed dirt
          float n = fbm(fx, fy, 64, 4, 1040, T);
          c = mix(hex(0x40392E), hex(0x544A3C), n);
          float f1, f2;
          int id;
          cells(fx, fy, 64, 1041, f1, f2, id);
          // A pebble is a disc of radius 1.3 px round its cell's centre, shaded by its id; the
          // packed dirt shows between them.
          if (f1 < 1.3f) c = mix(hex(0x7A7468), hex(0x3A3430), hashf(id, 1, 1042));
          c = scale(c, 0.9f + 0.2f * g);
          break;
        }
        case 4: {  // brick paving in a running bond
          int row = y / 8;
          int off = (row & 1) ? 8 : 0;
          int bx = (x + off) / 16;
          float lx = (x + off) % 16, ly = y % 8;
          // Wrapping joins the brick split by the border in odd rows: x = 250 gives (250 + 8) / 16
          // = 16, wrapped to 0, the same brick as x = 0.
          float v = hashf(wrapi(bx, 16), row, 1050);
          c = mix(hex(0x5E342E), hex(0x704236), v);
          c = scale(c, 0.88f + 0.2f * fbm(fx, fy, 16, 2, 1051, T) + 0.06f * g);
          if (lx < 1 || ly < 1) c = hex(0x2A2226);
          break;
        }
        default: {  // wet asphalt with puddles mirroring the dusk sky
          float n = fbm(fx, fy, 64, 5, 1060, T);
          c = scale(hex(0x3C3C46), 0.82f + 0.3f * n + 0.16f * (g - 0.5f));
          float p = fbm(fx, fy, 64, 4, 1061, T);
          if (p > 0.62f) {
            // a puddle: dark water with a faint dusk sky in it
            float t = smoothstep(0.62f, 0.64f, p);
            float sky = vnoise(fx, fy * 0.25f, 16, 1062, T);
            Col refl = mix(hex(0x262A3C), hex(0x4A3A4A), sky);
            // The blend t reaches 1 at p = 0.64, so the rim colour between 0.64 and 0.65 is laid
            // on at full strength just inside the soft edge.
            if (p > 0.64f && p < 0.65f) refl = hex(0x5A5A66);  // the rim catches light
            c = mix(c, refl, t);
          }
          break;
        }
      }
      cv.at(x, y) = {c.r, c.g, c.b, 1};
    }
  return tile(cv);
}

// ------------------------------------------------------------- emblems

void badge(Canvas& cv, float cx, float cy, Col ring, Col field) {
  paintAll(
      cv, [&](float x, float y) { return sdCircle(x, y, cx, cy, 46); },
      [&](float x, float y) {
        // Distance from the centre picks the band: ring beyond 40, a dark line from 38 to 40,
        // field inside. t runs from 0 at the top of the disc to 1 at the bottom.
        float d = std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy));
        float t = clamp01((y - cy + 46) / 92);
        if (d > 40) return mix(lighten(ring, 0.3f), scale(ring, 0.6f), t);
        if (d > 38) return hex(0x0A0A0E);
        return mix(lighten(field, 0.15f), scale(field, 0.7f), t);
      });
}

// Each case lays the badge first and then paints the sign over it, so the order of the calls is
// the stacking order.
void emblem(Canvas& cv, int k, float cx, float cy) {
  Col ink = hex(0xF4ECD8);
  switch (k) {
    case 0: {  // skull on red
      badge(cv, cx, cy, hex(0x8A8A90), hex(0xA01818));
      fillCircle(cv, cx, cy - 6, 22, ink);
      fillBox(cv, cx - 13, cy + 6, cx + 13, cy + 26, ink, 5);
      fillEllipse(cv, cx - 9, cy - 4, 7, 8, hex(0x1A0808));
      fillEllipse(cv, cx + 9, cy - 4, 7, 8, hex(0x1A0808));
      fillPoly(cv, {{cx, cy + 5}, {cx - 4, cy + 12}, {cx + 4, cy + 12}}, hex(0x1A0808));
      for (int i = -2; i <= 2; ++i) line(cv, cx + i * 5.0f, cy + 16, cx + i * 5.0f, cy + 26, 1.5f, hex(0x1A0808));
      break;
    }
    case 1: {  // flame on black
      badge(cv, cx, cy, hex(0xE07020), hex(0x1A1418));
      paintAll(
          cv,
          [&](float x, float y) {
            float u = (x - cx) / 22, v = (y - cy - 14) / 26;
            float w = 1 - (v + 1) * 0.45f;
            float wav = std::sin(v * 7 + 1) * 0.18f;
            // Negative means inside. The half-width is about 15 px at v = -1, 12 px at v = 0 and
            // 5.5 px at v = 0.6; the last two terms push points above v = -1.6 and below v = 0.6
            // outside.
            return (std::fabs(u - wav * (1 - v)) - std::max(0.0f, w) * (1 - v * v * 0.3f)) * 22 +
                   std::max(0.0f, -(v + 1.6f)) * 80 + std::max(0.0f, v - 0.6f) * 80;
          },
          [&](float, float y) {
            return mix(hex(0xFFF0A0), hex(0xE03010), clamp01((cy + 30 - y) / 60));
          });
      break;
    }
    case 2: {  // lightning on blue
      badge(cv, cx, cy, hex(0xC0C8D8), hex(0x1A3A90));
      fillPoly(cv,
               {{cx + 8, cy - 34}, {cx - 16, cy + 4}, {cx - 2, cy + 4}, {cx - 10, cy + 34},
                {cx + 16, cy - 6}, {cx + 2, cy - 6}},
               hex(0xFFE040));
      break;
    }
    case 3: {  // star on green
      badge(cv, cx, cy, hex(0xD0B050), hex(0x1E6A30));
      std::vector<Pt> st;
      for (int i = 0; i < 10; ++i) {
        // Ten points 36 degrees apart alternate between radius 32 and 13, starting straight up
        // because y grows downward.
        float a = -kPi / 2 + i * kPi / 5, r = (i & 1) ? 13 : 32;
        st.push_back({cx + r * std::cos(a), cy + 2 + r * std::sin(a)});
      }
      fillPoly(cv, st, ink);
      break;
    }
    case 4: {  // gear on steel
      badge(cv, cx, cy, hex(0x6A6A70), hex(0x4A4E58));
      paintAll(
          cv,
          [&](float x, float y) {
            float a = std::atan2(y - cy, x - cx);
            // cos(10a) peaks ten times per turn, which gives ten teeth reaching radius 32 from a
            // body of 26. The 10 - d below cuts the hub hole.
            float r = 26 + (std::cos(a * 10) > 0.2f ? 6.0f : 0.0f);
            float d = std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy));
            return std::max(d - r, 10 - d);
          },
          [&](float, float) { return hex(0xD8D8DC); });
      break;
    }
    case 5: {  // crown on purple
      badge(cv, cx, cy, hex(0xE0C040), hex(0x5A2080));
      fillPoly(cv,
               {{cx - 28, cy + 16}, {cx - 30, cy - 18}, {cx - 14, cy - 2}, {cx, cy - 26},
                {cx + 14, cy - 2}, {cx + 30, cy - 18}, {cx + 28, cy + 16}},
               hex(0xF0C840));
      fillBox(cv, cx - 28, cy + 14, cx + 28, cy + 22, hex(0xD8A830), 2);
      fillCircle(cv, cx, cy + 6, 4, hex(0xE02040));
      break;
    }
    case 6: {  // spade on white
      badge(cv, cx, cy, hex(0x303034), hex(0xE8E4DC));
      paintAll(
          cv,
          [&](float x, float y) {
            float l = sdCircle(x, y, cx - 11, cy + 4, 13);
            float r = sdCircle(x, y, cx + 11, cy + 4, 13);
            float t = sdPolygon(x, y, {{cx, cy - 30}, {cx + 22, cy}, {cx - 22, cy}});
            float st = sdPolygon(x, y, {{cx, cy + 6}, {cx + 9, cy + 28}, {cx - 9, cy + 28}});
            // The smallest distance joins the shapes: two lobes, the point above and the stem
            // below.
            return std::min({l, r, t, st});
          },
          [&](float, float) { return hex(0x141418); });
      break;
    }
    case 7: {  // eye on teal
      badge(cv, cx, cy, hex(0xA0E0D0), hex(0x106060));
      paintAll(
          cv,
          [&](float x, float y) {
            float a = sdCircle(x, y, cx, cy + 30, 42), b = sdCircle(x, y, cx, cy - 30, 42);
            // The largest distance keeps just the overlap of two circles, a lens 24 px high that
            // leaves room for the iris of radius 11.
            return std::max(a, b);
          },
          [&](float, float) { return ink; });
      fillCircle(cv, cx, cy, 11, hex(0x1A6A40));
      fillCircle(cv, cx, cy, 5, hex(0x080808));
      fillCircle(cv, cx + 3, cy - 3, 2, hex(0xFFFFFF));
      break;
    }
    case 8: {  // wings on yellow
      badge(cv, cx, cy, hex(0x303030), hex(0xE0B820));
      for (int s = -1; s <= 1; s += 2)
        for (int i = 0; i < 4; ++i) {
          float y = cy - 12 + i * 8.0f;
          float len = 34 - i * 6.0f;
          line(cv, cx + s * 6, y, cx + s * (6 + len), y - 8 + i * 2.0f, 5, hex(0x141414));
        }
      fillCircle(cv, cx, cy, 8, hex(0x141414));
      break;
    }
    default: {  // moon and stars on night blue
      badge(cv, cx, cy, hex(0xB0B8D0), hex(0x101838));
      paintAll(
          cv,
          [&](float x, float y) {
            // Negating the second circle's distance cuts it out of the first and leaves a
            // crescent.
            return std::max(sdCircle(x, y, cx - 4, cy, 26), -sdCircle(x, y, cx + 8, cy - 6, 22));
          },
          [&](float, float) { return hex(0xF8E8A0); });
      fillCircle(cv, cx + 18, cy + 10, 3, ink);
      fillCircle(cv, cx + 10, cy + 24, 2, ink);
      fillCircle(cv, cx + 26, cy - 8, 2, ink);
      break;
    }
  }
}

Image8 makeEmblems() {
  Canvas cv(1100, 100);
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 1100; ++x) {
      Col c = mix(hex(0x1A1C26), hex(0x0E1018), y / 100.0f);
      cv.at(x, y) = {c.r, c.g, c.b, 1};
    }
  // Centres lie at x = 100, 200 up to 1000. The badges have radius 46, so neighbours stay 8 px
  // apart.
  for (int k = 0; k < 10; ++k) emblem(cv, k, 100.0f * k + 100, 50);
  FinishOpts fo;
  fo.mode = Finish::kBlack;
  return finish(cv, fo);
}

}  // namespace

Image8 streetTexture(int k) { return makeStreet(k); }

void addGroundPictures(PictureList& out) {
  for (int k = 0; k <= 5; ++k) out.push_back({"kuvat/katu" + std::to_string(k) + ".bmp", makeStreet(k)});
}

void addEmblemPictures(PictureList& out) { out.push_back({"kuvat/jengit.bmp", makeEmblems()}); }

}  // namespace gen
