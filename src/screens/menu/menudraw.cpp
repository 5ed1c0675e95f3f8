// Drawing of the menu pages, the hint and the help screen: what a frame puts
// over the menu backdrop.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "draw/font.h"
#include "draw/pixels.h"
#include "gfx/utf8.h"
#include "lang/tr.h"
#include "screens/menu/bindings.h"
#include "screens/menu/menudraw.h"
#include "screens/menu/menupages.h"
#include "state/game.h"

void easetoward(double& v, double t, int fps) {
  if (fps <= 0) return;
  if (v < t) v = v + (t > v ? t - v : v - t) * 10 / fps;
  if (v > t) v = v - (t > v ? t - v : v - t) * 10 / fps;
}

void glow(Game& g, Surface* pic, int x, int y) {
  if (pic) transu(g, x, y, *pic, *g.display.back, false, 2);
}

// "f1-apua" in the top right corner, small: its seventh glyph starts at 633
// at 640 x 480; at 320 x 240 small text is not drawn at all.
void drawhint(Game& g) {
  const AppState& a = g.app;
  const std::string hint = _("f1-apua");
  kirjota(g, 2 * a.vieww - utf8Length(hint) * (a.linestep / 2), 0, hint, *g.display.back, 1);
}

void drawmenupage(Game& g) {
  AppState& a = g.app;
  Surface& back = *g.display.back;
  // No battle is under way while the menus show.
  g.war.battleno = 0;
  // The back button on every page but the main one.
  if (a.menupage != MenuPage::pää) {
    const menuitem& b = g.items.menuitems[-5];
    if (b.image >= 0 && b.image < static_cast<int>(g.a.s_menuna.size())) {
      const SurfacePtr& p = g.a.s_menuna[b.image];
      if (p) draw(back, b.left, b.top, true, *p);
    }
  }
  if (a.menupage == MenuPage::pää) drawmainpage(g);
  else if (a.menupage == MenuPage::jengit) drawgangpage(g);
  else if (a.menupage == MenuPage::kysely) drawsetuppage(g);
  else if (a.menupage == MenuPage::asetus) drawsettingspage(g);
  else if (a.menupage == MenuPage::näppäimet) drawbindingpage(g);
  else if (a.menupage == MenuPage::tietoa) drawinfopage(g);
  drawmenumessage(g);
  drawpadmessage(g);
  // The bar under the pages glows twice with a small jitter.
  for (int k = 0; k < 2; ++k) {
    const int dy = Random(g, 3);
    const int dx = Random(g, 3);
    glow(g, g.a.s_vimbo.get(), a.vieww + dx, a.viewh - 10 + dy);
  }
  drawmenupointer(g);
}

std::vector<std::string> messagelines(const std::string& text, int width) {
  if (width < 1) width = 1;
  // The characters the font has, the rest as spaces.
  std::vector<uint32_t> cps = utf8Decode(text);
  for (uint32_t& c : cps) {
    if (c == 0xC5) c = 0xE5;  // Å
    if (c == 0xC4) c = 0xE4;  // Ä
    if (c == 0xD6) c = 0xF6;  // Ö
    if (c >= 'A' && c <= 'Z') c = c - 'A' + 'a';
    const bool known = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == 0xE5 || c == 0xE4 ||
                       c == 0xF6 || c == '-' || c == '.' || c == '/' || c == '*';
    if (!known) c = ' ';
  }
  // Words, then lines of words.
  std::vector<std::string> out;
  std::vector<uint32_t> line, word;
  const auto flushline = [&] {
    std::string s;
    for (uint32_t c : line) s += utf8Encode(c);
    if (!s.empty()) out.push_back(s);
    line.clear();
  };
  const auto addword = [&] {
    while (!word.empty()) {
      // Room left on the line after the space that would part the words.
      const long room = static_cast<long>(width) - static_cast<long>(line.size()) - 1;
      if (!line.empty() && static_cast<long>(word.size()) > room) {
        flushline();
        continue;
      }
      const size_t take = std::min(word.size(), static_cast<size_t>(width));
      if (!line.empty()) line.push_back(' ');
      line.insert(line.end(), word.begin(), word.begin() + static_cast<std::ptrdiff_t>(take));
      word.erase(word.begin(), word.begin() + static_cast<std::ptrdiff_t>(take));
      if (!word.empty()) flushline();
    }
  };
  for (uint32_t c : cps) {
    if (c == ' ') addword();
    else word.push_back(c);
  }
  addword();
  flushline();
  return out;
}

void drawmenumessage(Game& g) {
  const std::string why = shown(g.war.menumessage);
  if (why.empty()) return;
  const AppState& a = g.app;
  // Small text in both modes: size 1 at 640 x 480, size 0 (the small font)
  // at 320 x 240. At 640 x 480 two lines fit between the set-up page's
  // buttons and the bar, left of the back button; at 320 x 240 three lines
  // span the screen above the bar.
  const bool low = a.vieww == 160;
  const int size = low ? 0 : 1;
  const int x = low ? 0 : 10;
  const int width = low ? 50 : 80;
  const int most = low ? 3 : 2;
  const int lasttop = low ? a.viewh - 34 : a.viewh - 22;
  constexpr int kPitch = 12;
  std::vector<std::string> lines = messagelines(why, width);
  if (static_cast<int>(lines.size()) > most) {
    // What does not fit is cut, and the cut shown; the whole reason went to
    // stderr when the war ended.
    lines.resize(static_cast<size_t>(most));
    std::vector<uint32_t> cps = utf8Decode(lines.back());
    if (static_cast<int>(cps.size()) > width - 3) cps.resize(static_cast<size_t>(width - 3));
    std::string cut;
    for (uint32_t c : cps) cut += utf8Encode(c);
    lines.back() = cut + "...";
  }
  const int n = static_cast<int>(lines.size());
  for (int i = 0; i < n; ++i)
    kirjota(g, x, lasttop - (n - 1 - i) * kPitch, lines[i], *g.display.back, size);
}
