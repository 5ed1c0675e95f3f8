// The shop item pictures kuvat/tt/t0 .. t12 (60 x 30, seen from the side),
// shown in the shop's cells and beside the bike in a match.
#include <algorithm>
#include <cmath>
#include <string>

#include "pictures_art.h"
#include "pictures_font.h"

namespace gen {

namespace {

// Side view: lit from above.
Col sideLit(Col base, float t) {  // t: 0 top .. 1 bottom of the part
  // At t = 0 the base colour is lightened by 0.35, at t = 1 it is scaled to 0.55 of itself, and
  // rows in between blend the two.
  return mix(lighten(base, 0.35f), scale(base, 0.55f), t);
}

// The painted region is a pixel or two wider than the box on each side, so a soft edge is not cut
// off. The shade runs from y0 to y1 and is divided by their difference, so y1 must be greater than
// y0.
void part(Canvas& cv, float x0, float y0, float x1, float y1, Col base, float round = 1) {
  paint(
      cv, int(x0) - 1, int(y0) - 1, int(x1) + 2, int(y1) + 2,
      [&](float x, float y) { return sdBox(x, y, x0, y0, x1, y1, round); },
      [&](float, float y) { return sideLit(base, clamp01((y - y0) / (y1 - y0))); });
}
// Scans the corners for the smallest and largest y, so the shading spans the shape whatever the
// corner order. The warhead in case 0 has corners at y 9, 14 and 19, so its tip gets t = 0.5. The
// corners must not all share one y, because the shade divides by the height.
void polyPart(Canvas& cv, const std::vector<Pt>& p, Col base) {
  float y0 = 1e9f, y1 = -1e9f;
  for (const Pt& q : p) y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
  paintAll(
      cv, [&](float x, float y) { return sdPolygon(x, y, p); },
      [&](float, float y) { return sideLit(base, clamp01((y - y0) / (y1 - y0))); });
}

const Col kGun = hex(0x4A4E58), kDark = hex(0x26282E), kWood = hex(0x8A5A30),
          kOlive = hex(0x5A6A32);

// Coordinates are pixels of the 60 x 30 canvas from makeIcon. Order within a case matters, because
// later shapes cover earlier ones.
void draw(Canvas& cv, int icon) {
  switch (icon) {
    case 0:  // sinko: rocket launcher tube with a warhead
      part(cv, 6, 10, 50, 18, kOlive, 3);
      polyPart(cv, {{50, 9}, {58, 14}, {50, 19}}, hex(0xC03020));
      part(cv, 46, 10, 51, 18, hex(0xB0B4BC));
      part(cv, 20, 18, 25, 26, kDark);
      part(cv, 32, 18, 36, 24, kDark);
      part(cv, 24, 6, 32, 10, kDark);
      part(cv, 2, 9, 7, 19, kDark, 1);
      break;
    case 1:  // minigun: a bundle of barrels
      part(cv, 8, 9, 32, 23, kGun, 3);
      // Barrels are 2 high and 3 apart (10.5 to 12.5, 13.5 to 15.5 and so on), which leaves a one
      // pixel gap between them.
      for (int i = 0; i < 4; ++i) part(cv, 30, 10.5f + i * 3, 58, 12.5f + i * 3, hex(0x8A8E96), 1);
      part(cv, 54, 9, 57, 23, kDark);
      part(cv, 12, 23, 18, 29, kDark);
      part(cv, 3, 12, 9, 20, hex(0xB08020));
      break;
    case 2:  // pistooli
      polyPart(cv, {{16, 8}, {46, 8}, {46, 15}, {28, 15}, {25, 27}, {17, 27}, {19, 15}, {16, 15}},
               kGun);
      part(cv, 44, 9, 48, 13, kDark);
      line(cv, 26, 15, 30, 20, 1.4f, kDark);
      part(cv, 18, 17, 24, 26, kWood);
      break;
    case 3: {  // sotilas: a soldier with helmet and gun
      fillEllipse(cv, 24, 22, 11, 8, sideLit(kOlive, 0.4f));
      fillCircle(cv, 24, 11, 6, hex(0xC89070));
      // The larger of two distances is negative only inside both shapes, so this keeps the part of
      // the circle above y = 10: a dome. It has to follow the face, whose top it covers.
      paintAll(
          cv, [&](float x, float y) { return std::max(sdCircle(x, y, 24, 10, 7.5f), y - 10); },
          [&](float, float) { return sideLit(kOlive, 0.2f); });
      part(cv, 15, 9, 33, 11, scale(kOlive, 0.7f));
      part(cv, 28, 17, 56, 20, kDark);
      part(cv, 36, 20, 40, 25, kDark);
      // The odd spots sit 3 pixels lower, which gives a zigzag at y 21 and 24.
      for (int i = 0; i < 4; ++i) fillCircle(cv, 19 + i * 4.0f, 21 + (i & 1) * 3.0f, 1.8f, hex(0x2E3A1E));
      break;
    }
    case 4:  // tk-7: assault rifle with a curved magazine
      part(cv, 14, 10, 44, 16, kGun);
      part(cv, 44, 11, 58, 13, kDark);
      polyPart(cv, {{2, 11}, {16, 10}, {16, 16}, {4, 22}}, kWood);
      polyPart(cv, {{30, 16}, {36, 16}, {40, 27}, {34, 28}}, kDark);
      part(cv, 22, 16, 26, 23, kWood);
      part(cv, 38, 8, 41, 10, kDark);
      break;
    case 5:  // haulikko: shotgun with a pump
      part(cv, 20, 10, 58, 13, hex(0x6A6E78));
      part(cv, 22, 13, 52, 15, kDark);
      part(cv, 36, 13, 46, 18, kWood, 2);
      polyPart(cv, {{2, 12}, {22, 10}, {22, 16}, {4, 21}}, kWood);
      part(cv, 20, 9, 30, 17, kGun);
      break;
    case 6: {  // moottori: engine block with cooling fins
      part(cv, 12, 12, 46, 26, hex(0x8A8C94), 2);
      for (int i = 0; i < 4; ++i) {
        // Each cylinder widens from 6 pixels at the block to 10 at the top. With a pitch of 8,
        // neighbours overlap by 2 pixels up there.
        polyPart(cv, {{14 + i * 8.0f, 12}, {20 + i * 8.0f, 12}, {22 + i * 8.0f, 3}, {12 + i * 8.0f, 3}},
                 hex(0xA8ACB4));
        for (int f = 0; f < 4; ++f)
          line(cv, 11 + i * 8.0f, 4.5f + f * 2, 23 + i * 8.0f, 4.5f + f * 2, 0.7f, hex(0x50545C));
      }
      fillCircle(cv, 29, 19, 5, hex(0x50545C));
      fillCircle(cv, 29, 19, 2, hex(0xB0B4BC));
      part(cv, 46, 16, 56, 20, hex(0xC8CCD4), 2);
      part(cv, 4, 17, 12, 21, hex(0xC8CCD4), 2);
      break;
    }
    case 7: {  // a-miina: landmine with warning stripes
      paintAll(
          cv, [&](float x, float y) { return sdBox(x, y, 10, 13, 50, 25, 4); },
          [&](float x, float y) {
            // Points with equal x + y share a stripe, so the bands run diagonally and change every
            // 5 pixels: a sum of 24 gives 4 (dark), 25 gives 5 (yellow). The sums are positive
            // here, so the cast rounds down evenly.
            int s = int((x + y) / 5);
            Col c = (s & 1) ? hex(0xE0C020) : hex(0x1A1A1A);
            return sideLit(c, clamp01((y - 13) / 12));
          });
      part(cv, 24, 8, 36, 13, hex(0x6A6E78), 2);
      fillCircle(cv, 30, 7, 2.5f, hex(0xFF2010));
      break;
    }
    case 8: {  // valmis: chequered flag and a tick
      line(cv, 10, 4, 10, 28, 2, hex(0xD8D8D8));
      for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 5; ++i) {
          // The sine depends on the column alone, so a whole column shifts together by at most 1.5
          // pixels and the flag ripples without gaps between its rows.
          float x = 11 + i * 5.0f, y = 4 + j * 5.0f + std::sin(i * 0.9f) * 1.5f;
          fillBox(cv, x, y, x + 5, y + 5, ((i + j) & 1) ? hex(0x141414) : hex(0xF0F0F0));
        }
      line(cv, 38, 16, 44, 23, 4, hex(0x40D040));
      line(cv, 44, 23, 56, 6, 4, hex(0x40D040));
      break;
    }
    case 9: {  // nitrobensa: a blue bottle with a flame behind
      // The flame spans x 1 to 19 and is painted first, so the bottle, which starts at x 14, hides
      // its right end.
      paintAll(
          cv, [&](float x, float y) { return sdEllipse(x, y, 10, 15, 9, 4.5f); },
          [&](float x, float) { return mix(hex(0x3080FF), hex(0xE0F0FF), clamp01((x - 1) / 14)); });
      part(cv, 14, 8, 48, 22, hex(0x2050C0), 6);
      part(cv, 48, 11, 53, 19, hex(0xB0B4BC), 1);
      part(cv, 53, 13, 57, 17, kDark);
      TextStyle st;
      st.cap = 7;
      st.body = hex(0xF0F4FF);
      st.outlined = true;
      st.outline = hex(0x102040);
      st.outlineWidth = 0.8f;
      drawTextCentred(cv, 31, 15, "n2o", st);
      break;
    }
    case 10: {  // liekkari: flame thrower with tank and flame
      part(cv, 6, 6, 20, 24, hex(0xB03020), 5);
      line(cv, 13, 6, 22, 12, 1.5f, kDark);
      part(cv, 20, 11, 44, 16, kGun);
      part(cv, 26, 16, 30, 24, kDark);
      // Subtracting the sine from the distance moves the edge in and out by up to 0.8 pixels along
      // x, which makes the flame ragged.
      paintAll(
          cv,
          [&](float x, float y) {
            return sdEllipse(x, y, 52, 13.5f, 7, 4.5f) - std::sin(x * 1.3f) * 0.8f;
          },
          [&](float x, float) { return mix(hex(0xFFF0A0), hex(0xE04010), clamp01((x - 45) / 14)); });
      break;
    }
    case 11: {  // it-tykki: a cannon on a wheel
      polyPart(cv, {{10, 12}, {54, 8}, {54, 14}, {10, 20}}, hex(0x5A5E68));
      part(cv, 52, 7, 57, 15, kDark);
      part(cv, 4, 10, 12, 21, kDark, 3);
      // The absolute distance to a circle of radius 7, less 2, is negative from radius 5 to 9, so
      // this paints a wheel rim and leaves the middle open for the hub.
      paintAll(
          cv, [&](float x, float y) { return std::fabs(sdCircle(x, y, 24, 21, 7)) - 2; },
          [&](float, float) { return kWood; });
      fillCircle(cv, 24, 21, 2, kDark);
      break;
    }
    // Picture 12 lands here, as would any number without a case of its own.
    default: {  // porakivääri: rifle with a drill bit at the muzzle
      part(cv, 14, 11, 40, 16, kGun);
      polyPart(cv, {{2, 12}, {16, 11}, {16, 16}, {4, 21}}, hex(0x3A3A40));
      part(cv, 22, 16, 26, 23, kDark);
      // The sine of a slanted sum draws diagonal grooves; 0.5 + 0.5 * s moves its range from -1 ..
      // 1 to the 0 .. 1 that mix is given.
      paintAll(
          cv, [&](float x, float y) { return sdPolygon(x, y, {{40, 9}, {58, 13.5f}, {40, 18}}); },
          [&](float x, float y) {
            float s = std::sin((x * 1.4f + y * 1.2f));
            return mix(hex(0xE8ECF4), hex(0x5A5E68), 0.5f + 0.5f * s);
          });
      part(cv, 26, 7, 36, 10, kDark);
      break;
    }
  }
}

// The outline comes after the drawing because it follows the shapes already on the canvas, and
// finish then turns the canvas into the final image.
Image8 makeIcon(int icon) {
  Canvas cv(60, 30);
  draw(cv, icon);
  outline(cv, hex(0x0A0A0E));
  FinishOpts fo;
  fo.under = hex(0x0A0A0E);
  return finish(cv, fo);
}

}  // namespace

void addIconPictures(PictureList& out) {
  for (int i = 0; i <= 12; ++i) out.push_back({"kuvat/tt/t" + std::to_string(i) + ".bmp", makeIcon(i)});
}

}  // namespace gen
