/*
 * Turns text and the game's two font strips into pixels from one table of 5 by 7 letter patterns.
 * A UTF-8 string is decoded to code points and each is looked up after folding to lower case. The
 * pattern is then either copied pixel by pixel (small strip) or turned into line segments whose
 * distance to a pixel gives smooth strokes (big strip and free text). Measuring and drawing text
 * use the same spacing sums, so a change to one needs the same change in the other.
 */
#include "pictures_font.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace gen {

namespace {

// Rows run from top to bottom, five characters each, with '#' for a set pixel: rows[j][i] is
// column i of row j.
struct Glyph {
  char32_t ch;
  const char* rows[7];
};

// Capital-letter designs; lower case maps onto them.
const Glyph kGlyphs[] = {
    {U'a', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {U'b', {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}},
    {U'c', {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."}},
    {U'd', {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}},
    {U'e', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {U'f', {"#####", "#....", "#....", "####.", "#....", "#....", "#...."}},
    {U'g', {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".####"}},
    {U'h', {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {U'i', {".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {U'j', {"..###", "...#.", "...#.", "...#.", "...#.", "#..#.", ".##.."}},
    {U'k', {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
    {U'l', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
    {U'm', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
    {U'n', {"#...#", "#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#"}},
    {U'o', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {U'p', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
    {U'q', {".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"}},
    {U'r', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
    {U's', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
    {U't', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    {U'u', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {U'v', {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
    {U'w', {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "#.#.#", ".#.#."}},
    {U'x', {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"}},
    {U'y', {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."}},
    {U'z', {"#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"}},
    {U'å', {"..#..", ".....", ".###.", "#...#", "#####", "#...#", "#...#"}},
    {U'ä', {".#.#.", ".....", ".###.", "#...#", "#####", "#...#", "#...#"}},
    {U'ö', {".#.#.", ".....", ".###.", "#...#", "#...#", "#...#", ".###."}},
    {U'1', {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {U'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
    {U'3', {"#####", "...#.", "..#..", "...#.", "....#", "#...#", ".###."}},
    {U'4', {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}},
    {U'5', {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."}},
    {U'6', {"..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."}},
    {U'7', {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."}},
    {U'8', {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."}},
    {U'9', {".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##.."}},
    {U'-', {".....", ".....", ".....", ".###.", ".....", ".....", "....."}},
    {U'0', {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."}},
    {U'.', {".....", ".....", ".....", ".....", ".....", ".##..", ".##.."}},
    {U'/', {"....#", "....#", "...#.", "..#..", ".#...", "#....", "#...."}},
    {U'*', {".....", "#.#.#", ".###.", "#####", ".###.", "#.#.#", "....."}},
    // Beyond the game's 43: used on the pictures only.
    {U':', {".....", ".##..", ".##..", ".....", ".##..", ".##..", "....."}},
    {U'+', {".....", "..#..", "..#..", "#####", "..#..", "..#..", "....."}},
    {U'!', {"..#..", "..#..", "..#..", "..#..", "..#..", ".....", "..#.."}},
    {U'?', {".###.", "#...#", "....#", "...#.", "..#..", ".....", "..#.."}},
    {U'§', {".####", "#....", ".###.", "#...#", ".###.", "....#", "####."}},
    {U',', {".....", ".....", ".....", ".....", ".##..", "..#..", ".#..."}},
    {U'(', {"...#.", "..#..", ".#...", ".#...", ".#...", "..#..", "...#."}},
    {U')', {".#...", "..#..", "...#.", "...#.", "...#.", "..#..", ".#..."}},
    {U'<', {"...#.", "..#..", ".#...", "#....", ".#...", "..#..", "...#."}},
    {U'>', {".#...", "..#..", "...#.", "....#", "...#.", "..#..", ".#..."}},
    {U'=', {".....", ".....", "#####", ".....", "#####", ".....", "....."}},
    {U'\'', {"..#..", "..#..", ".#...", ".....", ".....", ".....", "....."}},
};
// Must match the number of characters in kOrder, not its bytes: 29 letters and 14 digits and
// signs. The strip loops index the decoded order up to this count.
constexpr int kStripGlyphs = 43;

// A character's place here is its cell number in both strips, so reordering moves the cells. Each
// one needs an entry in kGlyphs, because the strip makers use the looked-up glyph without a null
// test.
const char kOrder[] = "abcdefghijklmnopqrstuvwxyzåäö123456789-0./*";

// Reads sequences of one to three bytes: "å" is C3 A5, giving (3 << 6) | 0x25 = 0xE5. A sequence
// cut off by the end of the string, or a four-byte one, falls through to '?' a byte at a time, so
// the loop still moves on and a four-byte character becomes four question marks.
std::u32string decode(const std::string& s) {
  std::u32string out;
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    char32_t cp;
    int n;
    if (c < 0x80) {
      cp = c;
      n = 1;
    } else if ((c & 0xE0) == 0xC0 && i + 1 < s.size()) {
      cp = ((c & 0x1F) << 6) | (static_cast<unsigned char>(s[i + 1]) & 0x3F);
      n = 2;
    } else if ((c & 0xF0) == 0xE0 && i + 2 < s.size()) {
      cp = ((c & 0x0F) << 12) | ((static_cast<unsigned char>(s[i + 1]) & 0x3F) << 6) |
           (static_cast<unsigned char>(s[i + 2]) & 0x3F);
      n = 3;
    } else {
      cp = U'?';
      n = 1;
    }
    out.push_back(cp);
    i += n;
  }
  return out;
}

char32_t fold(char32_t c) {
  if (c >= U'A' && c <= U'Z') return c - U'A' + U'a';
  if (c == U'Å') return U'å';
  if (c == U'Ä') return U'ä';
  if (c == U'Ö') return U'ö';
  return c;
}

// Returns null for a character with no pattern, the space among them. The search is by character,
// so the table's order is free.
const Glyph* find(char32_t c) {
  c = fold(c);
  for (const Glyph& g : kGlyphs)
    if (g.ch == c) return &g;
  return nullptr;
}

// Off the grid counts as unset, which lets strokes() ask about neighbours of edge pixels without
// bounds tests.
bool on(const Glyph& g, int i, int j) {
  if (i < 0 || j < 0 || i > 4 || j > 6) return false;
  return g.rows[j][i] == '#';
}

struct Seg {
  float ax, ay, bx, by;
};

// The strokes through the pixel centres of a glyph, in grid units.
std::vector<Seg> strokes(const Glyph& g) {
  // Each set pixel links forward only, to the right and to the row below, so no link is made
  // twice.
  std::vector<Seg> s;
  for (int j = 0; j < 7; ++j)
    for (int i = 0; i < 5; ++i) {
      if (!on(g, i, j)) continue;
      bool any = false;
      if (on(g, i + 1, j)) s.push_back({float(i), float(j), float(i + 1), float(j)}), any = true;
      if (on(g, i, j + 1)) s.push_back({float(i), float(j), float(i), float(j + 1)}), any = true;
      // A diagonal is drawn only where neither square neighbour is set; otherwise it would fill in
      // the corner those two links already make. In "x" the pixel at column 0, row 1 links this
      // way to column 1, row 2.
      if (on(g, i + 1, j + 1) && !on(g, i + 1, j) && !on(g, i, j + 1))
        s.push_back({float(i), float(j), float(i + 1), float(j + 1)}), any = true;
      if (on(g, i - 1, j + 1) && !on(g, i - 1, j) && !on(g, i, j + 1))
        s.push_back({float(i), float(j), float(i - 1), float(j + 1)}), any = true;
      // Links made by earlier pixels count too, so the last pixel of a stroke is not taken for a
      // lone one.
      bool linked = any || on(g, i - 1, j) || on(g, i, j - 1) ||
                    (on(g, i - 1, j - 1) && !on(g, i - 1, j) && !on(g, i, j - 1)) ||
                    (on(g, i + 1, j - 1) && !on(g, i + 1, j) && !on(g, i, j - 1));
      // A lone pixel, such as the ring over "å", gets a segment of no length, which comes out as a
      // round dot.
      if (!linked) s.push_back({float(i), float(j), float(i), float(j)});
    }
  return s;
}

float strokeDist(const std::vector<Seg>& segs, float x, float y, float ox, float oy, float step,
                 float r) {
  // The nearest segment wins, which joins the strokes into one shape. With no segments the huge
  // start value stays and nothing is painted.
  float d = 1e9f;
  for (const Seg& sg : segs)
    d = std::min(d, sdSegment(x, y, ox + sg.ax * step, oy + sg.ay * step, ox + sg.bx * step,
                              oy + sg.by * step, r));
  return d;
}

}  // namespace

const char* fontStripOrder() { return kOrder; }

Image8 makeSmallFontStrip() {
  Image8 im;
  im.w = 6 * kStripGlyphs;
  im.h = 10;
  im.rgb.assign(static_cast<size_t>(im.w) * im.h * 3, 0);
  for (int y = 0; y < im.h; ++y)
    for (int x = 0; x < im.w; ++x) im.set(x, y, kKeyR, kKeyG, kKeyB);
  std::u32string order = decode(kOrder);
  for (int g = 0; g < kStripGlyphs; ++g) {
    const Glyph* gl = find(order[g]);
    int cx = 6 * g;
    // shadow first, then the body over it
    for (int pass = 0; pass < 2; ++pass)
      for (int j = 0; j < 7; ++j)
        for (int i = 0; i < 5; ++i) {
          if (!on(*gl, i, j)) continue;
          // Body pixels take columns 0 to 4 and rows 2 to 8 of the cell; the shadow, one pixel
          // right and down, reaches column 5 and row 9, just filling the 6 by 10 cell.
          int x = cx + i + (pass == 0 ? 1 : 0), y = 2 + j + (pass == 0 ? 1 : 0);
          if (pass == 0)
            im.set(x, y, 24, 18, 40);
          else {
            // a faint warm fade from top to bottom
            int k = j * 5;
            // From 248, 244, 220 in the top row to 233, 214, 160 in the bottom one, where k is 30.
            im.set(x, y, static_cast<uint8_t>(248 - k / 2), static_cast<uint8_t>(244 - k),
                   static_cast<uint8_t>(220 - k * 2));
          }
        }
  }
  guardKey(im);
  return im;
}

Image8 makeBigFontStrip() {
  const int w = 13 * kStripGlyphs + 1, h = 16;
  Canvas cv(w, h);
  std::u32string order = decode(kOrder);
  const float step = 1.55f, r = 1.0f;
  for (int g = 0; g < kStripGlyphs; ++g) {
    const Glyph* gl = find(order[g]);
    std::vector<Seg> segs = strokes(*gl);
    // cell: x 13g+1 .. 13g+12, y 1 .. 15
    float ox = 13 * g + 1 + (11 - 4 * step) * 0.5f;
    // Centres the pattern: six steps of 1.55 are 9.3 high, leaving 2.35 above and below within 14.
    // Across, four steps are 6.2, leaving 2.4 each side within 11.
    float oy = 1 + (14 - 6 * step) * 0.5f;
    for (int y = 0; y < h; ++y)
      for (int x = 13 * g + 1; x < 13 * g + 12; ++x) {
        float fx = x + 0.5f, fy = y + 0.5f;
        float d = strokeDist(segs, fx, fy, ox, oy, step, r);
        // Coverage falls from 1 to 0 over one pixel across the stroke's edge. The outline is the
        // same shape grown by 1.15: at d = 1 the body is 0 and the outline 0.65.
        float body = clamp01(0.5f - d);
        float edge = clamp01(0.5f - (d - 1.15f));
        if (edge <= 0) continue;
        float t = clamp01((fy - oy) / (6 * step));
        Col top = hex(0xFFF6D8), bot = hex(0xF0B040);
        // Squaring t keeps the light colour longer: halfway down, only a quarter of the darker one
        // is mixed in.
        Col c = mix(top, bot, t * t);
        Col o = hex(0x140C22);
        // Outline first, so that the body covers its inner part.
        cv.over(x, y, o, edge);
        cv.over(x, y, c, body);
      }
  }
  FinishOpts fo;
  fo.under = hex(0x140C22);
  return finish(cv, fo);
}

float textWidth(const std::string& text, const TextStyle& st) {
  std::u32string s = decode(text);
  float step = st.cap / 6.0f;
  if (s.empty()) return 0;
  // Each letter moves on 5 + track steps, but the last spans just 4 between its outer pixel
  // centres, hence the - track - 1; the stroke radius is added at both ends. Two letters with
  // track 1, cap 12 and weight 0.5: (12 - 2) * 2 + 2 = 22. An outline is not counted.
  return (s.size() * (5 + st.track) - st.track - 1) * step + 2 * st.weight * step;
}

void drawText(Canvas& cv, float x, float y, const std::string& text, const TextStyle& st) {
  std::u32string s = decode(text);
  float step = st.cap / 6.0f;
  float r = st.weight * step;
  // Pixel centres start one stroke radius in, so x, y is the top left corner of the strokes
  // themselves; an outline reaches beyond it.
  float ox = x + r, oy = y + r;
  for (char32_t c : s) {
    const Glyph* g = find(c);
    if (g && c != U' ') {
      std::vector<Seg> segs = strokes(*g);
      float ow = st.outlined ? st.outlineWidth : 0;
      // The box takes in the stroke radius and the outline, with spare pixels for the soft edge
      // and for the rounding to whole numbers.
      int x0 = int(ox - r - ow - 2), y0 = int(oy - r - ow - 2);
      int x1 = int(ox + 4 * step + r + ow + 3), y1 = int(oy + 6 * step + r + ow + 3);
      auto dist = [&](float fx, float fy) { return strokeDist(segs, fx, fy, ox, oy, step, r); };
      if (st.outlined)
        paint(
            cv, x0, y0, x1, y1, [&](float fx, float fy) { return dist(fx, fy) - ow; },
            [&](float, float) { return st.outline; });
      paint(
          cv, x0, y0, x1, y1, dist,
          [&](float, float fy) {
            // A negative red in body2 means one flat colour; otherwise the fade runs from the top
            // row of the letter to its bottom row.
            if (st.body2.r < 0) return st.body;
            return mix(st.body, st.body2, clamp01((fy - oy) / (6 * step)));
          },
          1, st.additive);
    }
    // Moves on for characters without a glyph too, so spaces and unknown signs leave a gap as wide
    // as textWidth counts.
    ox += (5 + st.track) * step;
  }
}

void drawTextCentred(Canvas& cv, float cx, float cy, const std::string& text,
                     const TextStyle& st) {
  float w = textWidth(text, st);
  float step = st.cap / 6.0f;
  // The height of the full seven rows, whatever the letters, so texts of one style centred on the
  // same cy stand on the same line.
  float h = 6 * step + 2 * st.weight * step;
  drawText(cv, cx - w * 0.5f, cy - h * 0.5f, text, st);
}

}  // namespace gen
