#include "screens/help/help.h"

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "controls/controls.h"
#include "controls/labels.h"
#include "draw/font.h"
#include "gfx/utf8.h"
#include "lang/tr.h"
#include "state/game.h"

namespace {

struct PageHelp {
  MenuPage page;
  const char* lines[8];
};

// Lines 0 .. 7 of each page with a help text.
constexpr PageHelp kPages[] = {
    {MenuPage::pää,
     {N_("esc - pois pelistä"), N_("f5 - kenttäeditori"), "", N_("kenttäeditorissa-"), N_("f2 - piirrä kenttä"),
      N_("f3 - lataa"), N_("f4 - tallenna"), N_("f5 - uusi kenttä")}},
    {MenuPage::asetus,
     {N_("zarvo.doc tiedosto sisältää"), N_("asetuksien merkityksen"), "",
      N_("osa asetuksista vaatii pelin uudelleenkäynnistyksen"), "", N_("f3 - näppäimet ja peliohjaimet"), "", ""}},
    {MenuPage::näppäimet,
     {N_("enter - uusi näppäin riville"), N_("f2 - oletusnäppäimet"), N_("esc - takaisin asetuksiin"), "",
      N_("peliohjain ajaa pyörää jolla ei ole ohjainta"), N_("kun sen nappia painetaan"), "", ""}},
    {MenuPage::kysely,
     {N_("deathmatch - suora tappokilpailu"), N_("kilpa-ajo - ajetaan rallia"),
      N_("teurastus - ihmisenteurastuskilpailu"), "", "", "", "", ""}},
    {MenuPage::jengit,
     {N_("vasen/oikea nuoli - vaihda kuva"), N_("vasen/oikea nuoli - lisää/vähennä jengin ominaisuutta"), "",
      "", "", "", "", ""}},
};

// A row of the controls table: the words, then each player's key in a
// column of its own.
std::string row(const std::string& what, const std::string& right, const std::string& left) {
  std::string s = what;
  for (int n = utf8Length(s); n < 15; ++n) s += ' ';
  s += right;
  for (int n = utf8Length(s); n < 28; ++n) s += ' ';
  return s + left;
}

// The name of player p's control as bound (the pad's when one rides).
std::string name(const Game& g, int p, Control k) {
  const std::string n = controlname(g, p, k);
  return n.empty() ? keyword(controlkey(g.ctl, p, k)) : n;
}

std::string steering(const Game& g, int p) {
  const std::string l = name(g, p, Control::Left), r = name(g, p, Control::Right);
  if (l == tr("nuoli vasen") && r == tr("nuoli oikea")) return _("nuolet");
  return trf("{1} ja {2}", {l, r});
}

std::string moving(const Game& g, int p) {
  const std::string m = movenames(g, p);
  if (!m.empty()) return m;
  const KeyBindings& k = g.ctl.keys[p];
  return keyword(k[2]) + " " + keyword(k[3]) + " " + keyword(k[0]) + " " + keyword(k[1]);
}

// Lines 8 .. 20 of the main page: the match and shop controls of both
// players, by their bindings.
std::array<std::string, 13> controls(const Game& g) {
  return {
      "",
      row(_("ottelussa-"), _("oikea"), _("vasen")),
      row(_("  kaasu"), name(g, 0, Control::Throttle), name(g, 1, Control::Throttle)),
      row(_("  jarru"), name(g, 0, Control::Brake), name(g, 1, Control::Brake)),
      row(_("  käänny"), steering(g, 0), steering(g, 1)),
      row(_("  ammu"), name(g, 0, Control::Fire), name(g, 1, Control::Fire)),
      row(_("  vaihda ase"), name(g, 0, Control::NextWeapon), name(g, 1, Control::NextWeapon)),
      _("esc tai p - tauko - f10 tauolla - valikkoon"),
      _("l-kirjaimen oikea näppäin - kuvanopeus"),
      _("kaupassa-"),
      trf("  {1} tai {2} - valitse", {moving(g, 0), moving(g, 1)}),
      _("  ampumanäppäin ostaa - asevaihto myy"),
      _("  molemmat valmis tai esc - ottelu alkaa"),
  };
}

}  // namespace

void avusta(Game& g) {
  auto& lines = g.help.helplines;
  for (const PageHelp& p : kPages) {
    if (g.app.menupage != p.page) continue;
    for (size_t i = 0; i < 8; ++i) lines[i] = *p.lines[i] ? tr(p.lines[i]) : std::string();
    // The controls on the main page only; another page does not keep them.
    const bool main = g.app.menupage == MenuPage::pää;
    const std::array<std::string, 13> rows = controls(g);
    for (size_t i = 0; i < 13; ++i) lines[8 + i] = main ? rows[i] : "";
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
