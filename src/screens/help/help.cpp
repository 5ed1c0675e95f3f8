#include "screens/help/help.h"

#include <cstddef>
#include <string>
#include <vector>

#include "draw/font.h"
#include "state/game.h"

namespace {

struct PageHelp {
  MenuPage page;
  const char* lines[8];
};

// Lines 0 .. 7 of each page with a help text.
constexpr PageHelp kPages[] = {
    {MenuPage::pää,
     {"esc - pois pelistä", "f5 - kenttäeditori", "", "kenttäeditorissa-", "f2 - piirrä kenttä",
      "f3 - lataa", "f4 - tallenna", "f5 - asetukset"}},
    {MenuPage::asetus,
     {"zarvo.doc tiedosto sisältää", "asetuksien merkityksen", "",
      "osa asetuksista vaatii pelin uudelleenkäynnistyksen", "", "f3 - näppäimet ja peliohjaimet", "", ""}},
    {MenuPage::näppäimet,
     {"enter - uusi näppäin riville", "f2 - oletusnäppäimet", "esc - takaisin asetuksiin", "",
      "peliohjain ajaa pyörää jolla ei ole ohjainta", "kun sen nappia painetaan", "", ""}},
    {MenuPage::kysely,
     {"deathmatch - suora tappokilpailu", "kilpa-ajo - ajetaan rallia",
      "teurastus - ihmisenteurastuskilpailu", "", "", "", "", ""}},
    {MenuPage::jengit,
     {"vasen/oikea nuoli - vaihda kuva", "vasen/oikea nuoli - lisää/vähennä jengin ominaisuutta", "",
      "", "", "", "", ""}},
};

// Lines 8 .. 20 of the main page: the match and shop controls of both
// players (the letter keys by their place on the keyboard).
constexpr const char* kControls[13] = {
    "",
    "ottelussa-     oikea        vasen",
    "  kaasu        nuoli ylös   e",
    "  jarru        nuoli alas   d",
    "  käänny       nuolet       s ja f",
    "  ammu         ctrl         tab",
    "  vaihda ase   enter        ykkösen vasen",
    "esc tai p - tauko - f10 tauolla - valikkoon",
    "l-kirjaimen oikea näppäin - kuvanopeus",
    "kaupassa-",
    "  nuolet tai e s d f - valitse",
    "  ampumanäppäin ostaa - asevaihto myy",
    "  molemmat valmis tai esc - ottelu alkaa",
};

}  // namespace

void avusta(Game& g) {
  auto& lines = g.help.helplines;
  for (const PageHelp& p : kPages) {
    if (g.app.menupage != p.page) continue;
    for (size_t i = 0; i < 8; ++i) lines[i] = p.lines[i];
    // The controls on the main page only; another page does not keep them.
    const bool main = g.app.menupage == MenuPage::pää;
    for (size_t i = 0; i < 13; ++i) lines[8 + i] = main ? kControls[i] : "";
    return;
  }
  // Any other page has no help.
  for (std::string& l : lines) l.clear();
}

// Help shows only while F1 is held: the menu block below puts it back in
// the same call while the key is down.
void helpkeys(Game& g) {
  if (g.app.screenmode == ScreenMode::help) g.app.screenmode = ScreenMode::menu;
}

// The small font in both modes. At 320 x 240 the lines start nearer the
// left edge and higher, one font height apart, so all 21 fit; a line too
// long for the screen goes on in the next row.
void drawhelp(Game& g) {
  const AppState& a = g.app;
  const bool low = a.lowres != 0;
  const int x = low ? 4 : 5 * a.linestep, pitch = low ? a.linestep : a.charstep;
  const int most = (2 * a.vieww - x - 6) / 6;  // small glyphs, the first one advance in
  int y = low ? a.viewh / 3 - 10 : a.viewh / 3;
  for (const std::string& line : g.help.helplines) {
    const std::vector<std::string> rows = fitlines(line, most);
    if (rows.empty()) y += pitch;
    for (const std::string& r : rows) {
      kirjota(g, x, y, r, *g.display.back, smallsize(g));
      y += pitch;
    }
  }
}
