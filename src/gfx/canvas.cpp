/*
 * Draws lines, outlines, filled boxes and text straight into a 16-bit surface, leaving out
 * whatever falls outside it. Lines and outlines go through segment, which works out the pixels,
 * and plot, which applies the pen's mode; fills and text write to the surface directly and ignore
 * the pen. The current position is shared by moveTo and lineTo alone, and the dash count is handed
 * to segment by reference so that one pattern can run over several segments. Text takes its glyphs
 * from a table that is parsed from the drawing below at first use.
 */
#include "gfx/canvas.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <map>

#include "gfx/surface.h"
#include "gfx/utf8.h"

// The lowest byte is red and the third blue, so 0x00FF8040 is passed on as red 0x40, green 0x80
// and blue 0xFF.
uint16_t colorRefTo565(ColorRef c) {
  return rgb565(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                static_cast<int>((c >> 16) & 0xFF));
}

namespace {

// The built-in text face: 5 x 11 glyphs in 6 x 12 cells. Capitals and
// digits stand on rows 2 to 8, the small letters' body on rows 4 to 8,
// descenders reach row 10, and rows 0 and 1 hold the marks of Å, Ä and Ö.
// Each block names ten characters and draws them side by side, '#' set.
// The last glyph stands for every character the face does not have.
constexpr int kGlyphW = 5, kGlyphH = 11, kCellW = 6, kCellH = 12;

// buildFace reads this by position: a line of names, then exactly 11 rows, each with two leading
// spaces and one space between glyphs. Clear pixels need their dots, because a row of nothing but
// spaces would be dropped as a blank line and shift all that follows.
constexpr const char* kFaceArt = R"art(
  !     "     #     $     %     &     '     (     )     *
  ..... ..... ..... ..... ..... ..... ..... ..... ..... .....
  ..... ..... ..... ..... ..... ..... ..... ..... ..... .....
  ..#.. .#.#. .#.#. ..#.. ##..# .##.. ..#.. ...#. .#... .....
  ..#.. .#.#. .#.#. .#### ##..# #..#. ..#.. ..#.. ..#.. ..#..
  ..#.. ..... ##### #.#.. ...#. #.#.. .#... .#... ...#. #.#.#
  ..#.. ..... .#.#. .###. ..#.. .#... ..... .#... ...#. .###.
  ..#.. ..... ##### ..#.# .#... #.#.# ..... .#... ...#. #.#.#
  ..... ..... .#.#. ####. #..## #..#. ..... ..#.. ..#.. ..#..
  ..#.. ..... .#.#. ..#.. #..## .##.# ..... ...#. .#... .....
  ..... ..... ..... ..... ..... ..... ..... ..... ..... .....
  ..... ..... ..... ..... ..... ..... ..... ..... ..... .....
  +     ,     -     .     /     0     1     2     3     4
  ..... ..... ..... ..... ..... ..... ..... ..... ..... .....
  ..... ..... ..... ..... ..... ..... ..... ..... ..... .....
  ..... ..... ..... ..... ....# .###. ..#.. .###. ####. ...#.
  ..#.. ..... ..... ..... ....# #...# .##.. #...# ....# ..##.
  ..#.. ..... ..... ..... ...#. #..## ..#.. ....# ....# .#.#.
  ##### ..... ##### ..... ..#.. #.#.# ..#.. ...#. .###. #..#.
  ..#.. ..... ..... ..... .#... ##..# ..#.. ..#.. ....# #####
  ..#.. ..##. ..... .##.. #.... #...# ..#.. .#... ....# ...#.
  ..... ...#. ..... .##.. #.... .###. .###. ##### ####. ...#.
  ..... ..#.. ..... ..... ..... ..... ..... ..... ..... .....
  ..... ..... ..... ..... ..... ..... ..... ..... ..... .....
  5     6     7     8     9     :     ;     <     =     >
  ..... ..... ..... ..... ..... ..... ..... ..... ..... .....
  ..... ..... ..... ..... ..... ..... ..... ..... ..... .....
  ##### ..##. ##### .###. .###. ..... ..... ...#. ..... .#...
  #.... .#... ....# #...# #...# ..... ..... ..#.. ..... ..#..
  ####. #.... ...#. #...# #...# .##.. ..##. .#... ##### ...#.
  ....# ####. ..#.. .###. .#### .##.. ..##. #.... ..... ....#
  ....# #...# .#... #...# ....# ..... ..... .#... ##### ...#.
  #...# #...# .#... #...# ...#. .##.. ..##. ..#.. ..... ..#..
  .###. .###. .#... .###. .##.. .##.. ...#. ...#. ..... .#...
  ..... ..... ..... ..... ..... ..... ..#.. ..... ..... .....
  ..... ..... ..... ..... ..... ..... ..... ..... ..... .....
  ?     @     A     B     C     D     E     F     G     H
  ..... ..... ..... ..... ..... ..... ..... ..... ..... .....
  ..... ..... ..... ..... ..... ..... ..... ..... ..... .....
  .###. .###. .###. ####. .###. ###.. ##### ##### .###. #...#
  #...# #...# #...# #...# #...# #..#. #.... #.... #...# #...#
  ....# #.### #...# #...# #.... #...# #.... #.... #.... #...#
  ...#. #.#.# ##### ####. #.... #...# ####. ####. #.### #####
  ..#.. #.##. #...# #...# #.... #...# #.... #.... #...# #...#
  ..... #.... #...# #...# #...# #..#. #.... #.... #...# #...#
  ..#.. .#### #...# ####. .###. ###.. ##### #.... .#### #...#
  ..... ..... ..... ..... ..... ..... ..... ..... ..... .....
  ..... ..... ..... ..... ..... ..... ..... ..... ..... .....
  I     J     K     L     M     N     O     P     Q     R
  ..... ..... ..... ..... ..... ..... ..... ..... ..... .....
  ..... ..... ..... ..... ..... ..... ..... ..... ..... .....
  .###. ..### #...# #.... #...# #...# .###. ####. .###. ####.
  ..#.. ...#. #..#. #.... ##.## #...# #...# #...# #...# #...#
  ..#.. ...#. #.#.. #.... #.#.# ##..# #...# #...# #...# #...#
  ..#.. ...#. ##... #.... #.#.# #.#.# #...# ####. #...# ####.
  ..#.. ...#. #.#.. #.... #...# #..## #...# #.... #.#.# #.#..
  ..#.. #..#. #..#. #.... #...# #...# #...# #.... #..#. #..#.
  .###. .##.. #...# ##### #...# #...# .###. #.... .##.# #...#
  ..... ..... ..... ..... ..... ..... ..... ..... ..... .....
  ..... ..... ..... ..... ..... ..... ..... ..... ..... .....
  S     T     U     V     W     X     Y     Z     [     \
  ..... ..... ..... ..... ..... ..... ..... ..... ..... .....
  ..... ..... ..... ..... ..... ..... ..... ..... ..... .....
  .#### ##### #...# #...# #...# #...# #...# ##### .###. #....
  #.... ..#.. #...# #...# #...# #...# #...# ....# .#... #....
  #.... ..#.. #...# #...# #...# .#.#. .#.#. ...#. .#... .#...
  .###. ..#.. #...# #...# #.#.# ..#.. ..#.. ..#.. .#... ..#..
  ....# ..#.. #...# #...# #.#.# .#.#. ..#.. .#... .#... ...#.
  ....# ..#.. #...# .#.#. #.#.# #...# ..#.. #.... .#... ....#
  ####. ..#.. .###. ..#.. .#.#. #...# ..#.. ##### .###. ....#
  ..... ..... ..... ..... ..... ..... ..... ..... ..... .....
  ..... ..... ..... ..... ..... ..... ..... ..... ..... .....
  ]     ^     _     `     a     b     c     d     e     f
  ..... ..... ..... ..... ..... ..... ..... ..... ..... .....
  ..... ..... ..... ..... ..... ..... ..... ..... ..... .....
  .###. ..#.. ..... .#... ..... #.... ..... ....# ..... ..##.
  ...#. .#.#. ..... ..#.. ..... #.... ..... ....# ..... .#...
  ...#. #...# ..... ..... .###. ####. .###. .#### .###. ####.
  ...#. ..... ..... ..... ....# #...# #.... #...# #...# .#...
  ...#. ..... ..... ..... .#### #...# #.... #...# ##### .#...
  ...#. ..... ..... ..... #...# #...# #.... #...# #.... .#...
  .###. ..... ..... ..... .#### ####. .###. .#### .###. .#...
  ..... ..... ##### ..... ..... ..... ..... ..... ..... .....
  ..... ..... ..... ..... ..... ..... ..... ..... ..... .....
  g     h     i     j     k     l     m     n     o     p
  ..... ..... ..... ..... ..... ..... ..... ..... ..... .....
  ..... ..... ..... ..... ..... ..... ..... ..... ..... .....
  ..... #.... ..#.. ...#. #.... .##.. ..... ..... ..... .....
  ..... #.... ..... ..... #.... ..#.. ..... ..... ..... .....
  .#### ####. .##.. ..##. #..#. ..#.. ##.#. ####. .###. ####.
  #...# #...# ..#.. ...#. #.#.. ..#.. #.#.# #...# #...# #...#
  #...# #...# ..#.. ...#. ##... ..#.. #.#.# #...# #...# #...#
  #...# #...# ..#.. ...#. #.#.. ..#.. #.#.# #...# #...# #...#
  .#### #...# .###. ...#. #..#. .###. #.#.# #...# .###. ####.
  ....# ..... ..... #..#. ..... ..... ..... ..... ..... #....
  .###. ..... ..... .##.. ..... ..... ..... ..... ..... #....
  q     r     s     t     u     v     w     x     y     z
  ..... ..... ..... ..... ..... ..... ..... ..... ..... .....
  ..... ..... ..... ..... ..... ..... ..... ..... ..... .....
  ..... ..... ..... .#... ..... ..... ..... ..... ..... .....
  ..... ..... ..... .#... ..... ..... ..... ..... ..... .....
  .#### #.##. .#### ####. #...# #...# #...# #...# #...# #####
  #...# ##..# #.... .#... #...# #...# #...# .#.#. #...# ...#.
  #...# #.... .###. .#... #...# #...# #.#.# ..#.. #...# ..#..
  #...# #.... ....# .#..# #..## .#.#. #.#.# .#.#. #...# .#...
  .#### #.... ####. ..##. .##.# ..#.. .#.#. #...# .#### #####
  ....# ..... ..... ..... ..... ..... ..... ..... ....# .....
  ....# ..... ..... ..... ..... ..... ..... ..... .###. .....
  {     |     }     ~     å     ä     ö     Å     Ä     Ö
  ..... ..... ..... ..... ..... ..... ..... ..#.. .#.#. .#.#.
  ..... ..... ..... ..... ..#.. ..... ..... .#.#. ..... .....
  ...## ..#.. ##... ..... .#.#. .#.#. .#.#. ..#.. .###. .###.
  ..#.. ..#.. ..#.. ..... ..#.. ..... ..... .###. #...# #...#
  ..#.. ..#.. ..#.. .#... .###. .###. .###. #...# #...# #...#
  .#... ..#.. ...#. #.#.# ....# ....# #...# #...# ##### #...#
  ..#.. ..#.. ..#.. ...#. .#### .#### #...# ##### #...# #...#
  ..#.. ..#.. ..#.. ..... #...# #...# #...# #...# #...# #...#
  ...## ..#.. ##... ..... .#### .#### .###. #...# #...# .###.
  ..... ..#.. ..... ..... ..... ..... ..... ..... ..... .....
  ..... ..... ..... ..... ..... ..... ..... ..... ..... .....
  □
  .....
  .....
  #####
  #...#
  #...#
  #...#
  #...#
  #...#
  #####
  .....
  .....
)art";

using Glyph = std::array<uint8_t, kGlyphH>;  // one row a byte, bit 4 the left column

// Glyphs by Unicode code point. The glyph for missing characters is kept outside the map, so a
// failed lookup is what selects it.
struct Face {
  std::map<uint32_t, Glyph> glyphs;
  Glyph unknown{};
};

// Empty lines come back as empty strings, and a last line without a newline is kept. The text must
// not be null.
std::vector<std::string> splitLines(const char* text) {
  std::vector<std::string> lines;
  std::string cur;
  for (const char* p = text; *p; ++p) {
    if (*p == '\n') {
      lines.push_back(cur);
      cur.clear();
    } else {
      cur += *p;
    }
  }
  if (!cur.empty()) lines.push_back(cur);
  return lines;
}

// Turns the drawing into bit rows. With the blank lines gone, a block is 12 lines, one of names
// and 11 of pixels, and the k-th name belongs to the k-th glyph across. Names are decoded from
// UTF-8, since Å, Ä and Ö take more than one byte each, while the pixel rows are plain ASCII and
// can be indexed by byte.
Face buildFace() {
  Face f;
  std::vector<std::string> lines = splitLines(kFaceArt);
  // The raw string begins with a newline, so without this the first block would start on an empty
  // line and every block would be read one line off.
  lines.erase(std::remove_if(lines.begin(), lines.end(),
                             [](const std::string& l) {
                               return l.find_first_not_of(' ') == std::string::npos;
                             }),
              lines.end());
  uint32_t last = 0;
  for (size_t b = 0; b + kGlyphH < lines.size() + 1; b += kGlyphH + 1) {
    std::vector<uint32_t> names;
    for (uint32_t c : utf8Decode(lines[b]))
      if (c != ' ') names.push_back(c);
    for (size_t k = 0; k < names.size(); ++k) {
      Glyph gl{};
      for (int r = 0; r < kGlyphH; ++r) {
        const std::string& row = lines[b + 1 + static_cast<size_t>(r)];
        // Skips the two leading spaces and six columns for each glyph before this one: glyph 3
        // starts at column 20.
        const size_t at = 2 + k * (kGlyphW + 1);
        // The left column goes to bit 4, so "#...." becomes 0x10 and "..#.." becomes 0x04. Columns
        // past the end of a short row stay clear.
        for (int c = 0; c < kGlyphW; ++c)
          if (at + static_cast<size_t>(c) < row.size() && row[at + static_cast<size_t>(c)] == '#')
            gl[r] |= static_cast<uint8_t>(1u << (kGlyphW - 1 - c));
      }
      f.glyphs[names[k]] = gl;
      last = names[k];
    }
  }
  // The last glyph read becomes the fallback, so new characters have to be drawn before the box.
  // The box's own code still draws as a box, because its lookup now fails too.
  f.unknown = f.glyphs[last];
  f.glyphs.erase(last);
  return f;
}

// The face is built on the first call and shared by all canvases from then on; the language
// guarantees that the static is initialised once.
const Face& face() {
  static const Face f = buildFace();
  return f;
}

// The dash of the platform's cosmetic dashed pen, in pixels.
constexpr int kDashOn = 18, kDashPeriod = 24;

// Wide enough for any product of two coordinates' differences.
using Wide = __int128;

// Division rounding toward minus infinity (b > 0).
inline Wide floorDiv(Wide a, Wide b) {
  // C++ division drops the fraction toward zero, which is one too high for a negative inexact
  // result: -7 / 2 gives -3 with remainder -1, corrected here to -4.
  const Wide q = a / b;
  return (a % b != 0 && a < 0) ? q - 1 : q;
}
// Rounds up by mirroring floorDiv: 7 over 2 becomes -floorDiv(-7, 2) = 4. Here too b must be
// positive.
inline Wide ceilDiv(Wide a, Wide b) { return -floorDiv(-a, b); }

// The nearest integer to num / den (den > 0), exact halves to the smaller.
inline Wide nearestLow(Wide num, Wide den) { return -floorDiv(den - 2 * num, 2 * den); }

// Narrows [lo, hi] to the steps i for which m0 + i * step / den (den > 0)
// may lie within [a, b]; the value's rounding is covered by a pixel of slack.
void clipSteps(Wide m0, Wide step, Wide den, Wide a, Wide b, int64_t& lo, int64_t& hi) {
  // Both bounds are multiplied by den rather than the step divided by it, so the limits stay exact
  // whole numbers.
  const Wide from = (a - 1 - m0) * den, to = (b + 1 - m0) * den;  // i * step in [from, to]
  Wide l, h;
  if (step == 0) {
    // With no movement the value is the same at each step, so either the whole range stays or none
    // of it. An empty range is written as hi = lo - 1.
    if (from > 0 || to < 0) hi = lo - 1;
    return;
  }
  if (step > 0) {
    l = ceilDiv(from, step);
    h = floorDiv(to, step);
  } else {
    // Dividing by a negative step swaps the two bounds. Both signs are turned so that the divisor
    // is positive: from -10, to 20 and step -1 give i from -20 to 10.
    l = ceilDiv(-to, -step);
    h = floorDiv(-from, -step);
  }
  // The comparison is made in the wide type and only a value inside the present range is narrowed
  // to 64 bits. A bound beyond the other end leaves the range empty, and the next line keeps it
  // so.
  if (l > lo) lo = l > hi ? hi + 1 : static_cast<int64_t>(l);
  if (h < hi) hi = h < lo ? lo - 1 : static_cast<int64_t>(h);
}

}  // namespace

// Checks each pixel against the surface, so callers may pass points outside it. Merge mode ORs the
// colour into what is there: 0x001F over 0xF800 leaves 0xF81F.
void Canvas::plot(int x, int y, uint16_t c) {
  if (x < 0 || y < 0 || x >= s_.width() || y >= s_.height()) return;
  if (pen.mode == PenMode::Merge)
    s_.setPixel(x, y, static_cast<uint16_t>(s_.pixel(x, y) | c));
  else
    s_.setPixel(x, y, c);
}

void Canvas::moveTo(int x, int y) {
  x_ = x;
  y_ = y;
}

// Draws from the first point up to, but not including, the second, one step for each pixel along
// the longer axis. The other coordinate is computed afresh at each step instead of being
// accumulated, which is what allows the loop to start at any step. On return dash has moved on by
// the segment's full length, modulo the dash period, whether or not anything was visible, so a
// following segment continues the pattern.
void Canvas::segment(int x0, int y0, int x1, int y1, int& dash) {
  const uint16_t c = colorRefTo565(pen.color);
  // Widened before subtracting, because the difference of two int coordinates may not fit an int.
  const int64_t dx = static_cast<int64_t>(x1) - x0, dy = static_cast<int64_t>(y1) - y0;
  const int64_t n = std::max(std::abs(dx), std::abs(dy));  // pixels, the end left out
  const bool xmajor = std::abs(dx) >= std::abs(dy);
  const int w = std::max(1, pen.width);
  // Offset of the pen square's first row and column: width 3 covers -1 to 1, width 2 covers 0 to
  // 1. An even width has its extra pixel to the right and below.
  const int r0 = -(w - 1) / 2;
  // Only the steps that can reach the surface are walked, so that a line
  // from far outside costs no more than one across it; the dash runs on
  // over the steps left out.
  int64_t lo = 0, hi = n - 1;
  // With a length of 0, hi is already below lo and nothing is drawn. Otherwise the longer
  // difference is not zero, so the denominators below are positive.
  if (n > 0) {
    // A wide pen can paint inside the surface while its centre is outside, so the limits are moved
    // out by more than the pen's reach.
    const Wide pad = w + 1;
    const Wide adx = std::abs(dx), ady = std::abs(dy);
    if (xmajor) {
      // The longer axis moves one whole pixel a step; the shorter one moves dy / adx, which is why
      // the second call passes adx as its denominator. Each call narrows the range left by the one
      // before.
      clipSteps(x0, dx > 0 ? 1 : -1, 1, -pad, s_.width() + pad, lo, hi);
      clipSteps(y0, dy, adx, -pad, s_.height() + pad, lo, hi);
    } else {
      clipSteps(y0, dy > 0 ? 1 : -1, 1, -pad, s_.height() + pad, lo, hi);
      clipSteps(x0, dx, ady, -pad, s_.width() + pad, lo, hi);
    }
  }
  if (lo > hi) {
    // The dash test looks at the count modulo 24 only, so adding the remainder keeps the phase and
    // the int small: 100 hidden steps add 4.
    dash += static_cast<int>(n % kDashPeriod);
    return;
  }
  dash += static_cast<int>(lo % kDashPeriod);
  for (int64_t i = lo; i <= hi; ++i, ++dash) {
    // Counts 0 to 17 of each 24 are drawn and 18 to 23 are the gap. The continue still advances
    // dash in the loop header.
    if (pen.style == PenStyle::Dash && dash % kDashPeriod >= kDashOn) continue;
    // The minor coordinate is rounded from the line's own equation in
    // screen terms, so the direction of drawing does not change it.
    Wide px, py;
    if (xmajor) {
      px = x0 + (dx > 0 ? i : -i);
      // From (0, 0) to (4, 2), px = 3 gives 6 / 4 = 1.5, which goes down to 1. Drawn from (4, 2)
      // to (0, 0) the same column gives 8 - 2 = 6 over 4 and the same row.
      py = nearestLow(static_cast<Wide>(y0) * std::abs(dx) + (px - x0) * (dx > 0 ? dy : -dy), std::abs(dx));
    } else {
      py = y0 + (dy > 0 ? i : -i);
      px = nearestLow(static_cast<Wide>(x0) * std::abs(dy) + (py - y0) * (dy > 0 ? dx : -dx), std::abs(dy));
    }
    if (w == 1) {
      plot(static_cast<int>(px), static_cast<int>(py), c);
    } else {
      // Neighbouring squares overlap. Painting a pixel twice changes nothing in either way of
      // writing, since ORing the same colour again has no effect.
      for (int oy = r0; oy < r0 + w; ++oy)
        for (int ox = r0; ox < r0 + w; ++ox)
          plot(static_cast<int>(px) + ox, static_cast<int>(py) + oy, c);
    }
  }
  // The steps before lo were added ahead of the loop and the drawn ones inside it; these are the
  // steps after hi.
  dash += static_cast<int>((n - 1 - hi) % kDashPeriod);
}

// Each line starts its dash pattern anew. The end point is not painted but becomes the current
// position, so a following lineTo paints it as its first pixel.
void Canvas::lineTo(int x, int y) {
  int dash = 0;
  segment(x_, y_, x, y, dash);
  x_ = x;
  y_ = y;
}

// The corners may come in either order, and the right and bottom edges are left out: 0, 0, 10, 5
// outlines columns 0 to 9 and rows 0 to 4. A box without width or height draws nothing.
void Canvas::rectangle(int l, int t, int r, int b) {
  if (l > r) std::swap(l, r);
  if (t > b) std::swap(t, b);
  if (r - l < 1 || b - t < 1) return;
  const int rr = r - 1, bb = b - 1;
  // For a single pixel all four sides would have length 0 and paint nothing.
  if (rr == l && bb == t) {
    plot(l, t, colorRefTo565(pen.color));
    return;
  }
  // One closed outline: the dash runs on round the corners.
  int dash = 0;
  // Each side leaves out its end, which the next side paints as its start, so the order of the
  // four calls closes the outline and keeps the dash continuous.
  segment(l, t, rr, t, dash);
  segment(rr, t, rr, bb, dash);
  segment(rr, bb, l, bb, dash);
  segment(l, bb, l, t, dash);
}

// Right and bottom are left out as in rectangle, but the corners are not put in order here. The
// box is cut to the surface first, so the rows can be filled without testing each pixel.
void Canvas::fillRect(int l, int t, int r, int b) {
  const Rect c = intersect(Rect{l, t, r, b}, s_.fullRect());
  if (c.empty()) return;
  const uint16_t col = colorRefTo565(brushColor);
  for (int y = c.top; y < c.bottom; ++y) std::fill(s_.row(y) + c.left, s_.row(y) + c.right, col);
}

int Canvas::textHeight() { return kCellH; }

// Counts decoded characters, not bytes, so Ä is one cell of 6 pixels although it takes two bytes
// in UTF-8. The empty column after the last glyph is included.
int Canvas::textWidth(const std::string& text) {
  return kCellW * static_cast<int>(utf8Decode(text).size());
}

// x and y are the top left corner of the first cell, not a baseline, and the current position is
// neither used nor moved.
void Canvas::textOut(int x, int y, const std::string& text) {
  const std::vector<uint32_t> cps = utf8Decode(text);
  if (cps.empty()) return;
  // The background covers whole cells in the brush colour, spaces included, and has to be painted
  // before the glyphs or it would cover them.
  if (textOpaque) fillRect(x, y, x + kCellW * static_cast<int>(cps.size()), y + kCellH);
  const uint16_t col = colorRefTo565(fontColor);
  const Face& f = face();
  int cx = x;
  for (uint32_t c : cps) {
    // The face has no glyph for the space, so without this test it would be drawn as the box for
    // missing characters.
    if (c != ' ') {
      auto it = f.glyphs.find(c);
      const Glyph& gl = it != f.glyphs.end() ? it->second : f.unknown;
      for (int r = 0; r < kGlyphH; ++r)
        for (int k = 0; k < kGlyphW; ++k)
          if (gl[r] & (1u << (kGlyphW - 1 - k))) {
            // Tested pixel by pixel, so a character that is partly outside still shows the part
            // that is inside.
            const int px = cx + k, py = y + r;
            if (px >= 0 && py >= 0 && px < s_.width() && py < s_.height()) s_.setPixel(px, py, col);
          }
    }
    cx += kCellW;
  }
}
