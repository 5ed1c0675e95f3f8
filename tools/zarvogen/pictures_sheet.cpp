// The review sheet: every picture as the game's 5-6-5 loader sees it, the
// transparent colour shown as a checkerboard, tiny pictures enlarged, and a
// mock-up of a match screen composed the way the game draws it.
#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "pictures_art.h"
#include "pictures_font.h"
#include "pictures_houses.h"

namespace gen {

namespace {

// ---- a 5-6-5 surface, as in the game

struct S16 {
  // Pixels are stored row by row, w to a row, so px must hold w * h entries.
  int w = 0, h = 0;
  std::vector<uint16_t> px;
  // No bounds check, so callers clip first. The cast makes the index arithmetic size_t rather than
  // int.
  uint16_t& at(int x, int y) { return px[static_cast<size_t>(y) * w + x]; }
  uint16_t at(int x, int y) const { return px[static_cast<size_t>(y) * w + x]; }
};

S16 make16(int w, int h, uint16_t fill) {
  S16 s;
  s.w = w;
  s.h = h;
  s.px.assign(static_cast<size_t>(w) * h, fill);
  return s;
}

// Reducing to 5-6-5 here lets the later steps recognise transparency by comparing with kKey565.
S16 load(const Image8& im) {
  S16 s = make16(im.w, im.h, 0);
  for (int y = 0; y < im.h; ++y)
    for (int x = 0; x < im.w; ++x) {
      uint8_t r, g, b;
      im.get(x, y, r, g, b);
      s.at(x, y) = to565(r, g, b);
    }
  return s;
}

// Copies a rectangle of s to (ox, oy), leaving out pixels equal to key. A negative sw or sh means
// the full size of s. Destination pixels off the surface are skipped, as is anything past the
// right or bottom of s; sx0 and sy0 must not be negative.
void drawKeyed(S16& d, const S16& s, int ox, int oy, uint16_t key = kKey565, int sx0 = 0,
               int sy0 = 0, int sw = -1, int sh = -1) {
  if (sw < 0) sw = s.w;
  if (sh < 0) sh = s.h;
  for (int y = 0; y < sh; ++y)
    for (int x = 0; x < sw; ++x) {
      int dx = ox + x, dy = oy + y;
      if (dx < 0 || dy < 0 || dx >= d.w || dy >= d.h) continue;
      if (sx0 + x >= s.w || sy0 + y >= s.h) continue;
      uint16_t v = s.at(sx0 + x, sy0 + y);
      if (v == key) continue;
      d.at(dx, dy) = v;
    }
}

// Adds s to d as light, or subtracts it as shadow when sub is set. Unlike drawKeyed, the position
// is the centre of s, not its top left corner.
void blend(S16& d, const S16& s, int cx, int cy, bool sub) {
  int x0 = cx - s.w / 2, y0 = cy - s.h / 2;
  // Halving and doubling drops the last row or column of an odd size: a height of 15 draws 14
  // rows.
  for (int y = 0; y < (s.h / 2) * 2; ++y)
    for (int x = 0; x < (s.w / 2) * 2; ++x) {
      int dx = x0 + x, dy = y0 + y;
      if (dx < 0 || dy < 0 || dx >= d.w || dy >= d.h) continue;
      uint16_t sv = s.at(x, y);
      // Black changes nothing in either mode, so it serves as the transparent colour here.
      if (sv == 0) continue;
      uint16_t dv = d.at(dx, dy);
      // The channels stay in their own bit positions. The sums need int: red 0xC000 + 0x8000 is
      // 0x14000, which no longer fits 16 bits and is clamped to 0xF800. Clamping each channel also
      // keeps a carry or borrow from spilling into its neighbour.
      int sr = sv & 0xF800, sg = sv & 0x07E0, sb = sv & 0x1F;
      int dr = dv & 0xF800, dg = dv & 0x07E0, db = dv & 0x1F;
      int r, g, b;
      if (sub) {
        r = std::max(dr - sr, 0);
        g = std::max(dg - sg, 0);
        b = std::max(db - sb, 0);
      } else {
        r = std::min(sr + dr, 0xF800);
        g = std::min(sg + dg, 0x07E0);
        b = std::min(sb + db, 0x1F);
      }
      d.at(dx, dy) = static_cast<uint16_t>(r | g | b);
    }
}

// Under the default rounding mode ties go to the even number: 2.5 gives 2 and 3.5 gives 4.
int rnd(double v) { return static_cast<int>(std::nearbyint(v)); }

// Turns (x, y) by a degrees about the origin and halves the distance. The angle is measured from
// the y axis, hence atan(x / y) and sine for x. For (6, 8), rho is 10: a = 0 gives (3, 4) and a =
// 90 gives (4, -3).
void turnpikseli(int x, int y, double a, int& rx, int& ry) {
  double phi = (x != 0 && y != 0) ? std::atan(double(x) / y) * 180 * (1 / M_PI)
                                  : 1.5707963267948966;
  double rho = std::sqrt(double(x * x + y * y));
  double th = (a + phi) * (1.0 / 180) * M_PI;
  rx = rnd(0.5 * rho * std::sin(th));
  ry = rnd(0.5 * rho * std::cos(th));
}

// The game's rotator: the destination gets the source turned and halved.
void surffaa(const S16& s, S16& d, int a) {
  // C is the turned x of the far corner and B - A serves as its y. Half of each is about where the
  // picture's centre ends up, so cx and cy move that centre to the middle of d.
  int A, B, C, t;
  turnpikseli(s.w, 0, a, A, t);
  turnpikseli(0, s.h, a, t, B);
  turnpikseli(s.w, s.h, a, C, t);
  int oy = rnd((B - A) * 0.5), ox = rnd(C * 0.5);
  int cx = d.w / 2 - ox, cy = d.h / 2 - oy;
  for (int y = 0; y < s.h; ++y)
    for (int x = 0; x < s.w; ++x) {
      int tx, ty;
      // Each source pixel is pushed to its new place rather than fetched for it. Because of the
      // halving, several land on one destination pixel and the last one written stays.
      turnpikseli(x, y, a, tx, ty);
      int px = tx + cx, py = ty + cy;
      if (px >= 0 && px < d.w && py >= 0 && py < d.w && x < s.h - 2) d.at(px, py) = s.at(x + 1, y);
    }
}

// The key fill leaves everything the turned picture does not reach transparent. Since surffaa
// halves the picture, callers pass an fw of about half the source width, as with shot.w / 2 in
// mockup.
S16 frame(const S16& src, int fw, int angle) {
  S16 f = make16(fw, fw, kKey565);
  surffaa(src, f, -angle);
  return f;
}

// The game's text routine (glyph lookup of the two strips).
void write(S16& d, const S16& big, const S16& small, int x, int y, const std::string& text,
           int size) {
  // A character's index here is its cell number in both glyph strips, so the order must match the
  // pictures: 'a' is 0, '1' is 29 and '0' is 39.
  static const std::u32string order = U"abcdefghijklmnopqrstuvwxyzåäö123456789-0./*";
  std::u32string s;
  for (size_t i = 0; i < text.size();) {
    // Joins two-byte UTF-8 sequences into one character, so that å, ä and ö take one cell each:
    // bytes C3 A5 become 0xE5. The unsigned type matters, as a signed char would never compare >=
    // 0xC0.
    unsigned char c = text[i];
    if (c >= 0xC0 && i + 1 < text.size()) {
      s.push_back(((c & 0x1F) << 6) | (text[i + 1] & 0x3F));
      i += 2;
    } else {
      s.push_back(c);
      ++i;
    }
  }
  for (size_t i = 0; i < s.size(); ++i) {
    char32_t c = s[i];
    // Only A to Z are folded to lower case.
    if (c >= U'A' && c <= U'Z') c += 32;
    // Nothing is drawn, but the next glyph still moves on, because its position comes from i.
    if (c == U' ') continue;
    size_t g = order.find(c);
    // A character missing from the strips is drawn as glyph 0, the 'a'.
    if (g == std::u32string::npos) g = 0;
    // Large glyphs lie 13 apart in the strip and are drawn 10 apart; small ones use 6 for both.
    // For '1' the large source starts at 13 * 29 + 1 = 378. The i + 1 puts the first glyph one
    // step right of x, which callers subtract when they centre a text.
    if (size == 0)
      drawKeyed(d, big, x + 10 * int(i + 1), y, kKey565, 13 * int(g) + 1, 1, 11, big.h - 2);
    else
      drawKeyed(d, small, x + 6 * int(i + 1), y, kKey565, 6 * int(g), 1, 6, small.h - 1);
  }
}

// ---- the mock-up of a match screen

S16 mockup(const std::map<std::string, const Image8*>& pics) {
  // map::at throws when a name is absent, so every picture used below must be in the list.
  auto P = [&](const std::string& n) { return load(*pics.at("kuvat/" + n + ".bmp")); };
  S16 big = P("abc"), small = P("abc2");
  const int mw = 900, mh = 600;
  S16 ground = make16(mw, mh, 0);
  S16 tileA = P("katu0"), tileB = P("katu2");
  for (int y = 0; y < mh; ++y)
    for (int x = 0; x < mw; ++x) {
      const S16& t = x < 460 ? tileA : tileB;
      // The remainder repeats the tile over the whole ground.
      ground.at(x, y) = t.at(x % t.w, y % t.h);
    }
  struct H {
    int look, x, y;
  };
  std::vector<H> houses = {{10, 40, 40},   {8, 160, 60},  {3, 300, 40},   {21, 360, 110},
                           {16, 500, 40},  {35, 700, 40}, {12, 40, 380},  {24, 240, 400},
                           {32, 420, 400}, {14, 600, 380}, {18, 700, 420}, {23, 560, 250},
                           {1, 120, 250},  {2, 780, 250}, {36, 250, 300}};
  S16 shadowCol = make16(1, 1, 8484);
  for (const H& h : houses) {
    S16 pic = P("talot/talo" + std::to_string(h.look));
    // The pits are floor, so they cast no shadow.
    if (h.look == 1 || h.look == 2) continue;
    S16 sm = make16(pic.w + 20, pic.h + 20, 0);
    // Stamps the silhouette at diagonal shifts 20, 18 .. 0 to stretch it into a shadow. The stamps
    // overwrite rather than add up, so the mask has one even darkness before it is blended once.
    for (int k = 20; k >= 0; k -= 2)
      for (int y = 0; y < pic.h; ++y)
        for (int x = 0; x < pic.w; ++x)
          if (pic.at(x, y) != kKey565) sm.at(x + k, y + k) = 8484;
    // With blend's centring, the mask's corner falls 20 pixels up and left of the house. The stamp
    // shifted by 20 thus lies exactly under it, and the rest reaches out to the upper left.
    blend(ground, sm, h.x + pic.w / 2 - 10, h.y + pic.h / 2 - 10, true);
  }
  (void)shadowCol;
  S16 emb = P("jengit");
  // A second pass, so that no shadow falls on a house drawn earlier.
  for (const H& h : houses) {
    S16 pic = P("talot/talo" + std::to_string(h.look));
    drawKeyed(ground, pic, h.x, h.y);
    if (h.look == 1 || h.look == 2) {
      int k = h.look == 1 ? 3 : 5;
      // Shrinks a 100 x 100 emblem to 40 x 40 by picking pixels: column 39 reads 97. The emblems
      // start at 100 * k + 50 in the strip, and the margin of 15 centres the result in the 70 x 70
      // pit.
      for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
          ground.at(h.x + 15 + x, h.y + 15 + y) = emb.at(100 * k + 50 + x * 100 / 40, y * 100 / 40);
    }
  }
  // marks on the ground: skid, burn, blood, corpse
  S16 skid = P("skid");
  for (int i = 0; i < 60; ++i) blend(ground, skid, 300 + i * 3, 330 + int(std::sin(i * 0.08) * 20), true);
  S16 puf0 = P("puf0"), puf1 = P("puf1");
  // Subtracting the puff and adding it back one pixel away cancels much of its inside and leaves a
  // relief along the edges.
  blend(ground, puf0, 420, 300, true);
  blend(ground, puf0, 421, 301, false);
  blend(ground, puf1, 660, 330, true);
  for (int i = 0; i < 3; ++i) {
    S16 c = frame(P("tt/k" + std::to_string(i)), 15, 40 * i);
    drawKeyed(ground, c, 200 + 25 * i, 345);
  }
  // The multiplications and remainders scatter the spots without a random source, so the sheet
  // comes out the same on each run.
  for (int i = 0; i < 20; ++i)
    drawKeyed(ground, P("veri" + std::to_string(i % 3)), 205 + (i * 37) % 60, 330 + (i * 23) % 40);

  // the screen: two views of 320 x 480
  S16 scr = make16(640, 480, 0);
  // View 0 fills the right half of the screen and view 1 the left, so (1 - v) * 320 is the view's
  // left edge.
  int left[2] = {380, 0}, top[2] = {60, 60};
  for (int v = 0; v < 2; ++v)
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 320; ++x)
        scr.at((1 - v) * 320 + x, y) = ground.at(left[v] + x, std::min(mh - 1, top[v] + y));
  // From ground to screen coordinates: in view 0, (610, 280) becomes (610 - 380 + 320, 280 - 60) =
  // (550, 220).
  auto inView = [&](int v, int mx, int my, int& sx, int& sy) {
    sx = mx - left[v] + (v == 0 ? 320 : 0);
    sy = my - top[v];
  };
  auto clipDraw = [&](int v, const S16& s, int mx, int my) {
    int sx, sy;
    inView(v, mx, my, sx, sy);
    S16 tmp = make16(640, 480, 0);
    (void)tmp;
    for (int y = 0; y < s.h; ++y)
      for (int x = 0; x < s.w; ++x) {
        int dx = sx + x, dy = sy + y;
        // Limits the sprite to its own half, so one that crosses the middle does not spill into
        // the other view.
        int lo = v == 0 ? 320 : 0, hi = lo + 320;
        if (dx < lo || dx >= hi || dy < 0 || dy >= 480) continue;
        uint16_t c = s.at(x, y);
        if (c != kKey565) scr.at(dx, dy) = c;
      }
  };
  auto clipBlend = [&](int v, const S16& s, int mx, int my) {
    int sx, sy;
    inView(v, mx, my, sx, sy);
    // The light is first drawn on a black screen, then only this view's half is added to scr.
    // Black pixels add nothing. The position is the centre of s, whereas clipDraw takes the top
    // left corner.
    S16 part = make16(640, 480, 0);
    blend(part, s, sx, sy, false);
    int lo = v == 0 ? 320 : 0;
    for (int y = 0; y < 480; ++y)
      for (int x = lo; x < lo + 320; ++x) {
        uint16_t a = part.at(x, y);
        if (!a) continue;
        uint16_t d = scr.at(x, y);
        int r = std::min((a & 0xF800) + (d & 0xF800), 0xF800);
        int g = std::min((a & 0x07E0) + (d & 0x07E0), 0x07E0);
        int b = std::min((a & 0x1F) + (d & 0x1F), 0x1F);
        scr.at(x, y) = static_cast<uint16_t>(r | g | b);
      }
  };
  // persons, items
  for (int i = 0; i < 7; ++i) {
    S16 f = frame(P("person" + std::to_string(i)), 15, i * 50);
    for (int v = 0; v < 2; ++v) clipDraw(v, f, 230 + i * 28, 270 + (i % 2) * 20);
  }
  S16 cone = P("esineet/esine1"), litter = P("esineet/esine0"), note = P("esineet/esine2");
  for (int i = 0; i < 6; ++i) {
    for (int v = 0; v < 2; ++v) {
      S16 c = make16(cone.w / 10, cone.h, kKey565);
      // The item strips hold ten frames side by side and use white as their transparent colour.
      // Skipping white over a kKey565 fill converts the frame to the key that clipDraw tests.
      drawKeyed(c, cone, 0, 0, 0xFFFF, (cone.w / 10) * i, 0, cone.w / 10, cone.h);
      clipDraw(v, c, 480 + i * 30, 235);
      S16 l = make16(litter.w / 10, litter.h, kKey565);
      drawKeyed(l, litter, 0, 0, 0xFFFF, (litter.w / 10) * i, 0, litter.w / 10, litter.h);
      clipDraw(v, l, 470 + i * 23, 300 + (i % 3) * 9);
      S16 n = make16(note.w / 10, note.h, kKey565);
      drawKeyed(n, note, 0, 0, 0xFFFF, (note.w / 10) * i, 0, note.w / 10, note.h);
      clipDraw(v, n, 560 + i * 20, 200);
    }
  }
  // bikes with their headlights
  S16 bike = P("aaiso"), wreck = P("aaiso2"), valo = P("valo"), valo2 = P("valo2");
  struct B {
    int x, y, angle;
    bool dead;
  };
  B bikes[2] = {{610, 280, 200, false}, {420, 250, 330, false}};
  for (int v = 0; v < 2; ++v)
    for (int b = 0; b < 2; ++b) {
      // The order is reversed in the second view, so where the bikes overlap each view has a
      // different one on top.
      const B& k = bikes[v == 0 ? b : 1 - b];
      // The integer division rounds the angle down to tens, so 335 would be drawn as 330.
      clipDraw(v, frame(k.dead ? wreck : bike, 56, k.angle / 10 * 10), k.x, k.y);
    }
  // Headlights come in a pass of their own, so that their light also falls on both bikes.
  for (int v = 0; v < 2; ++v)
    for (int b = 0; b < 2; ++b) {
      const B& k = bikes[b];
      double r = k.angle * M_PI / 180;
      // Adding 28 reaches the centre of the 56 pixel frame, and the light sits 20 pixels further
      // along the heading. At 200 degrees that is (-19, -7), so the first bike's light is centred
      // on (619, 301).
      clipBlend(v, valo, k.x + 28 + rnd(20 * std::cos(r)), k.y + 28 + rnd(20 * std::sin(r)));
    }
  // a wreck, shots, smoke and a flash
  for (int v = 0; v < 2; ++v) {
    clipDraw(v, frame(wreck, 56, 120), 640, 330);
    for (int s = 0; s < 5; ++s) {
      S16 shot = P("tt/" + std::to_string(s));
      clipDraw(v, frame(shot, shot.w / 2, 30), 520 + s * 18, 340);
    }
    clipBlend(v, P("savu3"), 700, 200);
    clipBlend(v, P("savu0"), 450, 360);
    clipBlend(v, P("savu1"), 466, 352);
    clipBlend(v, valo2, 650, 300);
  }
  // status display
  for (int p = 0; p < 2; ++p) {
    int icon = p == 0 ? 5 : 0;
    drawKeyed(scr, P("tt/t" + std::to_string(icon)), p == 0 ? 330 : 250, 35);
    write(scr, big, small, p == 0 ? 330 : 250, 35, p == 0 ? "7" : "ladataan", 0);
    S16 kesto = P("kesto"), kesto2 = P("kesto2");
    int t = p == 0 ? 80 : 35;
    // The bars show their level by moving the window cut from the picture: 3 x 100 pixels from row
    // t here, 100 x 3 from column 30 or 70 below.
    drawKeyed(scr, kesto, p == 0 ? 330 : 308, 25, 0xFFFF, 0, t, 3, 100);
    drawKeyed(scr, kesto2, p == 0 ? 330 : 208, 25, 0xFFFF, p == 0 ? 30 : 70, 0, 100, 3);
  }
  write(scr, big, small, 0, 1, "100000", 0);
  write(scr, big, small, 640 - 8 * 10, 1, "98500", 0);
  write(scr, big, small, 320 - 14 - 2 - 3 * 10, 5, "1 - 2", 0);
  write(scr, big, small, 330, 59, "korjataan", 0);
  write(scr, big, small, 0, 460, "pienet kirjaimet 1234567890 åäö", 1);
  // Drawn last, so the dividing line covers anything that reaches the middle.
  for (int y = 0; y < 480; ++y) scr.at(319, y) = scr.at(320, y) = 0;
  return scr;
}

// The tuning shop as the game builds it (backdrop, emblems, cells, pictures)
// with the texts and cursors drawn over it.
S16 shopMockup(const std::map<std::string, const Image8*>& pics) {
  auto P = [&](const std::string& n) { return load(*pics.at("kuvat/" + n + ".bmp")); };
  S16 big = P("abc"), small = P("abc2");
  S16 scr = P("virtlogo");
  S16 emb = P("jengit");
  // The key is 1 rather than kKey565, so pixels of the transparent colour are copied too.
  drawKeyed(scr, emb, 10, 10, 1, 100 * 2 + 50, 0, 100, 100);
  drawKeyed(scr, emb, 530, 10, 1, 100 * 6 + 50, 0, 100, 100);
  static const char* names[13] = {"valmis", "pistooli", "minigun", "sinko", "sotilas",
                                  "haulikko", "moottori", "tk-7", "a-miina", "nitrobensa",
                                  "liekkari", "it-tykki", "porakivääri"};
  // Translates a shop slot to its picture number: slot 1, the pistol, shows t2. The names, icons
  // and prices share the slot index and must stay in step.
  static const int icons[13] = {8, 2, 1, 0, 3, 5, 6, 4, 7, 9, 10, 11, 12};
  static const int prices[13] = {0, 50, 500, 400, 200, 200, 100, 300, 150, 150, 500, 400, 400};
  S16 cell = P("asetau");
  const int cols[2][3] = {{414, 486, 558}, {10, 82, 154}};
  for (int p = 0; p < 2; ++p)
    for (int i = 0; i < 13; ++i) {
      // Slots fill columns of five, five and three. Slot 7 is column 1, row 2, so y is 260. The
      // text pass below repeats this formula and must agree with it.
      int c = i < 5 ? 0 : (i < 10 ? 1 : 2), r = i < 5 ? i : (i < 10 ? i - 5 : i - 10);
      int x = cols[p][c], y = 160 + 50 * r;
      drawKeyed(scr, cell, x, y);
      drawKeyed(scr, P("tt/t" + std::to_string(icons[i])), x + 1, y + 15);
    }
  for (int p = 0; p < 2; ++p) {
    int cursor = p == 0 ? 0 : 3;
    for (int i = 0; i < 13; ++i) {
      int c = i < 5 ? 0 : (i < 10 ? 1 : 2), r = i < 5 ? i : (i < 10 ? i - 5 : i - 10);
      int x = cols[p][c], y = 160 + 50 * r;
      // The cursor goes down before the texts, which stay readable on top of it.
      if (i == cursor) drawKeyed(scr, P("valittu" + std::to_string(p)), x, y);
      if (i == 1) write(scr, big, small, x, y + 40, "1", 1);
      write(scr, big, small, x, y + 2, names[i], 1);
      if (i) write(scr, big, small, x, y + 11, std::to_string(prices[i]), 1);
    }
  }
  write(scr, big, small, 80 - 30 - 10, 140, "100000", 0);
  write(scr, big, small, 560 - 30 - 10, 140, "100000", 0);
  std::string score = "0 - salamat vs pataässät - 0";
  write(scr, big, small, 320 - int(score.size()) * 5 - 10, 5, score, 0);
  std::string match = "taistelu 1/3 - keskusta";
  // Centres the text: 5 is half the large glyph step, and the 10 cancels the leading step in
  // write. These 23 characters give x = 195, so the glyph steps run from 205 to 435, around 320.
  write(scr, big, small, 320 - int(match.size()) * 5 - 10, 25, match, 0);
  return scr;
}

// The war set-up page: backdrop, the buttons laid out from their sizes, and
// the texts the page writes on them.
S16 setupMockup(const std::map<std::string, const Image8*>& pics) {
  auto P = [&](const std::string& n) { return load(*pics.at("kuvat/" + n + ".bmp")); };
  S16 big = P("abc"), small = P("abc2");
  S16 scr = P("zarvologo");
  std::vector<S16> m;
  for (int i = 0; i <= 9; ++i) m.push_back(P("menuna" + std::to_string(i)));
  struct It {
    int image, x, y;
  };
  // Keyed by button code and drawn in ascending order. Positions build on earlier entries, so the
  // assignments below must keep their order: reading a code not yet set would quietly insert
  // zeros.
  std::map<int, It> it;
  int L = 320 / 6, T = 480 / 3;
  it[0] = {0, L, T};
  it[1] = {1, L, T + m[0].h};
  it[2] = {2, L, it[1].y + m[1].h};
  it[3] = {4, L + m[1].w, it[1].y};
  it[4] = {3, L + m[1].w, it[1].y + m[4].h};
  it[5] = {4, L + m[2].w, it[2].y};
  it[6] = {3, L + m[2].w, it[2].y + m[4].h};
  it[7] = {5, L, it[2].y + m[2].h + 14};
  it[8] = {6, L, it[7].y + m[5].h};
  it[9] = {7, L, it[8].y + m[6].h};
  it[10] = {4, L + m[5].w, it[7].y};
  it[11] = {3, L + m[5].w, it[7].y + m[4].h};
  it[12] = {4, L + m[6].w, it[8].y};
  it[13] = {3, L + m[6].w, it[8].y + m[4].h};
  static const char* levels[7] = {"keskusta", "satama", "lähiö", "teollisuus", "vanhakaupunki",
                                  "rata", "metropoli"};
  // Codes 14 to 20 are the levels, stacked to the right of the small buttons; code - 14 gives the
  // name.
  for (int k = 0; k < 7; ++k) it[14 + k] = {8, it[12].x + m[4].w + m[3].w, T + k * m[8].h};
  for (auto& [code, e] : it) {
    drawKeyed(scr, m[e.image], e.x, e.y);
    if (code == 1) write(scr, big, small, e.x, e.y + 28, "3 kiekkaa", 0);
    if (code == 2) write(scr, big, small, e.x, e.y + 28, "1 min", 0);
    if (code == 7) write(scr, big, small, e.x, e.y + 28, "salamat", 1);
    if (code == 8) write(scr, big, small, e.x, e.y + 28, "pataässät", 1);
    if (code > 13) write(scr, big, small, e.x + 28, e.y + 4, levels[code - 14], 0);
  }
  // Marks two levels, codes 15 and 18, which are the second and fifth names.
  write(scr, big, small, it[15].x, it[15].y + 4, "1", 0);
  write(scr, big, small, it[18].x, it[18].y + 4, "2", 0);
  drawKeyed(scr, m[9], 640 - m[9].w, 480 - m[9].h);
  write(scr, big, small, 640 - 7 * 7, 0, "f1-apua", 1);
  S16 v = P("vimbo");
  // Added twice, one pixel apart, so the overlap is brighter and the rim fainter.
  blend(scr, v, 320, 470, false);
  blend(scr, v, 321, 471, false);
  return scr;
}

// The main page: the logo with the four captions added as light.
S16 mainMockup(const std::map<std::string, const Image8*>& pics) {
  auto P = [&](const std::string& n) { return load(*pics.at("kuvat/" + n + ".bmp")); };
  S16 scr = P("zarvologo");
  for (int i = 0; i < 4; ++i) blend(scr, P(std::to_string(i)), 320, 160 + 75 * i, false);
  write(scr, P("abc"), P("abc2"), 2, 2, "f5-kenttäeditori", 1);
  S16 v = P("vimbo");
  blend(scr, v, 320, 470, false);
  blend(scr, v, 321, 471, false);
  return scr;
}

// Back to 8 bits per channel. The top bits are repeated in the low ones so that full intensity
// stays full: 31 becomes 248 | 7 = 255. The key colour turns into a checkerboard of 4 pixel
// squares.
Image8 expand(const S16& s) {
  Image8 im;
  im.w = s.w;
  im.h = s.h;
  im.rgb.assign(static_cast<size_t>(s.w) * s.h * 3, 0);
  for (int y = 0; y < s.h; ++y)
    for (int x = 0; x < s.w; ++x) {
      uint16_t v = s.at(x, y);
      int r = (v >> 11) & 31, g = (v >> 5) & 63, b = v & 31;
      if (v == kKey565) {
        bool c = ((x / 4) + (y / 4)) & 1;
        im.set(x, y, c ? 60 : 44, c ? 60 : 44, c ? 70 : 52);
      } else {
        im.set(x, y, uint8_t(r << 3 | r >> 2), uint8_t(g << 2 | g >> 4), uint8_t(b << 3 | b >> 2));
      }
    }
  return im;
}

}  // namespace

// The map holds pointers into pics, which must stay unchanged while the mock-ups are built. If a
// file name occurs twice, the later picture is used.
Image8 makeContactSheet(const PictureList& pics) {
  std::map<std::string, const Image8*> byName;
  for (const Picture& p : pics) byName[p.file] = &p.img;
  const int W = 1700;
  struct Cell {
    Image8 img;
    std::string label;
    int x = 0, y = 0;
  };
  std::vector<Cell> cells;
  cells.push_back({expand(mockup(byName)), "ottelu (koottu kuvista)"});
  cells.push_back({expand(mainMockup(byName)), "päävalikko (koottu)"});
  cells.push_back({expand(setupMockup(byName)), "sodan valinnat (koottu)"});
  cells.push_back({expand(shopMockup(byName)), "virityspaja (koottu)"});
  for (const Picture& p : pics) {
    Image8 e = expand(load(p.img));
    int m = std::min(e.w, e.h), mx = std::max(e.w, e.h);
    // Grows until the short side reaches 24, stopping at 8 times or before the long side would
    // pass 300. An 11 x 11 picture gets k = 3, while a 3 x 100 strip stops at 3 because 400 is too
    // long.
    int k = 1;
    while (m * k < 24 && k < 8 && mx * (k + 1) <= 300) ++k;
    if (k > 1) {
      Image8 z;
      z.w = e.w * k;
      z.h = e.h * k;
      z.rgb.resize(static_cast<size_t>(z.w) * z.h * 3);
      for (int y = 0; y < z.h; ++y)
        for (int x = 0; x < z.w; ++x) {
          uint8_t r, g, b;
          e.get(x / k, y / k, r, g, b);
          z.set(x, y, r, g, b);
        }
      e = z;
    }
    // Strips the leading "kuvat/" (6 characters) and then ".bmp" (4), so kuvat/tt/t0.bmp is
    // labelled tt/t0.
    std::string label = p.file.substr(6);
    label = label.substr(0, label.size() - 4);
    if (k > 1) label += " x" + std::to_string(k);
    cells.push_back({e, label});
  }
  // shelf packing
  int x = 8, y = 8, rowH = 0;
  for (Cell& c : cells) {
    // At least 40 pixels wide to leave room for the label, with 14 rows below for its text.
    int cw = std::max(c.img.w, 40), ch = c.img.h + 14;
    if (x + cw + 8 > W) {
      x = 8;
      y += rowH + 10;
      rowH = 0;
    }
    c.x = x;
    c.y = y;
    x += cw + 10;
    rowH = std::max(rowH, ch);
  }
  // The height is known only after packing, so the label canvas and the sheet are created after
  // it.
  int H = y + rowH + 8;
  Canvas labels(W, H);
  TextStyle st;
  st.cap = 6;
  st.weight = 0.4f;
  st.body = hex(0xE0E0E0);
  for (const Cell& c : cells) drawText(labels, float(c.x), float(c.y + c.img.h + 3), c.label, st);
  Image8 sheet;
  sheet.w = W;
  sheet.h = H;
  sheet.rgb.assign(static_cast<size_t>(W) * H * 3, 0);
  for (int yy = 0; yy < H; ++yy)
    for (int xx = 0; xx < W; ++xx) {
      const Px& l = labels.at(xx, yy);
      uint8_t base = 24;
      // Only the label's coverage is used: it blends from the dark background to 230.
      sheet.set(xx, yy, uint8_t(base + (230 - base) * clamp01(l.a)),
                uint8_t(base + (230 - base) * clamp01(l.a)), uint8_t(30 + (230 - 30) * clamp01(l.a)));
    }
  for (const Cell& c : cells)
    for (int yy = 0; yy < c.img.h; ++yy)
      for (int xx = 0; xx < c.img.w; ++xx) {
        uint8_t r, g, b;
        c.img.get(xx, yy, r, g, b);
        sheet.set(c.x + xx, c.y + yy, r, g, b);
      }
  return sheet;
}

}  // namespace gen
