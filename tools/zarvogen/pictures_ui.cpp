// Menus, the shop, the status bars, the editor's tools and the result
// pictures, plus the two font strips.
#include <algorithm>
#include <cmath>
#include <string>

#include "pictures_art.h"
#include "pictures_font.h"
#include "pictures_houses.h"

namespace gen {

namespace {

const float kPi = 3.14159265f;

const Col kInk = hex(0xFFF0D0);     // light lettering
const Col kAmber = hex(0xFFB040);   // accent
const Col kNight = hex(0x141828);   // panel base
const Col kNight2 = hex(0x262C44);  // panel top

// Shared base for the lettering here. Callers set weight, track or body2 on the returned copy when
// they need them. The outline thickness goes by size: cap 8 help text gets 1.1, while a cap 30
// heading gets 1.6, so small letters don't clog.
TextStyle style(float cap, Col body, bool outlined = true) {
  TextStyle st;
  st.cap = cap;
  st.body = body;
  st.outlined = outlined;
  st.outline = hex(0x0A0810);
  st.outlineWidth = cap > 10 ? 1.6f : 1.1f;
  return st;
}

// A panel: rounded, a dark vertical gradient, a lit rim.
void plate(Canvas& cv, float x0, float y0, float x1, float y1, Col accent, float round = 5) {
  // The painted rectangle is a pixel or more larger than the shape on each side, because int()
  // truncates and the soft edge needs room. The first lambda gives the shape and the second the
  // colour at each point.
  paint(
      cv, int(x0) - 1, int(y0) - 1, int(x1) + 2, int(y1) + 2,
      [&](float x, float y) { return sdBox(x, y, x0, y0, x1, y1, round); },
      [&](float x, float y) {
        // Runs from 0 at the top edge to 1 at the bottom. It drives both the body gradient and the
        // rim, which fades from the accent to 55% of it. The panel height must not be zero.
        float t = (y - y0) / (y1 - y0);
        Col c = mix(kNight2, kNight, t);
        float n = fbm(x, y, 6, 2, 801);
        c = scale(c, 0.94f + 0.12f * n);
        // sdBox is negative inside, so e is the depth below the edge. The outer 1.6 pixels become
        // the rim, the next pixel is darkened as a groove, and anything deeper keeps the gradient.
        float e = -sdBox(x, y, x0, y0, x1, y1, round);
        if (e < 1.6f) c = mix(accent, scale(accent, 0.55f), t);
        else if (e < 2.6f) c = scale(c, 0.6f);
        return c;
      });
}

// Light on black: a soft halo and a bright core of the text.
void neonText(Canvas& cv, float cx, float cy, const std::string& text, float cap, Col halo,
              Col core, int blur) {
  // The text goes onto a scratch canvas of the target's size, so both share coordinates and only
  // the scratch alpha is read. Its white body colour never reaches the picture; halo and core
  // supply the colours.
  Canvas t(cv.w(), cv.h());
  TextStyle st = style(cap, {1, 1, 1}, false);
  st.weight = 0.42f;
  drawTextCentred(t, cx, cy, text, st);
  Canvas h = t;
  // Two passes of a box blur give a rounder falloff than one, which would leave a visibly square
  // halo.
  boxBlur(h, blur);
  boxBlur(h, blur);
  for (int y = 0; y < cv.h(); ++y)
    for (int x = 0; x < cv.w(); ++x) {
      // Blurring spreads the coverage thin, so it is raised by 1.8 and clamped. The halo and the
      // core are both added as light, so where they overlap the letters come out brighter than
      // either alone.
      float a = h.at(x, y).a * 1.8f;
      if (a > 0.003f) cv.add(x, y, halo, clamp01(a));
      float b = t.at(x, y).a;
      if (b > 0) cv.add(x, y, core, b);
    }
}

// The under colour is handed to finish with the default mode. The default is the same near black
// that style uses for outlines; makeShopCursor passes a dark shade of the player's colour instead.
Image8 keyed(const Canvas& cv, Col under = hex(0x0A0810)) {
  FinishOpts fo;
  fo.under = under;
  return finish(cv, fo);
}
// For pictures finished in the kBlack mode. Dithering is off unless asked for; the callers that
// ask are mostly those with wide, soft gradients, such as the logo and the shop floor.
Image8 black(const Canvas& cv, bool dither = false) {
  FinishOpts fo;
  fo.mode = Finish::kBlack;
  fo.dither = dither;
  return finish(cv, fo);
}

// ------------------------------------------------------------ backdrops

void titleZarvo(Canvas& cv, float cx, float cy, float cap) {
  // Built from one coverage canvas in three layers, back to front: orange halo, dark outline,
  // coloured letters. The order matters because each layer is laid over the one before.
  Canvas t(cv.w(), cv.h());
  TextStyle st = style(cap, {1, 1, 1}, false);
  st.weight = 0.55f;
  st.track = 1.2f;
  drawTextCentred(t, cx, cy, "zarvo", st);
  Canvas halo = t;
  boxBlur(halo, 6);
  boxBlur(halo, 6);
  // The letter gradient is measured over the cap height around cy. With cy 60 and cap 66 it runs
  // from y 27 to y 93.
  float top = cy - cap / 2, bot = cy + cap / 2;
  for (int y = 0; y < cv.h(); ++y)
    for (int x = 0; x < cv.w(); ++x) {
      float ha = halo.at(x, y).a;
      if (ha > 0.002f) cv.over(x, y, hex(0xFF6A10), clamp01(ha * 1.2f) * 0.6f);
    }
  // dark outline then chrome-to-fire letters
  Canvas o = t;
  // The outline is a lightly blurred copy of the letters. Multiplying its alpha by 3 makes
  // everything with a third or more coverage solid, which turns the blur into a firm dark border.
  boxBlur(o, 2);
  for (int y = 0; y < cv.h(); ++y)
    for (int x = 0; x < cv.w(); ++x) {
      float oa = o.at(x, y).a;
      if (oa > 0.05f) cv.over(x, y, hex(0x0A0608), clamp01(oa * 3));
      float a = t.at(x, y).a;
      if (a <= 0) continue;
      // Pixels above or below the cap height clamp to the end colours. The ramp jumps from pale
      // gold to orange at the middle, like a reflected horizon.
      float v = clamp01((y - top) / (bot - top));
      Col c = v < 0.5f ? mix(hex(0xFFFFF0), hex(0xFFD070), v * 2)
                       : mix(hex(0xFF8A20), hex(0xC02A10), (v - 0.5f) * 2);
      // A thin bright line hides the jump between the two ramps. For the logo's cap of 66 it
      // covers rows 59 to 61, where v is within 0.02 of a half.
      if (std::fabs(v - 0.5f) < 0.02f) c = hex(0xFFF8E0);
      cv.over(x, y, c, a);
    }
}

Canvas fromImage(const Image8& im) {
  Canvas c(im.w, im.h);
  for (int y = 0; y < im.h; ++y)
    for (int x = 0; x < im.w; ++x) {
      // Key pixels are holes, so they are not copied as a colour. Everything else gets alpha 1,
      // which is what houseBlock's cover test relies on.
      if (im.isKey(x, y)) continue;
      uint8_t r, g, b;
      im.get(x, y, r, g, b);
      c.at(x, y) = {r / 255.0f, g / 255.0f, b / 255.0f, 1};
    }
  return c;
}

// The bike facing up the screen, at half size (as in a match) or full size.
Canvas bikeUp(bool full) {
  // Turns the 112 x 112 bike a quarter turn counter-clockwise, and for the half size averages each
  // 2 x 2 group of source pixels into one.
  Canvas bike = bikeCanvas(false);
  int n = full ? 112 : 56;
  Canvas up(n, n);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      Px acc;
      int f = full ? 1 : 2;
      for (int j = 0; j < f; ++j)
        for (int i = 0; i < f; ++i) {
          // The output row runs backwards along the source's x and the output column runs along
          // its y. Source column 111, the right edge, therefore lands in the top row, so a bike
          // facing right ends up facing up.
          const Px& p = bike.at(111 - (y * f + j), x * f + i);
          acc.r += p.r;
          acc.g += p.g;
          acc.b += p.b;
          acc.a += p.a;
        }
      // One over the number of samples: 1 at full size, 0.25 at half size. Alpha is averaged along
      // with the colours, which keeps the outline smooth.
      float k = 1.0f / (f * f);
      up.at(x, y) = {acc.r * k, acc.g * k, acc.b * k, acc.a * k};
    }
  return up;
}

// A city block filled with house pictures in rows, their shadows smeared
// toward the upper left as the game does.
void houseBlock(Canvas& cv, int x0, int y0, int x1, int y1, uint32_t seed) {
  // Thirty looks remain: 3 to 35 without 15, 23 and 31. The hash below indexes this list rather
  // than the look numbers, so the gaps need no further test.
  std::vector<int> looks;
  for (int l = 3; l <= 35; ++l)
    if (l != 15 && l != 23 && l != 31) looks.push_back(l);
  int y = y0, n = 0;
  while (y < y1) {
    int x = x0, rowH = 0;
    while (true) {
      // n grows on every draw, including rejected ones, so a retry hashes to a new value instead
      // of picking the same house again. The same seed gives the same block each time.
      int look = looks[hash3(n++, 0, seed) % looks.size()];
      const HouseInfo& h = houseInfo(look);
      // A house wider than the whole block can never fit, so another is drawn. At least one look
      // must be narrow enough for the block, or this loop would not end.
      if (h.w > x1 - x0) continue;
      if (x + h.w > x1) break;
      // Houses may hang up to 40 pixels below the block. Either break ends the row, not the block;
      // the next row starts lower.
      if (y + h.h > y1 + 40) break;
      Canvas pic = fromImage(drawHouse(look));
      // shadow: darken the ground up and left of the house
      for (int j = -20; j < h.h; ++j)
        for (int i = -20; i < h.w; ++i) {
          bool cover = false;
          // Looks from this ground pixel down and to the right, two pixels at a time up to 20. The
          // pixel is in shadow if a sample hits the solid house: (-10, -10) reaches the corner (0,
          // 0) at k = 10.
          for (int k = 0; k <= 20 && !cover; k += 2) {
            int sx = i + k, sy = j + k;
            if (sx >= 0 && sy >= 0 && sx < h.w && sy < h.h && pic.at(sx, sy).a > 0.5f) cover = true;
          }
          if (!cover || !cv.inside(x + i, y + j)) continue;
          Px& p = cv.at(x + i, y + j);
          // A fixed amount is taken off and floored at zero. Houses stand 10 pixels apart but
          // shadows reach 20, so the shadow also falls on the neighbour already drawn to the left.
          p.r = std::max(0.0f, p.r - 0.13f);
          p.g = std::max(0.0f, p.g - 0.14f);
          p.b = std::max(0.0f, p.b - 0.13f);
        }
      // Drawn after its shadow, so the house covers the part of the shadow that lies beneath it.
      blit(cv, pic, x, y);
      x += h.w + 10;
      rowH = std::max(rowH, h.h);
    }
    // The 12 pixel gap is added even if nothing was placed and rowH is still 0, so y moves on and
    // the outer loop ends.
    y += rowH + 12;
  }
}

Image8 makeLogo() {
  // Painted strictly from the ground up: street, markings, houses, dusk, then lights, riders and
  // title. Whatever must glow has to come after the dusk pass, which would dim it.
  Canvas cv(640, 480);
  Canvas street = fromImage(streetTexture(0));
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) cv.at(x, y) = street.at(x % 256, y % 256);
  // the avenue's markings
  for (int y = 130; y < 480; y += 36) fillBox(cv, 318, float(y), 322, y + 18.0f, hex(0xB8B090), 0, 0.7f);
  fillBox(cv, 176, 120, 180, 480, hex(0x8A8470), 0, 0.8f);
  fillBox(cv, 460, 120, 464, 480, hex(0x8A8470), 0, 0.8f);
  // The blocks leave the avenue clear and run past the canvas at the bottom, and at the top for
  // the third, so the rows look cut by the picture's edge. Different seeds keep the three from
  // matching.
  houseBlock(cv, 4, 128, 168, 500, 41);
  houseBlock(cv, 474, 128, 640, 500, 42);
  houseBlock(cv, 0, -30, 640, 96, 43);
  // dusk: everything darker, a violet glow from the top
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      Px& p = cv.at(x, y);
      float t = y / 480.0f;
      float k = 0.55f;
      // The avenue is dimmed further than the houses: 0.55 * 0.75 leaves about 41% of its
      // brightness, so the lamps and headlights stand out there.
      float mid = (x > 150 && x < 490 && y > 110) ? 0.75f : 1.0f;
      p.r *= k * mid;
      p.g *= k * mid * 0.95f;
      p.b *= k * mid * 1.05f;
      // The violet fades out by 40% of the height, at y = 192; below that black is added, which
      // changes nothing.
      Col g = mix(hex(0x6A2A58), hex(0x000000), smoothstep(0.0f, 0.4f, t));
      cv.add(x, y, g, 0.7f);
    }
  // street lamps along the avenue
  for (int y = 150; y < 480; y += 90) {
    // Lamps on the right side sit 45 pixels lower, half the spacing of 90, so the two sides
    // alternate.
    glow(cv, 186, float(y), 34, hex(0x3A2E18), 1.6f, 1);
    glow(cv, 454, y + 45.0f, 34, hex(0x3A2E18), 1.6f, 1);
    fillCircle(cv, 184, float(y), 2, hex(0xFFE0A0));
    fillCircle(cv, 456, y + 45.0f, 2, hex(0xFFE0A0));
  }
  // two riders racing up the avenue: tail-light trails, headlights ahead
  const float bx[2] = {392, 248}, by[2] = {402, 438};
  // bx and by are the top left corner of a 56 pixel bike, so +28 is its centre line and +56 its
  // tail. Trail and headlights go down before the bike, and the faint tint in the player's colour
  // after it.
  for (int p = 0; p < 2; ++p) {
    for (int i = 0; i < 120; ++i) {
      float t = i / 120.0f;
      // Over 120 steps the trail widens from 5 to nearly 9 while its light falls from half
      // strength towards nothing. The overlapping glows merge into one streak.
      glow(cv, bx[p] + 28, by[p] + 56 + t * 120, 5 + 4 * t, scale(hex(0x6A1008), 0.5f * (1 - t)), 1.5f, 1);
    }
    glow(cv, bx[p] + 28, by[p] - 30, 60, hex(0x403828), 1.4f, 1);
    glow(cv, bx[p] + 28, by[p] - 6, 14, hex(0x807050), 1.6f, 1);
    Canvas b = bikeUp(false);
    blit(cv, b, int(bx[p]), int(by[p]));
    glow(cv, bx[p] + 28, by[p] + 20, 40, scale(playerColour(p), 0.12f), 2, 1);
  }
  titleZarvo(cv, 320, 60, 66);
  // The subtitle is the game's own text, readable in both display modes.
  return black(cv, true);
}

Image8 makeShopBackdrop(bool en) {
  Canvas cv(640, 480);
  // workshop floor: painted concrete with tiles and oil
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      float n = fbm(x, y, 40, 4, 21);
      float g = hashf(x, y, 22);
      Col c = scale(hex(0x3A3C44), 0.8f + 0.3f * n + 0.06f * g);
      // Tile joints and oil patches each take a fifth off the brightness. Where they meet, both
      // apply and leave 64%, so joints stay visible through the oil.
      if (x % 80 == 0 || y % 80 == 0) c = scale(c, 0.8f);
      if (vnoise(x, y, 50, 23) > 0.78f) c = scale(c, 0.8f);
      cv.at(x, y) = {c.r, c.g, c.b, 1};
    }
  // the players' bays
  plate(cv, 4, 128, 230, 416, playerColour(1), 6);
  // Player 0 has the right-hand bay and player 1 the left, matching the right and left gang
  // colours in makeMenuButton.
  plate(cv, 408, 128, 634, 416, playerColour(0), 6);
  // the lift in the middle with a bike on it, seen from above
  fillBox(cv, 262, 150, 378, 400, hex(0x202228), 4);
  for (int i = 0; i < 12; ++i) {
    // Twelve warning stripes at a pitch of 20, each 10 high. The grey bed drawn next covers x 276
    // to 364, so at the sides they show as 10 pixel borders.
    float y = 156 + i * 20.0f;
    fillBox(cv, 266, y, 374, y + 10, (i & 1) ? hex(0xD8B020) : hex(0x1A1A1A), 0, 0.8f);
  }
  fillBox(cv, 276, 170, 364, 380, hex(0x2C3038), 3);
  {
    Canvas bike = bikeCanvas(false);
    // turn the bike to face up the screen (transpose and mirror)
    Canvas up(112, 112);
    // The same quarter turn as in bikeUp.
    for (int y = 0; y < 112; ++y)
      for (int x = 0; x < 112; ++x) up.at(x, y) = bike.at(111 - y, x);
    // enlarge it two times for the bay
    Canvas big(224, 224);
    for (int y = 0; y < 224; ++y)
      for (int x = 0; x < 224; ++x) {
        // bilinear
        float sx = x / 2.0f - 0.25f, sy = y / 2.0f - 0.25f;
        // Subtracting 0.25 lines up the pixel centres of both sizes. For x = 0, sx is -0.25, so
        // floor gives -1 and fx 0.75; a plain cast would give 0 and a negative weight.
        int ix = int(std::floor(sx)), iy = int(std::floor(sy));
        float fx = sx - ix, fy = sy - iy;
        Px acc;
        for (int j = 0; j < 2; ++j)
          for (int i = 0; i < 2; ++i) {
            // Samples outside the picture repeat its edge pixel. Only the index is clamped, so the
            // four weights still add up to 1.
            int qx = std::min(111, std::max(0, ix + i)), qy = std::min(111, std::max(0, iy + j));
            float w = (i ? fx : 1 - fx) * (j ? fy : 1 - fy);
            const Px& p = up.at(qx, qy);
            acc.r += p.r * w;
            acc.g += p.g * w;
            acc.b += p.b * w;
            acc.a += p.a * w;
          }
        big.at(x, y) = acc;
      }
    // Half of 224 is taken off to centre the bike on (320, 275), the middle of both the lift and
    // its bed.
    blit(cv, big, 320 - 112, 275 - 112);
  }
  // tools on the wall strip at the top
  fillBox(cv, 120, 0, 520, 46, hex(0x2A2420), 0);
  // Every third tool is red and the handles lean alternately right and left, so the row doesn't
  // look stamped.
  for (int i = 0; i < 14; ++i) {
    float x = 140 + i * 27.0f;
    Col c = (i % 3 == 0) ? hex(0xB03020) : hex(0x8A8C94);
    line(cv, x, 8, x + (i & 1 ? 4 : -3), 36, 3, c);
    fillCircle(cv, x, 8, 3.5f, c);
  }
  fillBox(cv, 120, 44, 520, 48, hex(0x141214));
  TextStyle title = style(22, hex(0xFFD070));
  title.body2 = hex(0xE06A20);
  title.weight = 0.45f;
  drawTextCentred(cv, 320, 84, en ? "tuning shop" : "virityspaja", title);
  // The help lines under the title and the bays are the game's own, drawn
  // with the keys bound and in the screen's size.
  return black(cv, true);
}

// ---------------------------------------------------------- menu pieces

Image8 makeCaption(int i, bool en) {
  static const char* fi[4] = {"uusi sota", "asetukset", "tietoa", "lopeta"};
  static const char* english[4] = {"new war", "settings", "about", "quit"};
  const char* const* words = en ? english : fi;
  Canvas cv(300, 64);
  // Only the last caption, quit, gets the redder halo.
  Col halo = i == 3 ? hex(0xA02810) : hex(0xA04A10);
  neonText(cv, 150, 32, words[i], 28, scale(halo, 0.8f), hex(0xFFE8B0), 4);
  return black(cv, true);
}

// Draws around (cx, cy), reaching about 10 pixels each way. Any value of which other than 0 and 1
// gives the crossed-out pedestrian.
void icon(Canvas& cv, int which, float cx, float cy) {
  Col c = hex(0xE8DCC0);
  if (which == 0) {  // skull
    fillCircle(cv, cx, cy - 2, 7, c);
    fillBox(cv, cx - 4, cy + 2, cx + 4, cy + 8, c, 1.5f);
    // The eyes and teeth use the same colour as kNight, the panel base, so they read as holes in
    // the skull.
    fillCircle(cv, cx - 3, cy - 2, 2.2f, hex(0x141828));
    fillCircle(cv, cx + 3, cy - 2, 2.2f, hex(0x141828));
    line(cv, cx - 1.5f, cy + 5, cx - 1.5f, cy + 8, 1, hex(0x141828));
    line(cv, cx + 1.5f, cy + 5, cx + 1.5f, cy + 8, 1, hex(0x141828));
  } else if (which == 1) {  // chequered flag
    line(cv, cx - 9, cy - 9, cx - 9, cy + 10, 1.6f, c);
    for (int j = 0; j < 3; ++j)
      for (int i = 0; i < 4; ++i)
        fillBox(cv, cx - 8 + i * 4.5f, cy - 9 + j * 4.5f, cx - 3.5f + i * 4.5f, cy - 4.5f + j * 4.5f,
                ((i + j) & 1) ? hex(0x141414) : c);
  } else {  // pedestrian crossed out
    fillCircle(cv, cx, cy - 6, 2.8f, c);
    line(cv, cx, cy - 3, cx, cy + 3, 2.4f, c);
    line(cv, cx, cy + 3, cx - 3, cy + 9, 2, c);
    line(cv, cx, cy + 3, cx + 3, cy + 9, 2, c);
    line(cv, cx - 4, cy - 1, cx + 4, cy - 1, 2, c);
    // The red bar must come last to lie over the figure.
    line(cv, cx - 8, cy - 9, cx + 8, cy + 9, 2, hex(0xE03020));
  }
}

Image8 makeMenuButton(int n, bool en) {
  // sizes worked out so the set-up page's columns line up (see the layout
  // table of the menu items): 0..2, 5, 6 are 220 x 48; 3, 4 are 40 x 24.
  static const int W[10] = {220, 220, 220, 40, 40, 220, 220, 220, 200, 120};
  static const int H[10] = {48, 48, 48, 24, 24, 48, 48, 32, 22, 32};
  static const char* fi[10] = {"deathmatch", "kilpa",      "teurastus", "-",     "+",
                               "oikea jengi", "vasen jengi", "uusi jengi", "",      "takaisin"};
  static const char* english[10] = {"deathmatch", "race",       "slaughter", "-", "+",
                                    "right gang", "left gang",  "new gang",  "",  "back"};
  const char* const* words = en ? english : fi;
  int w = W[n], h = H[n];
  Canvas cv(w, h);
  Col accent = kAmber;
  if (n == 5) accent = playerColour(0);
  if (n == 6) accent = playerColour(1);
  plate(cv, 0.5f, 0.5f, w - 0.5f, h - 0.5f, accent, n == 3 || n == 4 ? 4 : 6);
  if (n == 3 || n == 4) {
    // Minus and plus share the horizontal stroke through the centre of the 40 x 24 button; the
    // plus adds the vertical one.
    Col c = hex(0xFFE0A0);
    line(cv, 13, 12, 27, 12, 3, c);
    if (n == 4) line(cv, 20, 5, 20, 19, 3, c);
  } else if (n == 8) {
    // a level row: a slot for its place in the war, then the name
    fillBox(cv, 4, 3, 32, 19, hex(0x0C0E18), 3);
    fillBox(cv, 36, 3, w - 4, 19, hex(0x10131F), 3);
  } else {
    TextStyle st = style(n == 9 || n == 7 ? 11 : 12, kInk);
    st.body2 = hex(0xFFC060);
    // The 32 pixel high new gang button centres its text at y = 9. The 48 pixel ones start at 6 to
    // leave the lower half for the field at y 26.
    float ty = n == 9 || n == 7 ? (h - 14) / 2.0f : 6;
    if (n == 9) {
      // Shifted 6 pixels right of centre to balance the arrow drawn at the left end.
      drawTextCentred(cv, w / 2.0f + 6, h / 2.0f, words[n], st);
      line(cv, 9, h / 2.0f, 17, h / 2.0f - 6, 2.4f, kAmber);
      line(cv, 9, h / 2.0f, 17, h / 2.0f + 6, 2.4f, kAmber);
    } else {
      drawText(cv, 10, ty, words[n], st);
    }
    if (n <= 2) icon(cv, n, w - 20.0f, 24);
    if (n == 1 || n == 2 || n == 5 || n == 6) {
      // the field where the game writes the laps, minutes or gang name
      fillBox(cv, 8, 26, n <= 2 ? w - 40.0f : w - 8.0f, 44, hex(0x0C0E18), 3, 0.8f);
    }
    // The gang lines' keys are the game's own text, by the bindings.
    if (n == 7) {
      line(cv, w - 22, h / 2.0f, w - 10, h / 2.0f, 2.6f, kAmber);
      line(cv, w - 16, h / 2.0f - 6, w - 16, h / 2.0f + 6, 2.6f, kAmber);
    }
  }
  return keyed(cv);
}

// Glows (added as light).
Image8 makeCursor() {
  Canvas cv(46, 18);
  paintAll(
      cv, [&](float x, float y) { return sdBox(x, y, 2, 3, 44, 15, 6); },
      [&](float x, float y) {
        float d = -sdBox(x, y, 2, 3, 44, 15, 6);
        // Light is strongest at the rim, 0.40, and falls to 0.12 from 6 pixels in, so what lies
        // under the middle is brightened least.
        float k = clamp01(d / 6);
        return scale(hex(0xFF9030), 0.12f + 0.28f * (1 - k));
      },
      1, true);
  return black(cv);
}

Image8 makeVimbo() {
  Canvas cv(320, 18);
  for (int x = 0; x < 320; ++x) {
    // Distance from the centre column, 0 at x = 160 and 1 at x = 0. It makes the streak taper to
    // nothing at both ends.
    float t = std::fabs(x - 160) / 160.0f;
    float k = std::pow(1 - t, 1.5f);
    for (int y = 0; y < 18; ++y) {
      float d = std::fabs(y + 0.5f - 9) / 9;
      float v = std::pow(clamp01(1 - d), 2.5f) * k;
      cv.add(x, y, hex(0xFF7A20), v * 0.5f);
      // Only rows 8 and 9 have centres within one pixel of the middle, so the hot core is two
      // pixels thick.
      if (std::fabs(y + 0.5f - 9) < 1.0f) cv.add(x, y, hex(0xFFE0A0), k * 0.5f);
    }
  }
  return black(cv, true);
}

Image8 makeViiva() {
  Canvas cv(170, 36);
  paintAll(
      cv, [&](float x, float y) { return sdBox(x, y, 3, 3, 167, 33, 12); },
      [&](float x, float y) {
        // Like makeCursor but softer: 0.26 at the rim down to 0.08 from 12 pixels in.
        float d = -sdBox(x, y, 3, 3, 167, 33, 12);
        return scale(hex(0xFF8A30), 0.08f + 0.18f * (1 - clamp01(d / 12)));
      },
      1, true);
  return black(cv, true);
}

Image8 makeMousePointer() {
  Canvas cv(12, 19);
  std::vector<Pt> arrow = {{0.2f, 0.2f}, {11, 11}, {6.5f, 11.3f}, {9.6f, 17.6f},
                           {7.4f, 18.6f}, {4.4f, 12.4f}, {0.2f, 16}};
  fillPoly(cv, arrow, hex(0x3A90C0));
  std::vector<Pt> core = {{1.4f, 2.6f}, {8.4f, 9.9f}, {5.0f, 10.1f}, {0.4f, 0.2f}};
  fillPoly(cv, core, hex(0xE0F4FF));
  Image8 im = black(cv);
  // Written after finishing, so neither the polygon's soft edge nor the conversion can change its
  // value.
  im.set(0, 0, 255, 255, 255);  // the hot spot: the game hit-tests with this pixel
  return im;
}

Image8 makePause(bool en) {
  Canvas cv(260, 120);
  plate(cv, 0.5f, 0.5f, 259.5f, 119.5f, kAmber, 10);
  TextStyle t = style(30, hex(0xFFE0A0));
  t.body2 = hex(0xFF8A30);
  t.weight = 0.45f;
  drawTextCentred(cv, 130, 40, en ? "pause" : "tauko", t);
  // At cap 8 this takes the thinner outline from style, which keeps the small help lines legible.
  TextStyle s = style(8, kInk);
  drawTextCentred(cv, 130, 78, en ? "esc or p - go on" : "esc tai p - jatka", s);
  drawTextCentred(cv, 130, 96, en ? "f10 - end the war" : "f10 - lopeta sota", s);
  return keyed(cv);
}

// --------------------------------------------------------------- shop

Image8 makeShopCell() {
  Canvas cv(70, 48);
  paintAll(
      cv, [&](float x, float y) { return sdBox(x, y, 0.5f, 0.5f, 69.5f, 47.5f, 3); },
      [&](float x, float y) {
        // A flat dark strip fills the top 14 rows, and the gradient spans the remaining 34 of the
        // 48.
        Col c = y < 14 ? hex(0x0E1018) : mix(hex(0x2A3040), hex(0x1A1E2A), (y - 14) / 34);
        float e = -sdBox(x, y, 0.5f, 0.5f, 69.5f, 47.5f, 3);
        if (e < 1.2f) c = hex(0x8A7A60);
        // Tested last, so the divider also runs across the rim at both sides.
        if (std::fabs(y - 14) < 0.6f) c = hex(0x4A4030);
        return c;
      });
  return keyed(cv);
}

Image8 makeShopCursor(int p) {
  Canvas cv(70, 48);
  Col c = playerColour(p);
  paintAll(
      cv,
      [&](float x, float y) {
        float o = sdBox(x, y, 0.5f, 0.5f, 69.5f, 47.5f, 3);
        // Intersecting the outer box with the outside of the inner one leaves a frame about 3
        // pixels wide. The middle stays empty, and the outer shape matches makeShopCell's.
        return std::max(o, -sdBox(x, y, 3.5f, 3.5f, 66.5f, 44.5f, 1));
      },
      [&](float x, float y) {
        float e = -sdBox(x, y, 0.5f, 0.5f, 69.5f, 47.5f, 3);
        return e < 1 || e > 2.2f ? scale(c, 0.7f) : lighten(c, 0.5f);
      });
  // corner brackets
  for (int i = 0; i < 4; ++i) {
    // The low bit of i picks left or right and the next bit top or bottom. The signs turn both
    // strokes inward: corner 3 starts at (66, 44) and runs to x = 54 and y = 35.
    float x = i % 2 ? 66 : 3, y = i / 2 ? 44 : 3;
    float sx = i % 2 ? -1 : 1, sy = i / 2 ? -1 : 1;
    line(cv, x, y, x + 12 * sx, y, 2.2f, lighten(c, 0.7f));
    line(cv, x, y, x, y + 9 * sy, 2.2f, lighten(c, 0.7f));
  }
  return keyed(cv, scale(c, 0.4f));
}

// ---------------------------------------------------------- status bars

// Durability: 3 wide; the game shows rows t .. t+99 for t per cent, so the
// upper half is the empty bar and the lower half the full one.
Image8 makeDurabilityBar() {
  Image8 im;
  im.w = 3;
  im.h = 220;
  // The size fields and the buffer are set by hand, as no Canvas is used. Each pixel is written
  // exactly, without soft edges, so rows can be cut out cleanly.
  im.rgb.assign(3 * 220 * 3, 0);
  for (int y = 0; y < 220; ++y)
    for (int x = 0; x < 3; ++x) {
      // At 30 per cent the game shows rows 30 to 129: 70 empty rows, then 30 filled ones. Moving
      // this boundary from 100 would make the bar show a wrong amount.
      if (y < 100) {
        bool tick = y % 10 == 0;
        uint8_t v = tick ? 70 : 34;
        im.set(x, y, v, v, static_cast<uint8_t>(v + 12));
      } else {
        float t = std::min(1.0f, (y - 100) / 100.0f);  // 0 at the top of the fill
        // The square root makes the yellow turn green quickly: row 125 is already halfway.
        Col c = mix(hex(0xF0E040), hex(0x30D050), std::sqrt(t));
        // The first filled row is bright, so the fill's top edge stands out at whatever level is
        // shown.
        if (y == 100) c = hex(0xFFFFE0);
        if (x == 1) c = lighten(c, 0.25f);
        im.set(x, y, uint8_t(c.r * 255), uint8_t(c.g * 255), uint8_t(c.b * 255));
      }
    }
  guardKey(im);
  return im;
}

// Readiness: 3 high; the game shows columns l .. l+99 with l the spent
// share, so the left half is the full bar and the right half the empty one.
Image8 makeReadinessBar() {
  Image8 im;
  im.w = 210;
  im.h = 3;
  im.rgb.assign(210 * 3 * 3, 0);
  for (int x = 0; x < 210; ++x)
    for (int y = 0; y < 3; ++y) {
      // With l at 40 the window covers columns 40 to 139: 60 lit, then 40 empty. At l = 100 none
      // of the lit half is left.
      if (x < 100) {
        Col c = mix(hex(0xFF7A20), hex(0xFFD040), x / 100.0f);
        // Column 99 is the right end of the lit part for every l below 100, so the bar always ends
        // in a bright tip.
        if (x == 99) c = hex(0xFFFFE0);
        if (y == 1) c = lighten(c, 0.25f);
        im.set(x, y, uint8_t(c.r * 255), uint8_t(c.g * 255), uint8_t(c.b * 255));
      } else {
        uint8_t v = (x % 10 == 0) ? 70 : 34;
        im.set(x, y, v, v, static_cast<uint8_t>(v + 12));
      }
    }
  guardKey(im);
  return im;
}

// ------------------------------------------------------------- editor

Image8 makeFlagBox(int n) {
  // 0/1 shadow on/off, 2/3 turned on/off, 4/5 ghost on/off; drawn as light
  bool on = n % 2 == 0;
  // Each pair shares a picture: n = 3 gives kind 1, switched off. Off pictures are drawn at 35%
  // brightness on a reddish ground.
  int kind = n / 2;
  Canvas cv(24, 20);
  float k = on ? 1.0f : 0.35f;
  Col c = scale(hex(0xD8E0F0), k);
  fillBox(cv, 1, 1, 23, 19, scale(on ? hex(0x1A3A20) : hex(0x3A1A1A), 1), 3);
  if (kind == 0) {  // house with its shadow
    fillBox(cv, 4, 4, 12, 12, scale(hex(0x505058), k));
    // Four squares step up and to the left, the direction shadows take in houseBlock. The house is
    // drawn afterwards to cover their lower end.
    for (int i = 0; i < 4; ++i) fillBox(cv, 9 - i, 9 - i, 14 - i, 14 - i, scale(hex(0x202028), k));
    fillBox(cv, 8, 8, 16, 16, c, 1);
  } else if (kind == 1) {  // turning arrow round a house
    fillBox(cv, 8, 6, 15, 13, c, 1);
    paintAll(
        cv,
        [&](float x, float y) {
          float r = sdCircle(x, y, 11.5f, 9.5f, 7);
          // The second term is positive above y = 9.5, so the maximum cuts away the ring's upper
          // half and leaves an arc for the arrowhead to join.
          return std::max(std::fabs(r) - 0.9f, -(y - 9.5f) + (x - 11.5f) * 0.0f - 100 * 0);
        },
        [&](float, float) { return scale(hex(0xFFC060), k); });
    fillPoly(cv, {{16, 4}, {20, 9}, {15, 9}}, scale(hex(0xFFC060), k));
  } else {  // ghost: a dashed outline
    for (int i = 0; i < 4; ++i) {
      fillBox(cv, 6 + i * 3.5f, 5, 8 + i * 3.5f, 6.5f, c);
      fillBox(cv, 6 + i * 3.5f, 14, 8 + i * 3.5f, 15.5f, c);
    }
    for (int i = 0; i < 3; ++i) {
      fillBox(cv, 5, 5 + i * 3.5f, 6.5f, 7 + i * 3.5f, c);
      fillBox(cv, 17.5f, 5 + i * 3.5f, 19, 7 + i * 3.5f, c);
    }
  }
  // The lamp is not scaled by k, so green or red stays equally clear on the dimmed pictures.
  fillCircle(cv, 20.5f, 16.5f, 1.8f, on ? hex(0x40FF60) : hex(0xFF3020));
  return black(cv);
}

Image8 makeToolWindow(bool en) {
  Canvas cv(164, 108);
  plate(cv, 0.5f, 0.5f, 163.5f, 107.5f, hex(0x70A0C0), 6);
  // recesses under the buttons
  for (int i = 0; i < 4; ++i) fillBox(cv, 9, 9 + 23 * i, 35, 31 + 23 * i, hex(0x06080E), 1);
  // A fifth recess sits beside the first, which is why the top label starts at x = 68 and the
  // others at 40.
  fillBox(cv, 36, 9, 62, 31, hex(0x06080E), 1);
  TextStyle st = style(7, kInk);
  drawText(cv, 68, 16, en ? "houses gates" : "talot portit", st);
  drawText(cv, 40, 39, en ? "to front" : "eteen", st);
  drawText(cv, 40, 62, en ? "to back" : "taakse", st);
  drawText(cv, 40, 85, en ? "grid" : "ruudukko", st);
  return keyed(cv);
}

Image8 makeSelectionMarker() {
  Canvas cv(40, 40);
  paintAll(
      cv,
      [&](float x, float y) { return std::fabs(sdCircle(x, y, 20, 20, 15)) - 1.2f; },
      [&](float, float) { return hex(0x40C0FF); }, 1, true);
  for (int i = 0; i < 4; ++i) {
    // Quarter turns give four ticks, each from radius 11 to 19, crossing the ring at 15.
    float a = i * kPi / 2;
    line(cv, 20 + std::cos(a) * 11, 20 + std::sin(a) * 11, 20 + std::cos(a) * 19,
         20 + std::sin(a) * 19, 2, hex(0x80E0FF));
  }
  glow(cv, 20, 20, 19, hex(0x103050), 1, 1);
  return black(cv);
}

Image8 makeEditorGrid() {
  Image8 im;
  im.w = im.h = 80;
  im.rgb.assign(80 * 80 * 3, 0);
  for (int y = 0; y < 80; ++y)
    for (int x = 0; x < 80; ++x) {
      bool major = (x == 0 || y == 0);
      bool minor = (x % 20 == 0 || y % 20 == 0);
      // Lines are dotted so the map shows through: every second pixel on the tile's edge, every
      // fourth on the 20 pixel lines. An edge pixel with an odd sum fails both tests and becomes
      // key. As 80 divides by 4, the dots continue across repeated tiles.
      bool dot = ((x + y) % 2) == 0;
      if (major && dot)
        im.set(x, y, 110, 190, 230);
      else if (minor && (x + y) % 4 == 0)
        im.set(x, y, 70, 120, 150);
      else
        im.set(x, y, kKeyR, kKeyG, kKeyB);
    }
  guardKey(im);
  return im;
}

Image8 makeStartLine() {
  Image8 im;
  im.w = im.h = 12;
  im.rgb.assign(12 * 12 * 3, 0);
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 12; ++x) {
      // Squares of 6 pixels: (7, 2) gives 1 + 0 and is dark, (7, 8) gives 1 + 1 and is light. Two
      // squares each way let the 12 pixel tile repeat without a seam.
      bool w = ((x / 6) + (y / 6)) % 2 == 0;
      if (w)
        im.set(x, y, 232, 232, 224);
      else
        im.set(x, y, 28, 28, 32);
    }
  return im;
}

// ------------------------------------------------------------- results

Image8 makeResult(bool win, bool en) {
  Canvas cv(130, 150);
  plate(cv, 0.5f, 0.5f, 129.5f, 149.5f, win ? hex(0xFFC040) : hex(0x8090A0), 8);
  if (win) {
    // a trophy with a laurel
    for (int s = -1; s <= 1; s += 2)
      for (int i = 0; i < 7; ++i) {
        float a = kPi * (0.55f + i * 0.11f);
        float x = 65 + s * std::cos(a) * -44, y = 64 + std::sin(a) * -40 + 40 - 40;
        // The sine bows the branch outward, and s mirrors it about the trophy's axis at x = 65.
        // The leaves climb from y = 108 to y = 58.
        x = 65 + s * (38 * std::sin(a - kPi / 2 + 0.2f));
        y = 108 - 50 * (i / 6.0f);
        fillEllipse(cv, x, y, 4, 7, hex(0x50A040));
      }
    paint(
        cv, 0, 0, 130, 150,
        [&](float x, float y) {
          float cup = sdEllipse(x, y, 65, 50, 24, 26);
          // Cuts the ellipse flat at y = 30 to form the mouth of the cup.
          cup = std::max(cup, 30 - y);
          float stem = sdBox(x, y, 61, 70, 69, 92);
          float base = sdBox(x, y, 46, 92, 84, 102, 2);
          float h1 = std::fabs(sdCircle(x, y, 40, 48, 9)) - 2;
          float h2 = std::fabs(sdCircle(x, y, 90, 48, 9)) - 2;
          // The union of all parts is painted in one go, so cup, handles, stem and base share one
          // shading without seams.
          return std::min({cup, stem, base, h1, h2});
        },
        [&](float x, float y) {
          float nx = (x - 65) / 24;
          // The sideways term makes the left side dark and the right side light, and the y term
          // darkens the trophy slightly towards the base.
          Col c = mix(hex(0xFFE890), hex(0xB07010), clamp01(0.5f - nx * 0.7f + (y - 30) / 150));
          if (std::fabs(nx - 0.35f) < 0.08f && y < 70) c = hex(0xFFFFE0);
          return c;
        });
    // Painted over the flat cut, this dark ellipse reads as the cup's opening.
    fillEllipse(cv, 65, 31, 24, 4, hex(0x6A4008));
    TextStyle t = style(16, hex(0xFFF0B0));
    t.body2 = hex(0xFFB030);
    drawTextCentred(cv, 65, 126, en ? "victory" : "voitto", t);
  } else {
    // a wrecked wheel and a broken spanner
    paintAll(
        cv, [&](float x, float y) { return std::fabs(sdEllipse(x, y, 62, 60, 30, 26)) - 5; },
        [&](float x, float y) { return scale(hex(0x2A2A30), 0.8f + 0.4f * fbm(x, y, 4, 2, 91)); });
    for (int i = 0; i < 8; ++i) {
      float a = i * kPi / 4 + 0.3f;
      // Spoke 2 is 12 long instead of 22, so it looks snapped. The 0.85 below squashes the spokes
      // to match the oval tyre.
      float r = 22 - (i == 2 ? 10 : 0);
      line(cv, 62, 60, 62 + std::cos(a) * r, 60 + std::sin(a) * r * 0.85f, 1.4f, hex(0x8A8C94));
    }
    fillCircle(cv, 62, 60, 5, hex(0x6A6C74));
    // The gap between this stroke, ending at x = 62, and the next, starting at x = 70, is the
    // break in the spanner.
    line(cv, 30, 100, 62, 86, 5, hex(0x9A9CA4));
    line(cv, 70, 83, 100, 70, 5, hex(0x9A9CA4));
    fillCircle(cv, 28, 101, 6, hex(0x9A9CA4));
    fillCircle(cv, 28, 101, 3, hex(0x1A1E2A));
    for (int i = 0; i < 6; ++i)
      glow(cv, 40 + hashf(i, 1, 93) * 50, 40 + hashf(i, 2, 93) * 40, 6, hex(0x603010), 1.5f, 1);
    TextStyle t = style(16, hex(0xC8D0E0));
    t.body2 = hex(0x7A8498);
    drawTextCentred(cv, 65, 126, en ? "defeat" : "tappio", t);
  }
  return black(cv);
}

}  // namespace

// Appends each picture under the path it is to have; entries already in the list are kept.
// Pictures are drawn here, during the call. The index in a numbered file name is the same one
// passed to the drawing function.
void addUiPictures(PictureList& out) {
  out.push_back({"kuvat/zarvologo.bmp", makeLogo()});
  out.push_back({"kuvat/abc.bmp", makeBigFontStrip()});
  out.push_back({"kuvat/abc2.bmp", makeSmallFontStrip()});
  out.push_back({"kuvat/hiiri.bmp", makeMousePointer()});
  out.push_back({"kuvat/paussi.bmp", makePause(false)});
  out.push_back({"kuvat/grid.bmp", makeEditorGrid()});
  out.push_back({"kuvat/grid2.bmp", makeStartLine()});
  out.push_back({"kuvat/kursori.bmp", makeCursor()});
  for (int i = 0; i < 10; ++i)
    out.push_back({"kuvat/menuna" + std::to_string(i) + ".bmp", makeMenuButton(i, false)});
  for (int i = 0; i < 4; ++i) out.push_back({"kuvat/" + std::to_string(i) + ".bmp", makeCaption(i, false)});
  out.push_back({"kuvat/vimbo.bmp", makeVimbo()});
  out.push_back({"kuvat/viiva.bmp", makeViiva()});
  out.push_back({"kuvat/window.bmp", makeToolWindow(false)});
  for (int i = 0; i < 6; ++i) out.push_back({"kuvat/nappu" + std::to_string(i) + ".bmp", makeFlagBox(i)});
  out.push_back({"kuvat/valittu.bmp", makeSelectionMarker()});
  for (int i = 0; i < 2; ++i)
    out.push_back({"kuvat/valittu" + std::to_string(i) + ".bmp", makeShopCursor(i)});
  out.push_back({"kuvat/asetau.bmp", makeShopCell()});
  out.push_back({"kuvat/virtlogo.bmp", makeShopBackdrop(false)});
  out.push_back({"kuvat/kesto.bmp", makeDurabilityBar()});
  out.push_back({"kuvat/kesto2.bmp", makeReadinessBar()});
  out.push_back({"kuvat/voitto.bmp", makeResult(true, false)});
  out.push_back({"kuvat/tappio.bmp", makeResult(false, false)});
  // The pictures with words, in English: the game reads kuvat/en/ first
  // when it shows English.
  out.push_back({"kuvat/en/paussi.bmp", makePause(true)});
  // Only buttons whose words differ between the languages: 0 reads the same in both, 3 and 4 are
  // signs, and 8 has no text. A button whose wording comes to differ must be added here.
  for (int i : {1, 2, 5, 6, 7, 9})
    out.push_back({"kuvat/en/menuna" + std::to_string(i) + ".bmp", makeMenuButton(i, true)});
  for (int i = 0; i < 4; ++i) out.push_back({"kuvat/en/" + std::to_string(i) + ".bmp", makeCaption(i, true)});
  out.push_back({"kuvat/en/window.bmp", makeToolWindow(true)});
  out.push_back({"kuvat/en/virtlogo.bmp", makeShopBackdrop(true)});
  out.push_back({"kuvat/en/voitto.bmp", makeResult(true, true)});
  out.push_back({"kuvat/en/tappio.bmp", makeResult(false, true)});
}

}  // namespace gen
