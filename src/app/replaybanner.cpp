#include "app/replaybanner.h"

#include <algorithm>

#include "draw/font.h"
#include "gfx/surface.h"
#include "gfx/utf8.h"
#include "lang/tr.h"
#include "state/game.h"

std::string replaybannertext(int halves, bool paused, bool ended) {
  const std::string speed = halves == 1 ? "0.5x" : std::to_string(halves / 2) + "x";
  if (ended) return _("uusinta loppui  esc pois");
  if (paused) return trf("tauko {1}  välilyönti jatkaa  oikea askel  esc pois", {speed});
  return "";
}

void replaybanner(Game& g, Surface& dst, const std::string& text) {
  if (text.empty()) return;
  // The font the game draws size 0 with in this mode: 10 px a glyph at
  // 640 x 480, 6 px at 320 x 240.
  const int advance = g.app.lowres ? 6 : 10, high = g.app.lowres ? 8 : 12;
  const int pad = high / 2;
  const int n = static_cast<int>(utf8Decode(text).size());
  const int top = std::max(0, dst.height() - high - 2 * pad);
  for (int y = top; y < dst.height(); ++y) {
    uint16_t* row = dst.row(y);
    for (int x = 0; x < dst.width(); ++x) row[x] = static_cast<uint16_t>((row[x] >> 2) & 0x39E7);
  }
  // kirjota draws its first glyph one advance right of x.
  const int x = std::max(0, (dst.width() - advance * n) / 2 - advance);
  kirjota(g, x, top + pad, text, dst, 0);
}
