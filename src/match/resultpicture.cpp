#include "match/resultpicture.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "controls/replay.h"
#include "draw/font.h"
#include "draw/rotate.h"
#include "files/picload.h"
#include "gfx/utf8.h"
#include "lang/tr.h"
#include "state/game.h"

namespace {

// The map scaled to fit the screen, aspect kept, centred on a new
// screen-sized ground.
void scaledmap(Game& g) {
  const AppState& app = g.app;
  Assets& a = g.a;
  const int32_t sw0 = 2 * app.vieww, sh0 = app.viewh;
  SurfacePtr screen = createSurface(sw0, sh0);
  if (a.s_ground && g.lvl.mapw > 0 && g.lvl.maph > 0) {
    const double mw = g.lvl.mapw, mh = g.lvl.maph;
    int32_t w, h;
    if (mw <= mh) {
      h = app.viewh - 3 * app.linestep;
      w = rnd(h / mh * mw);
    } else {
      w = 2 * app.vieww - 3 * app.linestep;
      h = rnd(w / mw * mh);
    }
    if (w > 0 && h > 0) {
      SurfacePtr small = createSurface(w, h);
      stretchDraw(*small, small->fullRect(), *a.s_ground, false);
      draw(*screen, app.vieww - w / 2, app.viewh / 2 - h / 2, false, *small);
    }
  }
  a.replace(a.s_ground, std::move(screen), g.net.rollback);
}

void centred(Game& g, int32_t y, const std::string& text, Surface& dst) {
  const AppState& app = g.app;
  const int32_t x = app.vieww - app.charstep - (utf8Length(text) / 2) * app.charstep;
  kirjota(g, x, y, text, dst, 0);
}

// At 320 x 240: the lines in rows that fit between the pictures (pw wide
// at each side), stacked up from the bottom, a gap between the lines.
void lowreslines(Game& g, int32_t pw, Surface& dst) {
  const AppState& app = g.app;
  const int32_t glyph = 6, pitch = 9;
  const int32_t most = (2 * app.vieww - 2 * pw - 2 * glyph) / glyph;
  std::vector<std::vector<std::string>> blocks;
  blocks.push_back(fitlines(shown(voittorivi(g)), most));
  blocks.push_back(fitlines(shown(tilannerivi(g)), most));
  blocks.push_back({_("paina enteriä")});
  if (replayoffered(g)) blocks.back().push_back(_("r katso uudelleen"));
  int32_t rows = 0;
  for (const auto& b : blocks) rows += static_cast<int32_t>(b.size());
  int32_t y = app.viewh - 2 - 8 - (rows - 1) * pitch - static_cast<int32_t>(blocks.size() - 1) * 3;
  for (const auto& b : blocks) {
    for (const std::string& r : b) {
      // kirjota puts the first glyph one advance right of x.
      kirjota(g, app.vieww - glyph - utf8Length(r) * glyph / 2, y, r, dst, 0);
      y += pitch;
    }
    y += 3;
  }
}

// Victory for the winner in his bottom corner, defeat for the loser (both
// corners for a draw). At 320 x 240 the pictures are shown at half size, so
// the lines fit between them.
void resultpictures(Game& g, Surface& dst, const Surface* voitto, const Surface* tappio) {
  const AppState& app = g.app;
  const int32_t winner = g.war.winner;
  const int32_t half = app.lowres ? 2 : 1;
  const int32_t pw = 130 / half, ph = 150 / half;
  const int32_t right = 2 * app.vieww - pw, bottom = app.viewh - ph;
  const auto picture = [&](int32_t x, const Surface* pic) {
    if (!pic) return;
    if (half == 1) draw(dst, x, bottom, false, *pic);
    else stretchDraw(dst, Rect{x, bottom, x + pic->width() / half, bottom + pic->height() / half}, *pic, false);
  };
  if (winner == 0) picture(right, voitto), picture(0, tappio);
  else if (winner == 1) picture(0, voitto), picture(right, tappio);
  else picture(0, tappio), picture(right, tappio);
}

}  // namespace

std::string voittorivi(const Game& g) {
  const int32_t w = g.war.winner;
  if (w != 0 && w != 1) return N_("Taisi tulla tasapeli.");
  if (g.app.matchtype == MatchType::teurastus)
    return fill(N_("{1} voitti matsin kaadoin {2} - {3}"),
                {gangof(g, w).nimi, std::to_string(g.bikes[1].victims), std::to_string(g.bikes[0].victims)});
  return fill(N_("{1} voitti matsin"), {gangof(g, w).nimi});
}

std::string tilannerivi(const Game& g) {
  const std::string w1 = std::to_string(g.bikes[1].wins), w0 = std::to_string(g.bikes[0].wins);
  if (g.war.warlen > g.war.battleno) return fill(N_("tilanne {1} - {2}"), {w1, w0});
  if (g.bikes[1].wins != g.bikes[0].wins)
    return fill(N_("{1} voitti sodan taisteluin {2} - {3}"),
                {gangof(g, g.bikes[1].wins < g.bikes[0].wins ? 0 : 1).nimi, w1, w0});
  return fill(N_("sota päättyi tasapeliin taisteluin {1} - {2}"), {w1, w0});
}

void buildvoitto(Game& g) {
  const AppState& app = g.app;
  War& war = g.war;
  // The pictures first, so a missing one changes nothing but the picture.
  SurfacePtr jengit = loadoptional(g, "kuvat\\jengit.bmp");
  SurfacePtr voitto = loadoptional(g, "kuvat\\voitto.bmp");
  SurfacePtr tappio = loadoptional(g, "kuvat\\tappio.bmp");
  // 1. The map.
  scaledmap(g);
  Surface& dst = *g.a.s_ground;
  // 2. Player 1's emblem on the left, player 0's on the right.
  if (jengit) {
    for (int p = 0; p < 2; ++p) {
      const int32_t k = gangof(g, p).kuva;
      blitClip(dst, p == 1 ? 0 : 540, 0, false, Rect{100 * k + 50, 0, 100 * k + 150, 100}, *jengit);
    }
  }
  // 3. A slaughter is decided by the kills.
  if (app.matchtype == MatchType::teurastus) {
    const int32_t v0 = g.bikes[0].victims, v1 = g.bikes[1].victims;
    war.winner = v1 < v0 ? 0 : v0 < v1 ? 1 : 2;
  }
  // A race finished by both riders in the same frame stays undecided: a draw.
  if (war.winner != 0 && war.winner != 1) war.winner = 2;
  // 4 - 5. Victory for the winner, defeat for the loser, and the win counted.
  resultpictures(g, dst, voitto.get(), tappio.get());
  if (war.winner == 0) ++g.bikes[0].wins;
  else if (war.winner == 1) ++g.bikes[1].wins;
  // Their words in the player's language, drawn over them every frame.
  g.a.s_voittoover = loadoverlay(g, "kuvat\\voitto.bmp");
  g.a.s_tappioover = loadoverlay(g, "kuvat\\tappio.bmp");
}

void drawvoitto(Game& g, Surface& dst) {
  const AppState& app = g.app;
  if (g.a.s_voittoover || g.a.s_tappioover) resultpictures(g, dst, g.a.s_voittoover.get(), g.a.s_tappioover.get());
  if (app.lowres) {
    lowreslines(g, 130 / 2, dst);
    return;
  }
  centred(g, app.viewh - 6 * app.linestep, shown(voittorivi(g)), dst);
  centred(g, app.viewh - 4 * app.linestep, shown(tilannerivi(g)), dst);
  centred(g, app.viewh - 2 * app.linestep, replayoffered(g) ? _("paina enteriä - r katso uudelleen") : _("paina enteriä"),
          dst);
}
