/*
 * Draws text from two glyph sheets, a large one (variant 0) and a small one (variant 1), and
 * prepares text for them. Strings are decoded from UTF-8 first, so lengths, positions and row
 * widths count characters, not bytes. A drawn text is first moved onto the screen by placetext,
 * then set glyph by glyph at a fixed advance. The variant is the asked size plus `lowres`, and any
 * sum other than 0 or 1 draws nothing.
 */
#include "draw/font.h"

#include <algorithm>
#include <cstddef>

#include "gfx/utf8.h"
#include "state/game.h"

namespace {

// Glyph number of a character (lower-cased for A to Z only); 0, the "a",
// for anything outside the set.
int glyphOf(uint32_t c) {
  if (c >= 'A' && c <= 'Z') c = c - 'A' + 'a';
  if (c >= 'a' && c <= 'z') return static_cast<int>(c - 'a');
  switch (c) {
    case 0xE5: return 26;  // å
    case 0xE4: return 27;  // ä
    case 0xF6: return 28;  // ö
    case '-': return 38;
    case '0': return 39;
    case '.': return 40;
    case '/': return 41;
    case '*': return 42;
    default: break;
  }
  // The digits 1 to 9 are glyphs 29 to 37, so '5' is 33; '0' stands apart at 39.
  if (c >= '1' && c <= '9') return static_cast<int>(c - '1') + 29;
  return 0;
}

void drawGlyph(Game& g, int x, int y, uint32_t c, Surface& dst, int variant) {
  if (c >= 'A' && c <= 'Z') c = c - 'A' + 'a';
  if (c == ' ') return;
  const int gl = glyphOf(c);
  if (variant == 0) {
    if (!g.a.s_abc) return;
    const Surface& f = *g.a.s_abc;
    // Cells lie 13 pixels apart: 'c', glyph 2, is cut from x 27 to 38. In the small sheet they lie
    // 6 apart, from 12 to 18.
    blitClip(dst, x, y, true, Rect{13 * gl + 1, 1, 13 * gl + 12, f.height() - 1}, f);
  } else if (variant == 1) {
    if (!g.a.s_abc2) return;
    const Surface& f = *g.a.s_abc2;
    blitClip(dst, x, y, true, Rect{6 * gl, 1, 6 * gl + 6, f.height()}, f);
  }
}

}  // namespace

// Draws only the first character of `ch`, exactly at (x, y): neither placetext nor `lowres` plays
// a part.
void kirjain(Game& g, int x, int y, const std::string& ch, Surface& dst, int variant) {
  const std::vector<uint32_t> cps = utf8Decode(ch);
  if (cps.empty()) return;
  drawGlyph(g, x, y, cps[0], dst, variant);
}

namespace {

// Where kirjota puts a text of n characters asked at (x, y): kept on the
// screen.
void placetext(const Game& g, int& x, int& y, int n, int v) {
  if (x < 0) x = 0;
  if (y < 0) y = 0;
  const int screenw = 2 * g.app.vieww;
  if (v == 0) {
    // The right edge is settled after the left. On a screen 640 wide, 10 characters asked at 600
    // move to 530, while 70 characters get x -70, so an overlong text loses its beginning and
    // keeps its end.
    if (10 * n + x + 10 > screenw) x = screenw - 10 * n - 10;
    if (y > g.app.viewh - 14) y = g.app.viewh - 14;
  } else if (v == 1) {
    if (6 * n + x + 6 > screenw) x = screenw - 6 * n - 6;
    if (y > g.app.viewh - 10) y = g.app.viewh - 10;
  }
}

}  // namespace

void kirjota(Game& g, int x, int y, const std::string& text, Surface& dst, int size) {
  const int v = size + g.app.lowres;
  const std::vector<uint32_t> cps = utf8Decode(text);
  const int n = static_cast<int>(cps.size());
  placetext(g, x, y, n, v);
  if (n <= 0) return;
  if (v != 0 && v != 1) return;
  const int advance = v == 0 ? 10 : 6;
  // Counting from 1 puts the first glyph one advance to the right of x, which is the extra 10 or 6
  // in placetext's sums.
  for (int i = 1; i <= n; ++i) drawGlyph(g, x + advance * i, y, cps[i - 1], dst, v);
}

// The font has no colon, so one is made of two stops: the text is drawn with stops in place of
// colons, then a second stop is set above each.
void kirjotacolons(Game& g, int x, int y, const std::string& text, Surface& dst, int size) {
  const std::vector<uint32_t> cps = utf8Decode(text);
  std::string stops;
  for (uint32_t c : cps) stops += utf8Encode(c == ':' ? '.' : c);
  kirjota(g, x, y, stops, dst, size);
  const int v = size + g.app.lowres;
  if (v != 0 && v != 1) return;
  const int n = static_cast<int>(cps.size());
  // kirjota moved its own copies of x and y. The same count gives the same move here, so the upper
  // stops line up.
  placetext(g, x, y, n, v);
  const int advance = v == 0 ? 10 : 6, raise = v == 0 ? 5 : 3;
  for (int i = 1; i <= n; ++i)
    if (cps[i - 1] == ':') drawGlyph(g, x + advance * i, y - raise, '.', dst, v);
}

// With `lowres` at 1, size 0 already gives the small font and size 1 would give variant 2, which
// draws nothing.
int smallsize(const Game& g) { return g.app.lowres ? 0 : 1; }

// Fills each row with as many words as fit. "ab  cd efg" at 6 gives "ab  cd" and "efg": spaces
// inside a row stay, those at a break go. Empty text gives no rows.
std::vector<std::string> fitlines(const std::string& text, int most) {
  if (most < 1) most = 1;
  std::vector<std::string> rows;
  std::vector<uint32_t> row;
  const std::vector<uint32_t> cps = utf8Decode(text);
  const auto emit = [&](const std::vector<uint32_t>& cs) {
    std::string s;
    for (uint32_t c : cs) s += utf8Encode(c);
    rows.push_back(s);
  };
  size_t i = 0;
  while (i < cps.size()) {
    // The next word and the spaces before it.
    size_t start = i;
    while (start < cps.size() && cps[start] == ' ') ++start;
    size_t end = start;
    while (end < cps.size() && cps[end] != ' ') ++end;
    const size_t gap = start - i, word = end - start;
    if (word == 0) break;  // trailing spaces
    if (row.size() + gap + word <= static_cast<size_t>(most)) {
      row.insert(row.end(), cps.begin() + static_cast<std::ptrdiff_t>(i), cps.begin() + static_cast<std::ptrdiff_t>(end));
    } else if (!row.empty()) {
      emit(row);
      row.clear();
      i = start;  // the word starts the next row, without its spaces
      continue;
    } else if (word <= static_cast<size_t>(most)) {
      // Reached when only the spaces in front make the word too long for an empty row; they are
      // dropped.
      row.assign(cps.begin() + static_cast<std::ptrdiff_t>(start), cps.begin() + static_cast<std::ptrdiff_t>(end));
    } else {
      // A word longer than a row: a row-long piece of it.
      const size_t take = std::min(static_cast<size_t>(most), word);
      row.assign(cps.begin() + static_cast<std::ptrdiff_t>(start), cps.begin() + static_cast<std::ptrdiff_t>(start + take));
      emit(row);
      row.clear();
      // The rest is taken as a new word: 12 letters at 5 give 5, 5 and 2, and the last piece may
      // share its row with the next word.
      i = start + take;
      continue;
    }
    i = end;
  }
  if (!row.empty()) emit(row);
  return rows;
}

bool fontcan(const std::string& text) {
  for (uint32_t c : utf8Decode(text)) {
    if (c >= 'A' && c <= 'Z') continue;
    // glyphOf gives 0 both for 'a' and for what it does not know, so 'a' has to be named here.
    if (c == ' ' || c == 'a' || glyphOf(c) != 0) continue;
    return false;
  }
  return true;
}

std::string fonttext(const std::string& text) {
  std::string out;
  for (uint32_t c : utf8Decode(text)) {
    // These capitals lie 0x20 below their small letters, and glyphOf lowers only A to Z.
    if (c == 0xC5 || c == 0xC4 || c == 0xD6) c += 0x20;  // Å Ä Ö
    const std::string ch = utf8Encode(c);
    if (c == '\t' || !fontcan(ch)) c = ' ';
    // Leading spaces and runs collapse, those made from undrawable characters too: "Hi:", a tab
    // and "you" become "Hi you".
    if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
    out += c == ' ' ? std::string(" ") : ch;
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}
