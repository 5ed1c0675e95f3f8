/*
 * Lets a click on a gang line of the set-up page step through four choices of who rides the bike.
 * The choice is kept in g.ai.riders as an on flag and a strength; the text is made from it at each
 * call, and the drawing and its left edge both go by that text.
 */
#include "screens/menu/riderswitch.h"

#include "controls/computer.h"
#include "draw/font.h"
#include "state/game.h"

namespace {

constexpr int kAdvance = 6;  // the small font's glyph step

}  // namespace

Rect riderswitcharea(const menuitem& e) {
  return Rect{e.left + (e.right - e.left) / 2, e.top, e.right, e.bottom};
}

std::string riderswitchtext(const Game& g, int p) {
  const ComputerRider& r = g.ai.riders[p];
  if (!r.on) return "ihminen";
  if (g.app.vieww == 160) return "tietokone";
  return std::string(strengthname(r.strength)) + " tietokone";
}

int riderswitchleft(const Game& g, int p, const menuitem& e) {
  // Plain letters: one byte a glyph. The last glyph ends 4 pixels in.
  const int n = static_cast<int>(riderswitchtext(g, p).size());
  // "ihminen" has 7 letters, so on a line whose right is 300 it starts at 300 - 4 - 6 * 8 = 248.
  return e.right - 4 - kAdvance * (n + 1);
}

void drawriderswitch(Game& g, int p, const menuitem& e, int y) {
  kirjota(g, riderswitchleft(g, p, e), y, riderswitchtext(g, p), *g.display.back, smallsize(g));
}

bool riderswitchclick(Game& g, int code) {
  if (code != 7 && code != 8) return false;
  const Rect a = riderswitcharea(g.items.menuitems[code]);
  const int x = g.ed.mousex, y = g.ed.mousey;
  if (x < a.left || x >= a.right || y < a.top || y >= a.bottom) return false;
  ComputerRider& r = g.ai.riders[code == 7 ? 0 : 1];
  if (!r.on) {
    r.on = true;
    r.strength = Strength::Helppo;
  } else if (r.strength == Strength::Helppo) {
    r.strength = Strength::Normaali;
  } else if (r.strength == Strength::Normaali) {
    r.strength = Strength::Vaikea;
  } else {
    // Strength is reset as well, though the next click sets Helppo whatever it was.
    r.on = false;
    r.strength = Strength::Normaali;
  }
  return true;
}
