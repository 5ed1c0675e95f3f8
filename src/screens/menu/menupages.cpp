// The five menu pages: main, gang, war set-up, settings and information.
#include <algorithm>
#include <string>

#include "controls/labels.h"
#include "draw/font.h"
#include "files/settingtable.h"
#include "draw/rotate.h"
#include "gfx/utf8.h"
#include "lang/tr.h"
#include "screens/menu/asetus.h"
#include "screens/menu/menupages.h"
#include "screens/menu/riderswitch.h"
#include "state/game.h"
#include "world/level.h"

namespace {

Surface* menupic(Game& g, int image) {
  if (image < 0 || image >= static_cast<int>(g.a.s_menuna.size())) return nullptr;
  return g.a.s_menuna[image].get();
}

int picwidth(Game& g, int image) {
  const Surface* p = menupic(g, image);
  return p ? p->width() : 0;
}

int picheight(Game& g, int image) {
  const Surface* p = menupic(g, image);
  return p ? p->height() : 0;
}

// The gang of a player, or null when its number is outside the table.
const Gang* gangof(Game& g, int32_t n) {
  if (n < 0 || n > lastgang) return nullptr;
  return &g.gangs[n];
}

void text(Game& g, int x, int y, const std::string& t, int size) { kirjota(g, x, y, t, *g.display.back, size); }

// The first `glyphs` characters of a UTF-8 text (all of it when shorter).
std::string fitted(const std::string& t, int glyphs) {
  std::vector<uint32_t> cps = utf8Decode(t);
  if (static_cast<int>(cps.size()) <= glyphs) return t;
  std::string out;
  for (int i = 0; i < glyphs && i < static_cast<int>(cps.size()); ++i) out += utf8Encode(cps[i]);
  return out;
}

}  // namespace

// The captions are part of the backdrop. At 320 x 240, where no pointer is
// drawn, a bar glows behind the caption of the selected line (menusel 0 ... 3)
// and slides toward it.
void drawmainpage(Game& g) {
  AppState& a = g.app;
  text(g, 2, 2, _("f5-kenttäeditori"), 1);
  // The subtitle under the title, in the small glyphs of both modes.
  const std::string sub = _("moottoripyöräsota kaupungin kaduilla");
  text(g, a.vieww - 6 - utf8Length(sub) * 3, a.viewh * 13 / 60, sub, smallsize(g));
  if (a.vieww == 160 && a.menusel >= 0 && a.menusel <= 3) {
    easetoward(a.cursory, a.viewh / 3 + (75 * a.menusel) / 2, a.fps);
    glow(g, g.a.s_viiva.get(), a.vieww, rnd(a.cursory));
  }
}

void drawgangpage(Game& g) {
  AppState& a = g.app;
  const int top6 = a.viewh / 6, top4 = a.viewh / 4, line = a.linestep;
  if (const Gang* j = gangof(g, a.gangsel)) {
    text(g, a.vieww / 8, top6 + 2 * line, j->nimi, 0);
    // The emblem strip slides to the gang's emblem.
    easetoward(a.cursory, 100.0 * j->kuva, a.fps);
    const int c = rnd(a.cursory);
    a.rc = Rect{c + 50, 0, c + 150, 100};
    if (g.a.s_jengit) blitClip(*g.display.back, a.vieww / 8, top4 + 2 * line, false, a.rc, *g.a.s_jengit);
    text(g, a.vieww, top6 + 2 * line, trf("{1}  pistettä käytettävissä", {std::to_string(j->points)}), 0);
    text(g, a.vieww, top6 + 4 * line, trf("{1}  mekaanikot", {std::to_string(j->mekaanikot)}), 0);
    text(g, a.vieww, top6 + 5 * line, trf("{1}  rahat", {std::to_string(j->talous)}), 0);
    text(g, a.vieww, top6 + 6 * line, trf("{1}  nopeus", {std::to_string(j->nopeutta)}), 0);
    text(g, a.vieww, top6 + 7 * line, trf("{1}  kestävyys", {std::to_string(j->kestoa)}), 0);
  }
  Surface* cur = g.a.s_kursori.get();
  if (a.menusel == 0) glow(g, cur, a.vieww / 8 + 20, top6 + line / 2 + 2 * line);
  else if (a.menusel == 1) glow(g, cur, a.vieww / 8 + 20, top4 + line / 2 + 2 * line);
  else if (a.menusel > 1) glow(g, cur, a.vieww + 23, top6 + line / 2 + (a.menusel + 2) * line);
}

void placelevelbuttons(Game& g) {
  auto& m = g.items.menuitems;
  const int32_t last = std::min(g.lvl.lastlevel, static_cast<int32_t>(decltype(g.items.menuitems)::last - kFirstLevelItem));
  const int left = m[12].right + picwidth(g, 3);
  const int w = picwidth(g, 8), h = picheight(g, 8);
  for (int32_t k = 0; k <= last; ++k) {
    const int top = m[0].top + k * h;
    m[kFirstLevelItem + k] = menuitem{left, top, left + w, top + h, kFirstLevelItem + k, 8};
  }
}

void drawsetuppage(Game& g) {
  luekent(g);
  // The level buttons are placed before they are drawn, so a level that has
  // just appeared in the folder gets its place in the same frame.
  placelevelbuttons(g);
  auto& m = g.items.menuitems;
  const int32_t last = std::min(g.lvl.lastlevel, static_cast<int32_t>(decltype(g.items.menuitems)::last - kFirstLevelItem));
  // The values sit in the lower band of their button: 2 lines down on the
  // 48-pixel pictures of 640 x 480, in proportion on the halved ones of
  // 320 x 240; the level names 4 pixels into a 22-pixel button, likewise.
  const int valuey = picheight(g, 1) * 7 / 12, namey = picheight(g, 8) / 5;
  const int namex = picwidth(g, 8) * 7 / 50;
  for (int32_t i = 0; i <= kFirstLevelItem + last; ++i) {
    const menuitem& e = m[i];
    if (Surface* p = menupic(g, e.image)) draw(*g.display.back, e.left, e.top, true, *p);
    switch (e.code) {
      case 1: text(g, e.left, e.top + valuey, trf("{1} kiekkaa", {std::to_string(g.cfg.kierroksia)}), 0); break;
      case 2: text(g, e.left, e.top + valuey, trf("{1} min", {std::to_string(g.cfg.loppuaika / 1000 / 60)}), 0); break;
      case 7:
      case 8:
      {
        const int p = e.code == 7 ? 0 : 1;
        // The name ends a glyph before the rider switch at the line's end.
        if (const Gang* j = gangof(g, g.bikes[p].gang))
          text(g, e.left, e.top + valuey, fitted(j->nimi, (riderswitchleft(g, p, e) - e.left) / 6 - 1), smallsize(g));
        drawriderswitch(g, p, e);
        // The heading's right end names the keys the rider steers with,
        // when they fit clear of the heading's 11 letters (not at 320 x 240,
        // where the F1 help and the shop name them).
        const std::string keys = movenames(g, p);
        const int kx = e.right - 4 - 6 * (utf8Length(keys) + 1);
        if (!keys.empty() && kx + 6 >= e.left + 5 + 11 * (g.app.lowres ? 6 : 10) + 8)
          text(g, kx, e.top + picheight(g, 1) / 8, keys, smallsize(g));
        break;
      }
      default:
        if (e.code >= kFirstLevelItem) text(g, e.left + namex, e.top + namey, g.lvl.levelnames[i - kFirstLevelItem], 0);
        break;
    }
  }
  // Every chosen level shows its place in the war.
  const War& w = g.war;
  for (int32_t k = 1; k <= w.warlen && k <= kMaxWarLevels; ++k) {
    const int32_t level = w.warlevels[k];
    if (level < 0 || level > last) continue;
    const menuitem& e = m[level + kFirstLevelItem];
    text(g, e.left, e.top + namey, std::to_string(k), 0);
  }
}

void drawsettingspage(Game& g) {
  AppState& a = g.app;
  const Settings& s = g.cfg;
  const int x = a.viewh / 3, line = a.linestep;
  for (int i = 0; i < asetusrows; ++i) {
    menuarrange(g, i);
    const int y = a.viewh / 3 + i * line;
    const int id = a.arranged;
    if (id >= 0 && id < asetusrows) text(g, x, y, shown(a.setlabel[id]), 0);
    const SettingRow* r = settingonpage(id);
    if (!r) continue;
    if (r->flag && s.*r->flag) text(g, x, y, "-x-", 0);
    if (r->number) text(g, x + r->column * line, y, std::to_string(s.*r->number), 0);
    if (r->text == &Settings::tarkkuus) text(g, x, y, s.tarkkuus == "dm320x240x8" ? "320 x 240" : "640 x 480", 0);
    // The language in use, named in itself.
    if (r->text == &Settings::kieli) text(g, x + r->column * line, y, languagename(currentlanguage()), 0);
  }
  glow(g, g.a.s_kursori.get(), x + 23, a.viewh / 3 + line / 2 + a.menusel * line);
}

// Small text at 640 x 480; at 320 x 240, where small text is not drawn, the
// normal size on the wider line pitch.
void drawinfopage(Game& g) {
  const AppState& a = g.app;
  for (int i = 0; i <= 10; ++i) {
    const std::string t = shown(a.infotext[i]);
    if (a.vieww == 160) text(g, 10, a.viewh / 3 + i * a.linestep, t, 0);
    else text(g, a.viewh / 5, a.viewh / 3 + i * a.charstep, t, 1);
  }
}

void drawmenupointer(Game& g) {
  if (!g.a.s_hiiri) return;
  const Surface& p = *g.a.s_hiiri;
  glow(g, g.a.s_hiiri.get(), g.ed.mousex + p.width() / 2, g.ed.mousey + p.height() / 2);
}
