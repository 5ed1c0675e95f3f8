// Drawing of the level editor's pages and the mouse pointer.
#include <algorithm>
#include <string>

#include "draw/font.h"
#include "draw/pixels.h"
#include "draw/rotate.h"
#include "gfx/utf8.h"
#include "lang/tr.h"
#include "platform/keys.h"
#include "screens/editor/editor.h"
#include "state/game.h"
#include "world/level.h"

namespace {

size_t at(int32_t i) { return static_cast<size_t>(i); }

Surface& back(Game& g) { return *g.display.back; }

// Added onto the back buffer, centred at (x, y).
void glow(Game& g, const SurfacePtr& pic, int x, int y) {
  if (pic) transu(g, x, y, *pic, back(g), false, 2);
}

// Unlike glow, (x, y) is the picture's top-left corner; both skip a picture that is not loaded.
void keyed(Game& g, const SurfacePtr& pic, int x, int y) {
  if (pic) draw(back(g), x, y, true, *pic);
}

void text(Game& g, int x, int y, const std::string& s, int size) { kirjota(g, x, y, s, back(g), size); }

void filepage(Game& g) {
  const AppState& a = g.app;
  const int x = a.vieww / 5, y = a.viewh / 5;
  text(g, x, y, a.savemode == 1 ? _("tallenna nimellä") : _("avaa"), 0);
  text(g, x + 3 * a.charstep, y + a.linestep, a.levelfile, 0);
  if (g.ed.replaceasked)
    text(g, x, y + 2 * a.linestep, _("kenttä on jo olemassa - enter korvaa"), 0);
  luekent(g);
  for (int32_t i = 0; i <= g.lvl.lastlevel; ++i)
    text(g, x, y + (i + 3) * a.linestep, g.lvl.levelnames[at(i)], 0);
  glow(g, g.a.s_kursori, x + 23, y + (a.menusel + 3) * a.linestep + a.linestep / 2);
}

void propertypage(Game& g) {
  const AppState& a = g.app;
  const LevelState& lv = g.lvl;
  const int x = a.vieww / 5, y = a.viewh / 5;
  const std::string labels[4] = {_("kentän leveys"), _("kentän korkeus"), _("ihmisten määrä"), _("taustatextuuri")};
  const int32_t values[4] = {lv.mapw, lv.maph, lv.lastperson, lv.katu};
  text(g, x, y - 2 * a.linestep, _("uusi kenttä"), 0);
  for (int k = 0; k < 4; ++k) {
    text(g, x, y + k * a.linestep, labels[k], 0);
    text(g, x + a.vieww, y + k * a.linestep, std::to_string(values[k]), 0);
  }
  glow(g, g.a.s_kursori, x + 23, y + a.menusel * a.linestep + a.linestep / 2);
  // What the keys do here, under F1 at length.
  const int pitch = a.lowres ? a.linestep : a.charstep;
  int row = y + 6 * a.linestep;
  if (keydown(g, vk::F1)) {
    for (const std::string& l : {_("ylös ja alas - valitse rivi"), _("vasen ja oikea - muuta arvoa"),
                                 _("maa piirretään uudelleen kun arvo muuttuu"),
                                 _("esc - kenttään   f3 - lataa   f4 - tallenna")}) {
      text(g, x, row, l, smallsize(g));
      row += pitch;
    }
  } else {
    text(g, x, row, _("nuolet - muuta   esc - kenttään   f1-apua"), smallsize(g));
  }
}

// The gate being drawn, from where the press was to the pointer.
void drawngate(Game& g) {
  const EditorState& e = g.ed;
  const Rect& rc = g.app.rc;
  if (!e.gatemode || (e.gatebutton != "vasen" && e.gatebutton != "oikea")) return;
  // Snapping is done in map coordinates and rc is taken off afterwards, so corners keep to the
  // map's grid at any scroll position. With the grid on, rc.left 30 and mousex 25 give map 55,
  // snapped to 40, drawn at 10.
  const int sx = snapgrid(g, e.gatex), sy = snapgrid(g, e.gatey);
  const int ex = snapgrid(g, e.mousex + rc.left), ey = snapgrid(g, e.mousey + rc.top);
  Canvas& c = back(g).canvas();
  // The platform's rectangle is filled with the brush and outlined with the pen.
  const int l = std::min(sx, ex) - rc.left, t = std::min(sy, ey) - rc.top;
  const int r = std::max(sx, ex) - rc.left, b = std::max(sy, ey) - rc.top;
  c.fillRect(l, t, r, b);
  c.rectangle(l, t, r, b);
  back(g).releaseCanvas();
}

// Houses in their order; only the selected turned house shows its turn, and
// leaves its stamp in the walls.
void houses(Game& g) {
  const LevelState& lv = g.lvl;
  const EditorState& e = g.ed;
  const Rect& rc = g.app.rc;
  Assets& as = g.a;
  for (int32_t i = 0; i < lv.nhouse; ++i) {
    const House& h = lv.houses[at(i)];
    // The range test comes before the lookup because look is used as an index; s_talo starts at
    // -1, the gate marker.
    if (h.look < -1 || h.look > 38 || !as.s_talo[h.look]) continue;
    Surface& pic = *as.s_talo[h.look];
    if (h.turned && e.editsel == i && e.editkind == 0) {
      // A square with the longer side, so a 60 by 40 picture gets 60 by 60 and can lie either way
      // round.
      const int m = std::max(pic.width(), pic.height());
      as.s_temp = createSurface(m, m);
      // Filled with the key colour first, so whatever the turned picture leaves uncovered stays
      // transparent in both draws below.
      Erase(kTransparent, *as.s_temp);
      as.s_temp->setColorKey(kTransparent);
      surffaa(g, pic, *as.s_temp, h.turn);
      // s_walls is addressed in map coordinates, so rc is not subtracted as it is for the back
      // buffer. A ghost house leaves no stamp.
      if (!h.ghost && as.s_walls) draw(*as.s_walls, h.x, h.y, true, *as.s_temp);
      draw(back(g), h.x - rc.left, h.y - rc.top, true, *as.s_temp);
      as.s_temp.reset();
    } else {
      draw(back(g), h.x - rc.left, h.y - rc.top, true, pic);
    }
  }
}

void gridnumbers(Game& g) {
  const AppState& a = g.app;
  const Rect& rc = a.rc;
  // Starts at the column cut by the left edge: rc.left 50 gives c = 2, drawn at x -10 with the
  // number 3. The 32 columns and 24 rows of 20 pixels span 640 x 480.
  for (int c = rc.left / 20; c <= rc.left / 20 + 31; ++c)
    text(g, 20 * c - rc.left, a.viewh, std::to_string(c + 1), 1);
  for (int r = rc.top / 20; r <= rc.top / 20 + 23; ++r)
    text(g, 2 * a.vieww, 20 * r - rc.top, std::to_string(r + 1), 1);
}

void gates(Game& g) {
  const AppState& a = g.app;
  const Rect& rc = a.rc;
  const LevelState& lv = g.lvl;
  // Gates count from 1 to ngate, houses from 0 to nhouse - 1; editsel follows the same numbering.
  for (int32_t n = 1; n <= lv.ngate; ++n) {
    const Gate& gt = lv.gates[at(n)];
    // selectobject tests the pointer against the marker at this same offset of 5, so the two must
    // change together.
    keyed(g, g.a.s_talo[-1], gt.x2 - 5 - rc.left, gt.y2 - 5 - rc.top);
    keyed(g, g.a.s_talo[-1], gt.x1 - 5 - rc.left, gt.y1 - 5 - rc.top);
    const int sx = gt.x1 - rc.left, sy = gt.y1 - rc.top;
    // Only the first end point decides whether the line is drawn; the second may lie outside the
    // view.
    if (sx > 0 && sx < 2 * a.vieww && sy > 0 && sy < a.viewh) {
      Canvas& c = back(g).canvas();
      c.moveTo(sx, sy);
      c.lineTo(gt.x2 - rc.left, gt.y2 - rc.top);
      back(g).releaseCanvas();
    }
    text(g, gt.x1 - 5 - rc.left, gt.y1 - 5 - rc.top, std::to_string(n), 0);
  }
}

// editkind tells how to read editsel: 0 means a house index, other values a gate number. Both ends
// of a gate are marked, whichever was grabbed. A selection out of range draws nothing.
void selection(Game& g) {
  const EditorState& e = g.ed;
  const LevelState& lv = g.lvl;
  const Rect& rc = g.app.rc;
  if (e.editkind == 0) {
    if (!househit(g)) return;
    const House& h = lv.houses[at(e.editsel)];
    if (h.look < -1 || h.look > 38 || !g.a.s_talo[h.look]) return;
    const Surface& pic = *g.a.s_talo[h.look];
    glow(g, g.a.s_valittu, h.x + pic.width() / 2 - rc.left, h.y + pic.height() / 2 - rc.top);
    // The flag boxes above the house's corner.
    const int x = h.x - rc.left, y = h.y - rc.top - 14;
    // The centres 12, 36 and 60 match the 24-pixel strips that flagbox tests for clicks, and y is
    // the middle of its band from 24 to 4 pixels above the house. Even pictures show a flag that
    // is on.
    glow(g, g.a.s_nappu[h.shadow ? 0 : 1], x + 12, y);
    glow(g, g.a.s_nappu[h.turned ? 2 : 3], x + 36, y);
    glow(g, g.a.s_nappu[h.ghost ? 4 : 5], x + 60, y);
  } else if (e.editsel >= 1 && e.editsel <= lv.ngate) {
    const Gate& gt = lv.gates[at(e.editsel)];
    glow(g, g.a.s_valittu, gt.x2 - rc.left, gt.y2 - rc.top);
    glow(g, g.a.s_valittu, gt.x1 - rc.left, gt.y1 - rc.top);
  }
}

}  // namespace

std::vector<NoticeLine> noticelines(const Game& g, const std::string& notice) {
  const AppState& a = g.app;
  // Size 0: the big font's 10-pixel glyphs at 640 x 480, the small font's 6
  // at 320 x 240, the first one advance in from x 10.
  const int advance = a.lowres ? 6 : 10, x = 10;
  const int most = (2 * a.vieww - x - advance) / advance;
  std::vector<std::string> rows = fitlines(fonttext(shown(notice)), most);
  constexpr size_t kMostRows = 3;
  if (rows.size() > kMostRows) {
    rows.resize(kMostRows);
    std::string& last = rows.back();
    while (utf8Length(last) + 3 > most && !last.empty()) utf8PopBack(last);
    last += "...";
  }
  // The last row where a one-row notice stands, the others above it.
  std::vector<NoticeLine> out;
  const int n = static_cast<int>(rows.size());
  for (int i = 0; i < n; ++i)
    out.push_back({x, a.viewh - 3 * a.linestep - (n - 1 - i) * a.linestep, rows[i]});
  return out;
}

std::vector<NoticeLine> editorhelp(const Game& g) {
  static const char* const kLines[] = {
      N_("vasen nappi - aseta talo tai portti"),
      N_("oikea nappi - valitse ja raahaa talo tai portin pää"),
      N_("nuolet - käännä taloa   del - poista talo   f2 - piirrä maa"),
      N_("f3 - lataa   f4 - tallenna   f5 - uusi kenttä   esc ja f10 - pois"),
  };
  const AppState& a = g.app;
  const int x = 10, pitch = a.lowres ? a.linestep : a.charstep;
  const int most = (2 * a.vieww - x - 6) / 6;
  std::vector<NoticeLine> out;
  for (const char* line : kLines)
    for (const std::string& r : fitlines(tr(line), most))
      out.push_back({x, 2 + static_cast<int>(out.size()) * pitch, r});
  // In the half of the screen the tool window is not in: at the top, or
  // with the tool window up there, at the bottom above the notices.
  const int winh = g.a.s_window ? g.a.s_window->height() : 0;
  if (g.ed.winy + winh / 2 < a.viewh / 2) {
    const int shift = a.viewh - 4 * a.linestep - 2 - out.back().y;
    for (NoticeLine& l : out) l.y += shift;
  }
  return out;
}

namespace {

// F1 held shows the working view's help; otherwise the hint that it is there.
void helpline(Game& g) {
  const AppState& a = g.app;
  if (keydown(g, vk::F1)) {
    for (const NoticeLine& l : editorhelp(g)) text(g, l.x, l.y, l.text, smallsize(g));
  } else {
    // Left of the right ruler's numbers (three digits at most).
    const std::string hint = _("f1-apua");
    text(g, 2 * a.vieww - utf8Length(hint) * 6 - 6 - 3 * 6 - 2, 2, hint, smallsize(g));
  }
}

// The order matters: editorview can move rc, so houses, gates and selection come after it to share
// one scroll position. Later items cover earlier ones, which keeps the tool window above the
// level.
void workingview(Game& g) {
  drawngate(g);
  editorview(g);
  houses(g);
  if (g.cfg.grid) gridnumbers(g);
  gates(g);
  selection(g);
  keyed(g, g.a.s_window, g.ed.winx, g.ed.winy);
  helpline(g);
  EditorState& e = g.ed;
  if (e.noticetime > 0) {
    for (const NoticeLine& l : noticelines(g, e.notice)) text(g, l.x, l.y, l.text, 0);
    // noticetime is in seconds and loses one frame's share per draw: 3 seconds last about 150
    // frames at 50 fps. It stands still on other pages.
    e.noticetime -= 1.0 / g.app.fps;
  }
}

void picker(Game& g) {
  const HouseLayout& p = g.picker;
  // editorpress finds the clicked house with the same positions and rounded scroll, so a change
  // here must be made there too.
  for (int i = 0; i <= 38; ++i) keyed(g, g.a.s_talo[i], p.talox[at(i)], p.taloy[at(i)] - rnd(g.ed.taloscroll));
}

}  // namespace

void draweditor(Game& g) {
  const AppState& a = g.app;
  if (a.menupage == MenuPage::talot) taloscrollstep(g);
  if (a.menupage == MenuPage::tallenna) filepage(g);
  if (a.menupage == MenuPage::kysymys) propertypage(g);
  if (a.menupage == MenuPage::esc) text(g, a.vieww - 5 * a.charstep, a.viewh / 2, _("f10 - pois"), 0);
  if (a.menupage == MenuPage::pää) workingview(g);
  if (a.menupage == MenuPage::talot) picker(g);
  // The pointer with its top-left corner at the mouse position.
  if (const SurfacePtr& h = g.a.s_hiiri) glow(g, h, g.ed.mousex + h->width() / 2, g.ed.mousey + h->height() / 2);
}
