#include "screens/help/help.h"

#include <cstddef>

#include "draw/font.h"
#include "state/game.h"

namespace {

struct PageHelp {
  const char* page;
  const char* lines[8];
};

// Lines 0 .. 7 of each page with a help text. Lines 8 .. 20 are never
// written.
constexpr PageHelp kPages[] = {
    {"pää",
     {"esc - pois pelistä", "f5 - kenttäeditori", "", "kenttäeditorissa-", "f2 - piirrä kenttä",
      "f3 - lataa", "f4 - tallenna", "f5 - asetukset"}},
    {"asetus",
     {"zarvo.doc tiedosto sisältää", "asetuksien merkityksen", "",
      "osa asetuksista vaatii pelin uudelleenkäynnistyksen", "", "f3 - näppäimet ja peliohjaimet", "", ""}},
    {"näppäimet",
     {"enter - uusi näppäin riville", "f2 - oletusnäppäimet", "esc - takaisin asetuksiin", "",
      "peliohjain ajaa pyörää jolla ei ole ohjainta", "kun sen nappia painetaan", "", ""}},
    {"kysely",
     {"deathmatch - suora tappokilpailu", "kilpa-ajo - ajetaan rallia",
      "teurastus - ihmisenteurastuskilpailu", "", "", "", "", ""}},
    {"jengit",
     {"vasen/oikea nuoli - vaihda kuva", "vasen/oikea nuoli - lisää/vähennä jengin ominaisuutta", "",
      "", "", "", "", ""}},
};

}  // namespace

void avusta(Game& g) {
  auto& lines = g.help.helplines;
  for (const PageHelp& p : kPages) {
    if (g.app.menupage != p.page) continue;
    for (size_t i = 0; i < 8; ++i) lines[i] = p.lines[i];
    return;
  }
  // Any other page has no help.
  for (std::string& l : lines) l.clear();
}

// Help shows only while F1 is held: the menu block below puts it back in
// the same call while the key is down.
void helpkeys(Game& g) {
  if (g.app.screenmode == "help") g.app.screenmode = "menu";
}

void drawhelp(Game& g) {
  const AppState& a = g.app;
  const auto& lines = g.help.helplines;
  for (int i = 0; i < static_cast<int>(lines.size()); ++i)
    kirjota(g, 5 * a.linestep, a.viewh / 3 + i * a.charstep, lines[static_cast<size_t>(i)], *g.display.back, 1);
}
