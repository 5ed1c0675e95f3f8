// Everything that moves: the bike, its wreck and collision mask, persons,
// corpses, shots, items on the ground, blood, sparks, smoke and flashes,
// burn marks and the lights.
#include <algorithm>
#include <cmath>
#include <string>

#include "pictures_art.h"
#include "pictures_font.h"

namespace gen {

namespace {

// Paints the bike, the persons, the shots and the small effects from formulas and adds them to a
// picture list under the file names of the game. Most pictures take the same path: shapes are
// painted on a Canvas, later ones over earlier ones, and a finishing step turns that into an
// Image8. Pictures that the game turns end in keyedRot, the frame strips and blood use a plain
// finish, and light, smoke and burns finish on black. Sparks and skid marks skip the canvas and
// set their pixels directly. Nothing is kept between calls, and the noise takes fixed seeds, so
// each picture depends on its arguments alone.
const float kPi = 3.14159265f;

// light from the lower right, as on the houses
Col shadeN(Col base, float nx, float ny, float nz) {
  // The normal need not have unit length, but it must not be zero, as it is divided by l. Callers
  // ensure this by passing a z above 0.
  float l = std::sqrt(nx * nx + ny * ny + nz * nz);
  // The light direction is close to unit length, so d runs from 0 (turned away) to about 1. A
  // surface facing straight up gets d = 0.7 and keeps 0.94 of its red and about 0.88 of its green
  // and blue. Full light favours red and shadow favours blue, which gives warm highlights and cool
  // shade.
  float d = std::max(0.0f, (nx * 0.45f + ny * 0.55f + nz * 0.7f) / l);
  return {base.r * (0.45f + 0.7f * d), base.g * (0.45f + 0.62f * d),
          base.b * (0.5f + 0.55f * d)};
}

// A shaded capsule (tube) between two points.
void tube(Canvas& cv, float ax, float ay, float bx, float by, float r, Col base) {
  // The shading needs the direction across the tube. That is the axis turned by a quarter and
  // scaled to length 1; when both ends coincide there is no axis, and the fallback (0, 1) avoids a
  // division by zero.
  float dx = bx - ax, dy = by - ay;
  float l = std::sqrt(dx * dx + dy * dy);
  float px = l > 0 ? -dy / l : 0, py = l > 0 ? dx / l : 1;
  // The box passed to paint is the capsule's extent plus a margin. It has to grow with r, or thick
  // tubes would be cut off.
  paint(
      cv, int(std::min(ax, bx) - r - 2), int(std::min(ay, by) - r - 2),
      int(std::max(ax, bx) + r + 3), int(std::max(ay, by) + r + 3),
      [&](float x, float y) { return sdSegment(x, y, ax, ay, bx, by, r); },
      [&](float x, float y) {
        float s = ((x - ax) * px + (y - ay) * py) / r;  // -1..1 across
        // Pixels on the rim, and those round the end caps, can lie beyond r from the axis. The
        // clamp keeps the height below real and stops the normal from tipping past the side.
        s = std::max(-1.0f, std::min(1.0f, s));
        float nz = std::sqrt(std::max(0.0f, 1 - s * s));
        return shadeN(base, px * s, py * s, nz + 0.15f);
      });
}

// A shaded ellipsoid blob.
void blob(Canvas& cv, float cx, float cy, float rx, float ry, Col base, float gloss = 0.3f) {
  // The pixel's offset in units of the radii serves as the normal of a half ellipsoid, so a flat
  // blob is lit like a round one. A radius of 0 would divide by zero.
  paint(
      cv, int(cx - rx - 2), int(cy - ry - 2), int(cx + rx + 3), int(cy + ry + 3),
      [&](float x, float y) { return sdEllipse(x, y, cx, cy, rx, ry); },
      [&](float x, float y) {
        float nx = (x - cx) / rx, ny = (y - cy) / ry;
        // Just outside the rim the sum of squares passes 1; the max turns the negative value into
        // a flat edge instead of a NaN.
        float nz = std::sqrt(std::max(0.0f, 1 - nx * nx - ny * ny));
        Col c = shadeN(base, nx, ny, nz + 0.1f);
        // specular spot toward the light
        float sx = nx - 0.35f, sy = ny - 0.4f;
        // The highlight peaks at (0.35, 0.4) in radius units, toward the lower right, and fades to
        // nothing about 0.45 radii away, where the squared distance reaches 1/5. The gloss
        // argument only scales its strength.
        float sp = std::max(0.0f, 1 - (sx * sx + sy * sy) * 5);
        return mix(c, {1, 1, 1}, sp * gloss);
      });
}

// The common ending for pictures that the game rotates. The columns are cleared after finishing,
// so whatever was painted in them is lost; artwork has to stay away from the left and right
// borders.
Image8 keyedRot(const Canvas& cv) {
  FinishOpts fo;
  fo.under = hex(0x101014);
  Image8 im = finish(cv, fo);
  clearRotatorColumns(im);
  return im;
}

// ---------------------------------------------------------------- the bike

void wheel(Canvas& cv, float x0, float x1, float cy, float hw, bool burnt) {
  // The wheel is seen from above, so it is a rounded bar from x0 to x1 with half-width hw. It is
  // shaded as a cylinder whose axis lies along x: only the y part of the normal changes.
  Col tyre = burnt ? hex(0x1A1816) : hex(0x24242A);
  paint(
      cv, int(x0 - 2), int(cy - hw - 2), int(x1 + 3), int(cy + hw + 3),
      [&](float x, float y) { return sdBox(x, y, x0, cy - hw, x1, cy + hw, hw * 0.9f); },
      [&](float x, float y) {
        float s = (y - cy) / hw;
        float nz = std::sqrt(std::max(0.0f, 1 - s * s));
        Col c = shadeN(tyre, 0, s, nz + 0.2f);
        // One pixel in three along the wheel is darkened as tread. With x0 = 12 the dark bands are
        // 12 to 13, 15 to 16 and so on; the limit of 0.7 on s leaves the shoulders of the tyre
        // plain.
        float tread = std::fmod(x - x0, 3.0f);
        if (tread < 1.0f && std::fabs(s) < 0.7f) c = scale(c, 0.6f);
        if (burnt && hashf(int(x), int(y), 31) > 0.8f) c = hex(0x3A3430);
        return c;
      });
}

// Draws the machine facing right, with its long axis on y = 56, the middle of the 112 px canvas.
// The order of the calls is the stacking order, from the ground shade up to the helmet. The wreck
// shares the main shapes but takes burnt colours, loses its lights and rider, and gets a bent
// front and loose debris.
void drawBike(Canvas& cv, bool wreck) {
  const float cy = 56;
  Col tank = wreck ? hex(0x3A2A22) : hex(0xE86A1A);
  Col chrome = wreck ? hex(0x4A4440) : hex(0xC8CCD4);
  Col frame = wreck ? hex(0x221E1C) : hex(0x2A2A30);
  // ground contact shade under the whole machine
  fillEllipse(cv, 58, cy + 1, 46, 16, hex(0x0A0A0E), 0.35f);
  wheel(cv, 12, 38, cy, 5.5f, wreck);
  // The wreck's front wheel sits 2 px further back and 3 px to the side of the axis, so that it
  // looks knocked out of line.
  wheel(cv, wreck ? 80 : 82, wreck ? 104 : 106, wreck ? cy + 3 : cy, 5, wreck);
  // exhaust pipes along both sides
  tube(cv, 24, cy - 11, 58, cy - 9, 2.2f, chrome);
  tube(cv, 24, cy + 11, 58, cy + 9, 2.2f, chrome);
  fillCircle(cv, 24, cy - 11, 1.4f, hex(0x101010));
  fillCircle(cv, 24, cy + 11, 1.4f, hex(0x101010));
  // frame and engine
  fillBox(cv, 34, cy - 8, 84, cy + 8, frame, 4);
  blob(cv, 56, cy, 9, 10, wreck ? hex(0x2E2A28) : hex(0x70747C), 0.4f);
  // rear fender and tail light
  blob(cv, 28, cy, 12, 5, tank, 0.5f);
  if (!wreck) {
    fillBox(cv, 15, cy - 3, 19, cy + 3, hex(0xD01818), 1);
    glow(cv, 16, cy, 5, hex(0x601010), 1.5f, 1);
  }
  // seat
  blob(cv, 46, cy, 11, 7.5f, wreck ? hex(0x141210) : hex(0x1C1A1E), 0.25f);
  // fuel tank
  paint(
      cv, 56, int(cy - 12), 86, int(cy + 12),
      [&](float x, float y) {
        // The half-width shrinks along the tank, from 10 px at x = 60 to 6 px at x = 82, so the
        // tank narrows toward the fork.
        float t = (x - 60) / 22;  // 0..1 along the tank
        float hw = 10 - 4 * t;
        return std::max(sdEllipse(x, y, 70, cy, 12, hw), -1.0f * 0) - 0;
      },
      [&](float x, float y) {
        // The shading uses one fixed half-width of 9 px although the outline tapers, so the max in
        // the next line is needed for pixels beyond that ellipse.
        float nx = (x - 70) / 12, ny = (y - cy) / 9;
        float nz = std::sqrt(std::max(0.0f, 1 - nx * nx - ny * ny));
        Col c = shadeN(tank, nx, ny, nz + 0.15f);
        if (!wreck && std::fabs(y - cy) < 1.2f) c = lighten(c, 0.5f);  // racing stripe
        float sx = nx - 0.3f, sy = ny - 0.35f;
        float sp = std::max(0.0f, 1 - (sx * sx + sy * sy) * 6);
        // Soot is mixed in by noise after the shading, and the highlight is dropped, because burnt
        // paint should not shine.
        if (wreck) {
          float n = fbm(x, y, 3, 2, 41);
          c = mix(c, hex(0x0C0A08), n);
          sp = 0;
        }
        return mix(c, {1, 1, 1}, sp * 0.45f);
      });
  // fork and headlight
  tube(cv, 80, cy - 6, 90, cy - 5, 1.6f, chrome);
  tube(cv, 80, cy + 6, 90, cy + 5, 1.6f, chrome);
  if (!wreck) {
    blob(cv, 88, cy, 3.5f, 5, hex(0xFFF4C8), 0.8f);
    glow(cv, 90, cy, 6, hex(0x6A6040), 1.3f, 1);
  }
  // handlebars
  if (wreck) {
    // The wreck's bar runs aslant from (74, 40) to (80, 74) and keeps a grip on one end only; the
    // whole bike has a straight bar at x = 77 with grips and mirrors on both sides.
    tube(cv, 74, cy - 16, 80, cy + 18, 1.6f, chrome);
    tube(cv, 72, cy - 19, 74, cy - 16, 2.2f, hex(0x181818));
  } else {
    tube(cv, 77, cy - 19, 77, cy + 19, 1.6f, chrome);
    tube(cv, 76, cy - 24, 77, cy - 18, 2.3f, hex(0x18181C));
    tube(cv, 76, cy + 24, 77, cy + 18, 2.3f, hex(0x18181C));
    fillCircle(cv, 73, cy - 22, 2.2f, chrome);
    fillCircle(cv, 73, cy + 22, 2.2f, chrome);
  }
  // The rider comes after the machine because he covers the seat and part of the tank. Within him
  // the arms come before the back and the helmet last, so each joint is hidden by the part above
  // it.
  if (!wreck) {
    // rider: legs along the tank, arms to the grips, back, helmet
    Col leather = hex(0x3A2C2E), boot = hex(0x141416);
    tube(cv, 44, cy - 9, 58, cy - 12, 3.4f, hex(0x2E3646));
    tube(cv, 44, cy + 9, 58, cy + 12, 3.4f, hex(0x2E3646));
    tube(cv, 58, cy - 12, 55, cy - 16, 2.8f, boot);
    tube(cv, 58, cy + 12, 55, cy + 16, 2.8f, boot);
    tube(cv, 54, cy - 12, 75, cy - 21, 2.9f, leather);
    tube(cv, 54, cy + 12, 75, cy + 21, 2.9f, leather);
    fillCircle(cv, 76, cy - 21, 2.6f, hex(0x18161A));
    fillCircle(cv, 76, cy + 21, 2.6f, hex(0x18161A));
    blob(cv, 48, cy, 9, 13.5f, leather, 0.22f);
    // jacket seam and back patch
    line(cv, 40, cy, 55, cy, 0.8f, hex(0x201818));
    blob(cv, 46, cy, 3.5f, 4.5f, hex(0xB88A20), 0.3f);
    // helmet with a visor toward the front
    blob(cv, 56, cy, 8.5f, 8, hex(0xE8E8EE), 0.6f);
    paint(
        cv, 54, int(cy - 9), 68, int(cy + 10),
        [&](float x, float y) {
          // Taking the larger of two distances keeps only what lies inside both shapes. The second
          // one is the half-plane x > 60, so the visor is the front slice of the helmet ellipse,
          // from x = 60 to 64.5.
          return std::max(sdEllipse(x, y, 56, cy, 8.5f, 8), -(x - 60));
        },
        [&](float x, float y) { return shadeN(hex(0x20283A), 0.6f, (y - cy) / 9, 0.6f); });
    line(cv, 48, cy, 60, cy, 2.2f, hex(0xD02020));
  } else {
    // embers and scattered parts
    for (int i = 0; i < 14; ++i) {
      // The second argument of hashf tells the draws for x, y, size and colour apart. Using the
      // same number twice would tie two of them together, for instance placing the embers along a
      // line.
      float ex = 20 + hashf(i, 1, 77) * 70, ey = cy - 14 + hashf(i, 2, 77) * 28;
      fillCircle(cv, ex, ey, 0.8f + hashf(i, 3, 77), mix(hex(0xFF5010), hex(0xFFC040), hashf(i, 4, 77)));
    }
    tube(cv, 40, cy + 20, 50, cy + 26, 1.4f, hex(0x3A3634));
    tube(cv, 86, cy - 22, 96, cy - 18, 1.2f, hex(0x3A3634));
    fillCircle(cv, 30, cy - 22, 2.5f, hex(0x2A2624));
    fillBox(cv, 64, cy + 18, 70, cy + 24, hex(0x4A3020), 1);
  }
}

Image8 makeBike(bool wreck) {
  Canvas cv(112, 112);
  drawBike(cv, wreck);
  return keyedRot(cv);
}

// The mask is made from the same drawing and the same keyedRot as the intact bike, so its solid
// pixels match that picture exactly. A change to drawBike therefore changes the collision shape
// too. The recolouring must follow keyedRot, since only then is it settled which pixels are key.
Image8 makeBikeMask() {
  Canvas cv(112, 112);
  drawBike(cv, false);
  Image8 im = keyedRot(cv);
  // one solid colour wherever the bike is
  for (int y = 0; y < im.h; ++y)
    for (int x = 0; x < im.w; ++x)
      if (!im.isKey(x, y)) im.set(x, y, 240, 240, 240);
  return im;
}

// ------------------------------------------------------------ the persons

struct Look {
  // The hair colour is read only for a look with neither hood nor helmet, and the skin colour not
  // at all for the soldier, whose hands are gloved and whose face is covered. If both flags were
  // set, soldier would win over hood.
  Col coat, hair, skin, legs;
  bool hood = false, soldier = false;
};

// The figure is centred on (13.5, 15), and makePerson enlarges about the same point, so the two
// must change together. The seed affects only the soldier's camouflage patches.
void drawPerson(Canvas& cv, const Look& lk, uint32_t seed) {
  // seen from straight above, facing right: shoulders across, arms at the
  // sides, the head in the middle with the face to the front
  const float cx = 13.5f, cy = 15;
  fillEllipse(cv, cx, cy, 7.5f, 12, hex(0x08080C), 0.3f);
  // The gun is drawn before the arms and shoulders, so that the hand closes over it.
  if (lk.soldier) {
    tube(cv, cx + 1, cy + 6, cx + 13, cy + 6, 1.5f, hex(0x151517));  // the gun
    fillBox(cv, cx + 4, cy + 4.5f, cx + 8, cy + 8, hex(0x3A2A1A), 0.5f);
  }
  // arms
  blob(cv, cx + 1.5f, cy - 8.6f, 3.6f, 2.4f, scale(lk.coat, 0.85f), 0.15f);
  blob(cv, cx + 1.5f, cy + 8.6f, 3.6f, 2.4f, scale(lk.coat, 0.85f), 0.15f);
  fillCircle(cv, cx + 4.6f, cy - 8.4f, 1.7f, lk.soldier ? hex(0x3A3A22) : lk.skin);
  fillCircle(cv, cx + 4.6f, cy + 8.4f, 1.7f, lk.soldier ? hex(0x3A3A22) : lk.skin);
  // shoulders
  blob(cv, cx - 0.5f, cy, 5.2f, 9.4f, lk.coat, 0.28f);
  if (lk.soldier) {
    for (int i = 0; i < 7; ++i)
      fillCircle(cv, cx - 4 + hashf(i, 1, seed) * 7, cy - 8 + hashf(i, 2, seed) * 16,
                 1.0f + hashf(i, 3, seed), hex(0x2E3A1E), 0.8f);
  }
  // head
  if (lk.soldier) {
    blob(cv, cx + 0.5f, cy, 5.4f, 5.4f, hex(0x8A9A50), 0.45f);
    line(cv, cx - 4, cy, cx + 4.5f, cy, 0.9f, hex(0x3A4A22));
  } else if (lk.hood) {
    blob(cv, cx, cy, 5.0f, 5.0f, scale(lk.coat, 0.9f), 0.35f);
    fillEllipse(cv, cx + 3.2f, cy, 1.7f, 2.8f, lk.skin);
  } else {
    blob(cv, cx + 0.8f, cy, 4.6f, 4.6f, lk.skin, 0.2f);
    paint(
        cv, int(cx - 6), int(cy - 6), int(cx + 6), int(cy + 6),
        [&](float x, float y) {
          // The hair is a circle cut off at cx + 2.4, that is x = 15.9. The head reaches to x =
          // 18.9, so about 3 px of skin stay visible as the face, which shows the way the person
          // looks.
          return std::max(sdCircle(x, y, cx + 0.5f, cy, 4.8f), (x - (cx + 2.4f)));
        },
        [&](float x, float y) { return shadeN(lk.hair, (x - cx) / 5, (y - cy) / 5, 0.8f); });
  }
}

// The index is the look number and also the digit in the file name personN.bmp. Looks 0 to 5 are
// civilians, with look 2 hooded, and 6 is the soldier.
const Look kLooks[7] = {
    {hex(0xD03028), hex(0x5A3418), hex(0xE0B090), hex(0x2A2A40)},
    {hex(0x3068D8), hex(0xE8C860), hex(0xF0C8A8), hex(0x303030)},
    {hex(0xF0D020), hex(0x000000), hex(0xE8B890), hex(0x404858), true},
    {hex(0x30A040), hex(0x18141A), hex(0xC89070), hex(0x4A3A2A)},
    {hex(0xA048C0), hex(0xC8C8C8), hex(0xE8C0A0), hex(0x2A2A2A)},
    {hex(0xF0F0F0), hex(0x1A1010), hex(0x7A4A30), hex(0x2A3A5A)},
    {hex(0x4A5A2A), hex(0x000000), hex(0xC89070), hex(0x3A3A22), false, true},
};

// Enlarges a canvas about a point (bilinear, premultiplied).
Canvas enlarge(const Canvas& src, float cx, float cy, float k) {
  // The result keeps the size of the source, so anything pushed over the border by the enlargement
  // is lost.
  Canvas out(src.w(), src.h());
  for (int y = 0; y < src.h(); ++y)
    for (int x = 0; x < src.w(); ++x) {
      // Works backwards from each target pixel to its place in the source, measuring from pixel
      // centres, hence the halves. With cx = 13.5 and k = 1.15, target x = 25 reads from 23.43, a
      // blend of columns 23 and 24.
      float sx = cx + (x + 0.5f - cx) / k - 0.5f, sy = cy + (y + 0.5f - cy) / k - 0.5f;
      // Floor, unlike a plain cast, rounds down below zero as well, which keeps the weights fx and
      // fy between 0 and 1.
      int ix = int(std::floor(sx)), iy = int(std::floor(sy));
      float fx = sx - ix, fy = sy - iy;
      Px acc;
      for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 2; ++i) {
          int qx = ix + i, qy = iy + j;
          // Samples outside the source count as empty and the other weights are not raised to make
          // up for them, so the picture fades out at the border.
          if (!src.inside(qx, qy)) continue;
          float w = (i ? fx : 1 - fx) * (j ? fy : 1 - fy);
          const Px& p = src.at(qx, qy);
          // The colours are already multiplied by their alpha, so plain weighted sums are right
          // and empty pixels do not darken the edges.
          acc.r += p.r * w;
          acc.g += p.g * w;
          acc.b += p.b * w;
          acc.a += p.a * w;
        }
      out.at(x, y) = acc;
    }
  return out;
}

}  // namespace

// The look must be 0 to 6; it is used as a table index unchecked. The enlargement has to come
// before keyedRot, because blending finished pixels would mix the key colour into the outline.
Image8 makePerson(int look) {
  Canvas cv(30, 30);
  drawPerson(cv, kLooks[look], 600 + look);
  return keyedRot(enlarge(cv, 13.5f, 15, 1.15f));
}

namespace {

// Kind 0 is torn apart and 1 is shot; other values give the burnt body.
Image8 makeCorpse(int kind) {
  Canvas cv(30, 30);
  const float cx = 14, cy = 15;
  Col blood = hex(0x7A0C0C);
  if (kind == 0) {
    // torn apart by an explosion: a wide splatter and pieces
    for (int i = 0; i < 16; ++i) {
      // The pieces are placed by angle and distance, between 3 and 12 px from the middle, which
      // leaves the centre for the solid pool drawn next.
      float a = hashf(i, 1, 70) * 2 * kPi, r = 3 + hashf(i, 2, 70) * 9;
      fillCircle(cv, cx + std::cos(a) * r, cy + std::sin(a) * r, 1.2f + hashf(i, 3, 70) * 2.2f,
                 mix(blood, hex(0x4A0606), hashf(i, 4, 70)));
    }
    fillCircle(cv, cx, cy, 6, blood);
    blob(cv, cx - 1, cy + 1, 3.5f, 5, hex(0x5A3A30), 0.2f);
    tube(cv, cx + 4, cy - 6, cx + 9, cy - 9, 1.3f, hex(0xC89078));
    tube(cv, cx - 7, cy + 6, cx - 11, cy + 3, 1.3f, hex(0x404050));
    blob(cv, cx + 8, cy + 5, 2.5f, 2.5f, hex(0xD8A888), 0.2f);
  } else if (kind == 1) {
    // shot down: lying spread out in a pool of blood
    fillEllipse(cv, cx - 1, cy + 1, 11, 8, blood);
    fillEllipse(cv, cx + 2, cy - 2, 6, 5, hex(0x600808));
    tube(cv, cx - 9, cy - 5, cx - 2, cy - 1, 1.7f, hex(0x303848));
    tube(cv, cx - 9, cy + 5, cx - 2, cy + 1, 1.7f, hex(0x303848));
    blob(cv, cx + 2, cy, 5, 3.6f, hex(0x7A6A5A), 0.2f);
    tube(cv, cx + 3, cy - 3, cx + 6, cy - 9, 1.4f, hex(0x7A6A5A));
    tube(cv, cx + 3, cy + 3, cx + 8, cy + 8, 1.4f, hex(0x7A6A5A));
    blob(cv, cx + 9, cy, 3, 3, hex(0xD8A888), 0.2f);
  } else {
    // burnt: a charred shape in ash
    fillEllipse(cv, cx, cy, 12, 9, hex(0x2A2624), 0.8f);
    tube(cv, cx - 9, cy - 4, cx - 2, cy - 1, 1.7f, hex(0x141210));
    tube(cv, cx - 9, cy + 4, cx - 2, cy + 1, 1.7f, hex(0x141210));
    blob(cv, cx + 2, cy, 5, 3.6f, hex(0x1A1614), 0.1f);
    tube(cv, cx + 3, cy - 3, cx + 7, cy - 8, 1.4f, hex(0x141210));
    tube(cv, cx + 3, cy + 3, cx + 7, cy + 8, 1.4f, hex(0x141210));
    blob(cv, cx + 9, cy, 3, 3, hex(0x201A16), 0.1f);
    for (int i = 0; i < 7; ++i)
      fillCircle(cv, cx - 8 + hashf(i, 1, 72) * 18, cy - 6 + hashf(i, 2, 72) * 12, 0.7f,
                 hex(0xFF6A18));
  }
  return keyedRot(cv);
}

// ---------------------------------------------------------- projectiles

Image8 makeShot(int sprite) {
  // sources at twice the frame size, facing right; keep the content clear of
  // the first and the last two columns
  if (sprite == 0) {  // shell or rocket with a fiery tail
    Canvas cv(24, 24);
    // The flame is painted first and the shell over its front half. Its colour runs from red at x
    // = 1 to yellow at x = 11, so it is hottest where it leaves the shell.
    paint(
        cv, 0, 0, 24, 24, [&](float x, float y) { return sdEllipse(x, y, 7, 12, 6, 2.6f); },
        [&](float x, float) { return mix(hex(0xFF3A08), hex(0xFFE080), clamp01((x - 1) / 10)); });
    tube(cv, 10, 12, 19, 12, 2.6f, hex(0x8A8E96));
    blob(cv, 19.5f, 12, 2.6f, 2.4f, hex(0xC83020), 0.5f);
    line(cv, 11, 9.5f, 13, 9.5f, 1, hex(0x50545C));
    line(cv, 11, 14.5f, 13, 14.5f, 1, hex(0x50545C));
    return keyedRot(cv);
  }
  if (sprite == 1) {  // bullet: a bright tracer
    Canvas cv(12, 12);
    line(cv, 2.5f, 6, 8.5f, 6, 2.2f, hex(0xFFB030));
    line(cv, 5, 6, 9, 6, 1.6f, hex(0xFFF8D0));
    return keyedRot(cv);
  }
  if (sprite == 2) {  // shotgun pellet
    Canvas cv(8, 8);
    fillCircle(cv, 3.5f, 4, 2.2f, hex(0xFFD060));
    fillCircle(cv, 4, 4, 1.1f, hex(0xFFFFE0));
    return keyedRot(cv);
  }
  if (sprite == 3) {  // mine: a dark disc with a red light
    Canvas cv(20, 20);
    blob(cv, 9, 10, 7.5f, 7.5f, hex(0x3A4030), 0.3f);
    paintAll(
        cv,
        [&](float x, float y) {
          // The negated inner circle stands for everything outside it, so the intersection is a
          // ring 1 px wide, between radii 4.5 and 5.5.
          return std::max(sdCircle(x, y, 9, 10, 5.5f), -sdCircle(x, y, 9, 10, 4.5f));
        },
        [&](float, float) { return hex(0x1A1C16); });
    fillCircle(cv, 9, 10, 2.2f, hex(0xFF2010));
    fillCircle(cv, 8.5f, 9.5f, 0.9f, hex(0xFFC0A0));
    return keyedRot(cv);
  }
  // flame
  Canvas cv(28, 28);
  paint(
      cv, 0, 0, 28, 28,
      [&](float x, float y) {
        float a = std::atan2(y - 14, x - 13);
        // Noise read along the angle moves the outline in and out by up to 1.75 px, so the flame
        // has ragged tongues instead of a smooth edge.
        float w = (vnoise(a * 2.5f + 7, 0, 1, 84) - 0.5f) * 3.5f;
        return sdEllipse(x, y, 13, 14, 10, 8.5f) - w;
      },
      [&](float x, float y) {
        // The colours are measured from x = 15, two pixels ahead of the middle of the outline, so
        // the pale core sits toward the front and the red gathers at the back.
        float d = std::sqrt((x - 15) * (x - 15) / 1.4f + (y - 14) * (y - 14)) / 10;
        Col c = mix(hex(0xFFF6B0), hex(0xFF8A10), smoothstep(0.1f, 0.6f, d));
        return mix(c, hex(0xC82808), smoothstep(0.6f, 1.1f, d));
      });
  return keyedRot(cv);
}

// ---------------------------------------------------------------- items

// Litter: a sheet of newspaper turning over in the wind, ten frames.
Image8 makeLitter() {
  const int fw = 12, fh = 12;
  Canvas cv(fw * 10, fh);
  for (int f = 0; f < 10; ++f) {
    float ox = f * fw + 6, oy = 6;
    // The ten frames cover half a turn. The cosine gives the visible width and its sign the
    // visible side: frames 0 to 4 show the front, 5 is edge-on and 6 to 9 show the back.
    float a = f * kPi / 10;   // turning
    float sx = std::cos(a);   // apparent width as the sheet flips
    float rot = f * 0.35f;
    float cr = std::cos(rot), sr = std::sin(rot);
    auto P = [&](float u, float v) {
      // The width never drops below 0.35 of the full one, so the sheet stays about 3 px wide when
      // edge-on instead of vanishing for a frame.
      float x = u * (0.35f + 0.65f * std::fabs(sx)), y = v;
      return Pt{ox + x * cr - y * sr, oy + x * sr + y * cr};
    };
    // The farthest corner is 5.7 px from the middle, inside the 6 px half-frame. Larger corners
    // would spill into the neighbouring frame once rotated.
    std::vector<Pt> sheet = {P(-4.5f, -3.5f), P(4.5f, -3.2f), P(4.2f, 3.5f), P(-4.2f, 3.8f)};
    bool back = sx < 0;
    Col paper = back ? hex(0xB8B4A8) : hex(0xE4E0D2);
    fillPoly(cv, sheet, paper);
    // columns of print
    for (int k = -1; k <= 1; ++k) {
      Pt p0 = P(k * 2.6f, -2.2f), p1 = P(k * 2.6f, 2.4f);
      line(cv, p0.x, p0.y, p1.x, p1.y, 1.2f, back ? hex(0x8A8880) : hex(0x6A6A70));
    }
    Pt h0 = P(-3.5f, -2.6f), h1 = P(3.5f, -2.6f);
    if (!back) line(cv, h0.x, h0.y, h1.x, h1.y, 0.9f, hex(0xB02020));
  }
  FinishOpts fo;
  fo.under = hex(0x303034);
  return finish(cv, fo);
}

// Traffic cone from above, spinning (ten frames of a quarter turn).
Image8 makeCone() {
  const int fw = 10, fh = 10;
  Canvas cv(fw * 10, fh);
  for (int f = 0; f < 10; ++f) {
    float ox = f * fw + 5, oy = 5;
    // A square base looks the same after a quarter turn, so ten steps of 9 degrees loop without a
    // jump: an eleventh frame would equal the first.
    float a = f * (kPi / 2) / 10 + 0.2f;
    std::vector<Pt> base;
    for (int k = 0; k < 4; ++k) {
      float b = a + k * kPi / 2 + kPi / 4;
      // The corner radius of 4.9 stays just under the 5 px half-frame, so no corner reaches the
      // next frame at any angle.
      base.push_back({ox + 4.9f * std::cos(b), oy + 4.9f * std::sin(b)});
    }
    fillPoly(cv, base, hex(0x202024));
    blob(cv, ox, oy, 3.6f, 3.6f, hex(0xFF6A10), 0.2f);
    paintAll(
        cv,
        [&](float x, float y) {
          return std::max(sdCircle(x, y, ox, oy, 2.5f), -sdCircle(x, y, ox, oy, 1.5f));
        },
        [&](float, float) { return hex(0xF4F4F0); });
    fillCircle(cv, ox, oy, 1.0f, hex(0xFF8A30));
  }
  FinishOpts fo;
  fo.under = hex(0x202024);
  return finish(cv, fo);
}

// Banknote fluttering: ten frames of the note flipping over.
Image8 makeBanknote() {
  const int fw = 14, fh = 9;
  Canvas cv(fw * 10, fh);
  for (int f = 0; f < 10; ++f) {
    float ox = f * fw + 7, oy = 4.5f;
    // The note goes through a whole turn, since its two sides differ in colour; the step after
    // frame 9 leads back to frame 0.
    float a = f * 2 * kPi / 10;
    float sx = std::cos(a);
    // The note is 6.2 px to each side when flat, and narrowest in frames 2, 3, 7 and 8, where the
    // cosine is 0.31 and the half-width about 3.2 px.
    float hw = 6.2f * (0.3f + 0.7f * std::fabs(sx)), hh = 3.6f;
    // The top edge shifts one way and the bottom edge the other, which reads as a tilt. The shift
    // is largest when the note is narrow, so it still fits the 7 px half-frame.
    float skew = std::sin(a) * 1.2f;
    std::vector<Pt> note = {{ox - hw + skew, oy - hh}, {ox + hw + skew, oy - hh},
                            {ox + hw - skew, oy + hh}, {ox - hw - skew, oy + hh}};
    Col g = sx >= 0 ? hex(0x58B050) : hex(0x3E8A40);
    fillPoly(cv, note, g);
    if (hw > 3) {
      fillEllipse(cv, ox, oy, hw * 0.42f, 2.0f, sx >= 0 ? hex(0xC8E8B0) : hex(0x6AAA60));
      line(cv, ox - hw + 1.5f + skew * 0.5f, oy - hh + 1, ox - hw + 1.5f - skew * 0.5f, oy + hh - 1,
           0.8f, hex(0x2A6A2A));
      line(cv, ox + hw - 1.5f + skew * 0.5f, oy - hh + 1, ox + hw - 1.5f - skew * 0.5f, oy + hh - 1,
           0.8f, hex(0x2A6A2A));
    }
  }
  FinishOpts fo;
  fo.under = hex(0x1A3A1A);
  return finish(cv, fo);
}

// ---------------------------------------------------------- small effects

Image8 makeBlood(int k) {
  static const int sizes[3] = {5, 6, 4};
  int s = sizes[k];
  Canvas cv(s, s);
  float c = s / 2.0f;
  paintAll(
      cv,
      [&](float x, float y) {
        float a = std::atan2(y - c, x - c);
        // The drop's radius is three quarters of the half-size, varied by noise along the angle; k
        // shifts the noise so that the three drops differ in shape.
        return sdCircle(x, y, c, c, c * 0.75f) - (vnoise(a * 2 + k * 5, 0, 1, 55) - 0.5f) * 1.6f;
      },
      [&](float x, float y) { return mix(hex(0x9A1010), hex(0x5A0606), hashf(int(x), int(y), 56 + k)); });
  fillCircle(cv, c + 1.2f, c - 1.2f, 0.6f, hex(0x8A0C0C));
  FinishOpts fo;
  fo.under = hex(0x400404);
  return finish(cv, fo);
}

// At 2 or 3 px a painted shape would only be a blur, so each pixel is set by hand: a plus, a full
// square and a diagonal cross. The whole picture is filled with the key colour first, as the
// patterns leave gaps.
Image8 makeSpark(int k) {
  static const int sizes[3] = {3, 2, 3};
  int s = sizes[k];
  Image8 im;
  im.w = im.h = s;
  im.rgb.assign(static_cast<size_t>(s) * s * 3, 0);
  for (int y = 0; y < s; ++y)
    for (int x = 0; x < s; ++x) im.set(x, y, kKeyR, kKeyG, kKeyB);
  if (k == 0) {
    im.set(1, 1, 255, 255, 220);
    im.set(0, 1, 255, 190, 60);
    im.set(2, 1, 255, 190, 60);
    im.set(1, 0, 255, 170, 40);
    im.set(1, 2, 255, 170, 40);
  } else if (k == 1) {
    im.set(0, 0, 255, 250, 200);
    im.set(1, 0, 255, 200, 80);
    im.set(0, 1, 255, 200, 80);
    im.set(1, 1, 255, 140, 30);
  } else {
    im.set(0, 0, 255, 120, 20);
    im.set(1, 1, 255, 230, 150);
    im.set(2, 2, 255, 120, 20);
    im.set(2, 0, 255, 160, 40);
    im.set(0, 2, 255, 160, 40);
  }
  guardKey(im);
  return im;
}

// Smoke puffs (0..2) and explosion flashes (3..5) on black: added as light,
// or drawn with black as the transparent colour when smoke effects are off.
Image8 makeSmoke(int k) {
  if (k < 3) {
    static const int sizes[3] = {26, 30, 22};
    int s = sizes[k];
    Canvas cv(s, s);
    float c = s / 2.0f;
    for (int y = 0; y < s; ++y)
      for (int x = 0; x < s; ++x) {
        float d = std::sqrt((x + 0.5f - c) * (x + 0.5f - c) + (y + 0.5f - c) * (y + 0.5f - c)) / c;
        float n = fbm(x + k * 40.0f, y, 6, 3, 500 + k);
        // The strength is full out to 0.375 of the radius and falls to zero at the edge; the noise
        // then thins it in patches.
        float v = clamp01((1 - d) * 1.6f) * (0.45f + 0.8f * n);
        v = clamp01(v);
        // Very faint values are dropped so that the rim stays pure black. This matters where black
        // is the transparent colour, as near-black pixels would show as a dirty fringe.
        if (v < 0.06f) continue;
        Col col = mix(hex(0x3A3A40), hex(0x6E6C70), n);
        cv.add(x, y, col, v);
      }
    FinishOpts fo;
    fo.mode = Finish::kBlack;
    return finish(cv, fo);
  }
  // Flashes arrive as k = 3 to 5, hence the offset of 3 into their own size table.
  static const int sizes[3] = {96, 64, 40};
  int s = sizes[k - 3];
  Canvas cv(s, s);
  float c = s / 2.0f;
  for (int y = 0; y < s; ++y)
    for (int x = 0; x < s; ++x) {
      float fx = x + 0.5f - c, fy = y + 0.5f - c;
      float d = std::sqrt(fx * fx + fy * fy) / c;
      float a = std::atan2(fy, fx);
      float n = fbm(x, y, s / 8.0f, 3, 510 + k);
      float ray = 0.75f + 0.25f * vnoise(a * 4 + 20, 0, 1, 520 + k);
      // Dividing by ray, which is 0.75 to 1, makes the fire end sooner in some directions, and the
      // noise roughens the edge. Where ray is 0.75 and the noise neutral, the flash ends at three
      // quarters of the radius.
      float e = d / ray + (n - 0.5f) * 0.35f;
      if (e >= 1) continue;
      float t = clamp01(e);
      Col col = mix(hex(0xFFFBE0), hex(0xFFC040), smoothstep(0.0f, 0.35f, t));
      col = mix(col, hex(0xE05010), smoothstep(0.35f, 0.75f, t));
      col = mix(col, hex(0x501008), smoothstep(0.75f, 1.0f, t));
      cv.add(x, y, col, 1.0f - 0.3f * smoothstep(0.8f, 1.0f, t));
    }
  FinishOpts fo;
  fo.mode = Finish::kBlack;
  return finish(cv, fo);
}

// Burn marks, subtracted from the ground (the biggest also added back one
// pixel off, which leaves a hot, reddish stain with dark grain).
Image8 makeBurn(int k) {
  static const int sizes[3] = {64, 48, 32};
  int s = sizes[k];
  Canvas cv(s, s);
  float c = s / 2.0f;
  for (int y = 0; y < s; ++y)
    for (int x = 0; x < s; ++x) {
      float fx = x + 0.5f - c, fy = y + 0.5f - c;
      float d = std::sqrt(fx * fx + fy * fy) / c;
      float a = std::atan2(fy, fx);
      float e = d / (0.75f + 0.25f * vnoise(a * 3 + 9, 0, 1, 530 + k));
      if (e >= 1) continue;
      float v = std::pow(1 - e, 0.8f);
      // A separate value for each pixel gives the mark its grain, from 0.7 to 1.3 times the smooth
      // strength.
      float g = 0.7f + 0.6f * hashf(x, y, 540 + k);
      // This colour is what the ground loses. The big mark takes mostly red, which the offset
      // second pass puts back beside it; the smaller ones take slightly more blue than red, so the
      // ground turns dark and a little warm.
      Col col = k == 0 ? Col{0.50f, 0.26f, 0.12f} : Col{0.30f, 0.32f, 0.36f};
      cv.add(x, y, col, v * g);
    }
  FinishOpts fo;
  fo.mode = Finish::kBlack;
  return finish(cv, fo);
}

// Explosion pictures that the game loads (and does not show).
Image8 makeBoom(int k) {
  static const int sizes[3] = {48, 36, 24};
  int s = sizes[k];
  Canvas cv(s, s);
  glow(cv, s / 2.0f, s / 2.0f, s / 2.0f, hex(0xFF8020), 1.2f, 1);
  glow(cv, s / 2.0f, s / 2.0f, s / 3.0f, hex(0xFFE0A0), 1.5f, 1);
  FinishOpts fo;
  fo.mode = Finish::kBlack;
  return finish(cv, fo);
}

// Blast areas (own key at pixel 1,1): only their size matters to the game.
Image8 makeBlank(int k) {
  // The sizes are the same three as in makeDamage, so area k and damage picture k cover the same
  // square.
  static const int sizes[3] = {80, 56, 36};
  int s = sizes[k];
  Canvas cv(s, s);
  // The disc must not reach pixel 1,1, which supplies the key. Even in the smallest picture that
  // pixel is about 23 px from the middle, while the disc's radius is 17.
  fillCircle(cv, s / 2.0f, s / 2.0f, s / 2.0f - 1, hex(0x303030));
  FinishOpts fo;
  fo.mode = Finish::kBlack;
  return finish(cv, fo);
}

// Damage colours given to wall pixels inside a blast: cracked, scorched.
Image8 makeDamage(int k) {
  static const int sizes[3] = {80, 56, 36};
  int s = sizes[k];
  Canvas cv(s, s);
  float c = s / 2.0f;
  paintAll(
      cv,
      [&](float x, float y) {
        float a = std::atan2(y - c, x - c);
        return sdCircle(x, y, c, c, c * (0.8f + 0.2f * vnoise(a * 3, 0, 1, 560 + k)) - 1);
      },
      [&](float x, float y) {
        float n = fbm(x, y, 5, 3, 570 + k);
        Col col = mix(hex(0x141210), hex(0x4A4440), n);
        // The sine of seven times the angle crosses zero fourteen times round the circle, and a
        // thin dark line is drawn at each crossing. The noise added to the angle bends these
        // cracks so that they do not look like spokes.
        float cr = std::fabs(std::sin(std::atan2(y - c, x - c) * 7 + n * 3));
        if (cr < 0.08f) col = hex(0x080606);
        return col;
      });
  return finish(cv);
}

// Headlight: a warm pool of light, black where there is none.
Image8 makeHeadlight() {
  const int s = 110;
  Canvas cv(s, s);
  glow(cv, 55, 55, 55, hex(0x4A4230), 1.6f, 1);
  glow(cv, 55, 55, 30, hex(0x3A3424), 1.4f, 1);
  FinishOpts fo;
  fo.mode = Finish::kBlack;
  // A wide, slow fade shows visible steps in 5-6-5 colour; dithering breaks them up. The other
  // pictures here are too small or too busy to ask for it.
  fo.dither = true;
  return finish(cv, fo);
}

// The pointer toward the opponent: a small bright spark of light.
Image8 makePointer() {
  const int s = 14;
  Canvas cv(s, s);
  glow(cv, 7, 7, 7, hex(0xFF5030), 1.2f, 1);
  glow(cv, 7, 7, 3.5f, hex(0xFFD0A0), 1.0f, 1);
  FinishOpts fo;
  fo.mode = Finish::kBlack;
  return finish(cv, fo);
}

// Muzzle flash, added as light.
Image8 makeMuzzle() {
  const int s = 20;
  Canvas cv(s, s);
  for (int i = 0; i < 6; ++i) {
    float a = i * kPi / 3 + 0.3f;
    for (int t = 0; t < 10; ++t) {
      // Each of the six rays steps outward by 0.9 px to 8.1 px, while its strength falls from 0.7
      // to 0.16. All six start on pixel (10, 10), so the light adds up there.
      float r = t * 0.9f;
      cv.add(int(10 + std::cos(a) * r), int(10 + std::sin(a) * r), hex(0xFFB040), 0.7f - t * 0.06f);
    }
  }
  glow(cv, 10, 10, 9, hex(0xFFC060), 1.5f, 1);
  glow(cv, 10, 10, 4, hex(0xFFFFE0), 1.0f, 1);
  FinishOpts fo;
  fo.mode = Finish::kBlack;
  return finish(cv, fo);
}

// Skid mark: subtracted from the ground.
Image8 makeSkid() {
  Image8 im;
  im.w = im.h = 3;
  im.rgb.assign(27, 0);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x) {
      bool mid = x == 1 && y == 1, edge = x == 1 || y == 1;
      // The middle takes 40 from the ground, the four sides 24 and the corners 8, so marks laid
      // close together merge into a soft line.
      uint8_t v = mid ? 40 : (edge ? 24 : 8);
      im.set(x, y, v, v, v);
    }
  return im;
}

}  // namespace

// Returns the canvas unfinished, with its partly transparent edges, so that it can be laid over
// another picture. The finished picture from makeBike has hard key-coloured surroundings instead.
Canvas bikeCanvas(bool wreck) {
  Canvas cv(112, 112);
  drawBike(cv, wreck);
  return cv;
}

// The loop bounds here are what keeps the indexes valid: the routines look up their size tables
// without a check, so a longer loop needs a longer table first.
void addSpritePictures(PictureList& out) {
  out.push_back({"kuvat/aaiso.bmp", makeBike(false)});
  out.push_back({"kuvat/aaiso2.bmp", makeBike(true)});
  out.push_back({"kuvat/aaiso3.bmp", makeBikeMask()});
  for (int i = 0; i < 7; ++i)
    out.push_back({"kuvat/person" + std::to_string(i) + ".bmp", makePerson(i)});
  for (int i = 0; i < 3; ++i) out.push_back({"kuvat/tt/k" + std::to_string(i) + ".bmp", makeCorpse(i)});
  for (int i = 0; i < 5; ++i) out.push_back({"kuvat/tt/" + std::to_string(i) + ".bmp", makeShot(i)});
  out.push_back({"kuvat/esineet/esine0.bmp", makeLitter()});
  out.push_back({"kuvat/esineet/esine1.bmp", makeCone()});
  out.push_back({"kuvat/esineet/esine2.bmp", makeBanknote()});
  for (int i = 0; i < 3; ++i) out.push_back({"kuvat/veri" + std::to_string(i) + ".bmp", makeBlood(i)});
  // The sparks share the veri series with the blood, as numbers 3 to 5 after the three drops.
  for (int i = 0; i < 3; ++i)
    out.push_back({"kuvat/veri" + std::to_string(i + 3) + ".bmp", makeSpark(i)});
  for (int i = 0; i < 6; ++i) out.push_back({"kuvat/savu" + std::to_string(i) + ".bmp", makeSmoke(i)});
  for (int i = 0; i < 3; ++i) out.push_back({"kuvat/puf" + std::to_string(i) + ".bmp", makeBurn(i)});
  for (int i = 0; i < 3; ++i) out.push_back({"kuvat/pum" + std::to_string(i) + ".bmp", makeBoom(i)});
  for (int i = 0; i < 3; ++i) out.push_back({"kuvat/blank" + std::to_string(i) + ".bmp", makeBlank(i)});
  for (int i = 0; i < 3; ++i) out.push_back({"kuvat/const" + std::to_string(i) + ".bmp", makeDamage(i)});
  out.push_back({"kuvat/valo.bmp", makeHeadlight()});
  out.push_back({"kuvat/valo2.bmp", makePointer()});
  out.push_back({"kuvat/suulie.bmp", makeMuzzle()});
  out.push_back({"kuvat/skid.bmp", makeSkid()});
}

}  // namespace gen
