#include "screens/menu/riderswitch.h"

#include <algorithm>

#include "controls/computer.h"
#include "draw/font.h"
#include "gfx/utf8.h"
#include "lang/tr.h"
#include "state/game.h"

namespace {

constexpr int kAdvance = 6;  // the small font's glyph step
constexpr int kHigh = 9;     // and its glyphs' height
constexpr int kMargin = 3;   // pixels round the text that still take a click

// The row the line's value is drawn in: the lower band of the button, as
// the page draws the gang's name.
int switchrow(const Game& g, const menuitem& e) {
  const auto& pics = g.a.s_menuna;
  const int h = pics.size() > 1 && pics[1] ? pics[1]->height() : e.bottom - e.top;
  return e.top + h * 7 / 12;
}

}  // namespace

Rect riderswitcharea(const Game& g, int p, const menuitem& e) {
  const int y = switchrow(g, e);
  return Rect{riderswitchleft(g, p, e) + kAdvance - kMargin, y - kMargin, std::min(e.right, e.right - 4 + kMargin),
              y + kHigh + kMargin};
}

std::string riderswitchtext(const Game& g, int p) {
  // A network war: the host rides player 0 here, the joiner player 1.
  if (g.net.active || g.net.joined) return p == 0 ? _("ihminen") : _("verkko");
  const ComputerRider& r = g.ai.riders[p];
  if (!r.on) return _("ihminen");
  const std::string strength = tr(strengthname(r.strength));
  // At 320 x 240 the line is narrow: "kone" for the computer.
  if (g.app.vieww == 160) return trf("{1} kone", {strength});
  return trf("{1} tietokone", {strength});
}

int riderswitchleft(const Game& g, int p, const menuitem& e) {
  // The last glyph ends 4 pixels in.
  const int n = utf8Length(riderswitchtext(g, p));
  return e.right - 4 - kAdvance * (n + 1);
}

void drawriderswitch(Game& g, int p, const menuitem& e) {
  kirjota(g, riderswitchleft(g, p, e), switchrow(g, e), riderswitchtext(g, p), *g.display.back, smallsize(g));
}

bool riderswitchclick(Game& g, int code) {
  if (code != 7 && code != 8) return false;
  const int p = code == 7 ? 0 : 1;
  const Rect a = riderswitcharea(g, p, g.items.menuitems[code]);
  const int x = g.ed.mousex, y = g.ed.mousey;
  if (x < a.left || x >= a.right || y < a.top || y >= a.bottom) return false;
  // Who rides a network war is settled: the click changes nothing.
  if (g.net.active || g.net.joined) return true;
  ComputerRider& r = g.ai.riders[p];
  if (!r.on) {
    r.on = true;
    r.strength = Strength::Helppo;
  } else if (r.strength == Strength::Helppo) {
    r.strength = Strength::Normaali;
  } else if (r.strength == Strength::Normaali) {
    r.strength = Strength::Vaikea;
  } else if (r.strength == Strength::Vaikea) {
    r.strength = Strength::Mukautuva;
    r.step = 0;  // it starts as "normaali"
  } else {
    r.on = false;
    r.strength = Strength::Normaali;
  }
  return true;
}
