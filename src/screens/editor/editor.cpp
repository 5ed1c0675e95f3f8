/*
 * Carries out the level editor's edits on the state in Game: houses and gates are placed,
 * reordered, turned and removed, the view is scrolled, and levels are saved and loaded. Houses
 * fill entries 0 to nhouse - 1 with a working entry at nhouse, while gates fill 1 to ngate. Both
 * share the selection editsel, and editkind tells which table it points into. editorview turns the
 * scroll position into app.rc, which mapx and mapy then add to the mouse position. Refused edits
 * and failed file work are reported through editornotice.
 */
#include "screens/editor/editor.h"

#include <algorithm>
#include <cstdio>

#include "files/paths.h"
#include "files/picload.h"
#include "lang/tr.h"
#include "match/race.h"
#include "state/game.h"
#include "world/level.h"
#include "world/shadows.h"

namespace {

constexpr double kNoticeSeconds = 4.0;
// The highest ground number the editor steps to, whatever the folder holds.
constexpr int32_t kLastGround = 99;

size_t at(int32_t i) { return static_cast<size_t>(i); }

}  // namespace

// The integer division cuts toward zero: with the grid on, 59 becomes 40 and -15 becomes 0.
int32_t snapgrid(const Game& g, int32_t v) { return g.cfg.grid ? (v / 20) * 20 : v; }

int32_t mapx(const Game& g) { return g.ed.mousex + g.app.rc.left; }
int32_t mapy(const Game& g) { return g.ed.mousey + g.app.rc.top; }

// The working entry, editsel == nhouse, does not count as a house.
bool househit(const Game& g) { return g.ed.editsel >= 0 && g.ed.editsel < g.lvl.nhouse; }

void bringtofront(Game& g) {
  LevelState& lv = g.lvl;
  EditorState& e = g.ed;
  if (!househit(g)) return;
  // The working entry serves as the spare slot. With four houses and editsel 1, house 1 is copied
  // to entry 4, then entries 2 to 4 move down one, which leaves the copy at 3.
  lv.houses[at(lv.nhouse)] = lv.houses[at(e.editsel)];
  for (int32_t i = e.editsel + 1; i <= lv.nhouse; ++i) lv.houses[at(i - 1)] = lv.houses[at(i)];
  e.editsel = lv.nhouse - 1;
}

void sendtoback(Game& g) {
  LevelState& lv = g.lvl;
  EditorState& e = g.ed;
  if (e.editsel == 0 || !househit(g)) return;
  const House sel = lv.houses[at(e.editsel)];
  for (int32_t i = e.editsel; i > 0; --i) lv.houses[at(i)] = lv.houses[at(i - 1)];
  lv.houses[0] = sel;
  e.editsel = 0;
}

bool placehouse(Game& g, int32_t x, int32_t y) {
  LevelState& lv = g.lvl;
  EditorState& e = g.ed;
  // The entry past the last house is the working entry; it must stay in
  // the table.
  if (lv.nhouse >= kMaxHouse) {
    editornotice(g, N_("talojen taulukko on täynnä"));
    return false;
  }
  // The turn is not set here: the house keeps whatever the working entry holds, which is how
  // turnselected prepares it beforehand.
  House& h = lv.houses[at(lv.nhouse)];
  h.shadow = e.newshadow;
  h.turned = e.newturned;
  h.ghost = e.newghost;
  h.look = e.newlook;
  h.x = snapgrid(g, x);
  h.y = snapgrid(g, y);
  e.editsel = lv.nhouse;
  e.editkind = 0;
  ++lv.nhouse;
  return true;
}

bool addgate(Game& g, int32_t x, int32_t y) {
  LevelState& lv = g.lvl;
  EditorState& e = g.ed;
  if (lv.ngate >= kMaxGate) {
    editornotice(g, N_("porttien taulukko on täynnä"));
    return false;
  }
  // Counting up first makes the gates start at entry 1, so the id equals the index at this point.
  ++lv.ngate;
  Gate& gt = lv.gates[at(lv.ngate)];
  gt.x1 = e.gatex;
  gt.y1 = e.gatey;
  gt.x2 = x;
  gt.y2 = y;
  gt.id = lv.ngate;
  e.editsel = lv.ngate;
  e.editkind = 1;
  return true;
}

void removeselected(Game& g) {
  LevelState& lv = g.lvl;
  EditorState& e = g.ed;
  if (lv.nhouse <= 0) return;
  if (e.editkind == 1 || e.editkind == 2) {
    if (lv.ngate <= 0 || e.editsel < 1 || e.editsel > lv.ngate) return;
    for (int32_t i = e.editsel + 1; i <= lv.ngate; ++i) lv.gates[at(i - 1)] = lv.gates[at(i)];
    --lv.ngate;
    e.editsel = lv.ngate;
  } else if (e.editkind == 0) {
    if (!househit(g)) return;
    // The shift includes the working entry, so its turn survives the removal. Removing the last
    // house leaves editsel at -1, which househit rejects.
    for (int32_t i = e.editsel + 1; i <= lv.nhouse; ++i) lv.houses[at(i - 1)] = lv.houses[at(i)];
    --lv.nhouse;
    e.editsel = lv.nhouse - 1;
  }
}

void turnselected(Game& g, int32_t delta) {
  const int32_t i = g.ed.editsel;
  // Any entry up to the working one: turning the working entry sets the
  // turn the next placed house gets.
  if (i < 0 || i > g.lvl.nhouse) return;
  int32_t& t = g.lvl.houses[at(i)].turn;
  t += delta;
  // Passing either end lands on the opposite end and drops the excess: 355 plus 10 gives 0, not 5.
  if (t < 0) t = 360;
  if (t > 360) t = 0;
}

// Returns true only for the lines that change the map's size.
bool kysymysstep(Game& g, int line, int dir) {
  LevelState& lv = g.lvl;
  switch (line) {
    case 0:
      if (dir < 0) {
        lv.mapw -= 100;
        // Widths below 700 fall to the 640 minimum: 800 steps to 700, and 700 to 640.
        if (lv.mapw < 700) lv.mapw = 640;
      } else {
        lv.mapw = std::min(lv.mapw + 100, kMaxMapSide);
      }
      return true;
    case 1:
      lv.maph = dir < 0 ? std::max(lv.maph - 100, 480) : std::min(lv.maph + 100, kMaxMapSide);
      return true;
    case 2:
      lv.lastperson = dir < 0 ? std::max(lv.lastperson - 10, 0) : std::min(lv.lastperson + 10, kMaxPerson);
      return false;
    case 3:
      // Up to the six grounds every game folder has, and past them through
      // each further one the folder holds (the shipped levels' own).
      if (dir < 0)
        lv.katu = std::max(lv.katu - 1, 0);
      else if (lv.katu < 5 || findGameFile(numbered("kuvat\\katu", lv.katu + 1)))
        lv.katu = std::min(lv.katu + 1, kLastGround);
      return false;
    default:
      return false;
  }
}

namespace {

// One axis of the view window: stepped back inside the map as the game
// does, then held there exactly (a step of 0 above 200 frames per second, a
// step that overshoots a map only a little larger than the screen, or a map
// smaller than the screen would otherwise never settle).
int32_t keepinside(int32_t pos, int32_t size, int32_t mapsize, int32_t step) {
  if (step > 0) {
    // Whole steps, rounded up: with pos -7 and step 3, three steps give 2, not 0.
    if (pos < 0) pos += step * ((-pos + step - 1) / step);
    if (pos + size > mapsize) {
      const int32_t over = pos + size - mapsize;
      pos -= step * ((over + step - 1) / step);
    }
  }
  // The inner max keeps the upper bound from going below the lower one, which std::clamp does not
  // allow; a map smaller than the view sits at 0.
  return std::clamp(pos, 0, std::max(0, mapsize - size));
}

}  // namespace

void editorview(Game& g) {
  AppState& a = g.app;
  EditorState& e = g.ed;
  // Dividing by the frame rate keeps the scroll speed about the same at any rate: a vieww of 320
  // at 60 frames gives 21 pixels a frame.
  const int32_t d = (4 * a.vieww) / a.fps;
  if (e.mousex > 2 * a.vieww - 2) e.scrollx += d;
  if (e.mousex < 2) e.scrollx -= d;
  if (e.mousey > a.viewh - 2) e.scrolly += d;
  if (e.mousey < 2) e.scrolly -= d;
  const int32_t step = 200 / a.fps;
  e.scrollx = keepinside(e.scrollx, 2 * a.vieww, g.lvl.mapw, step);
  e.scrolly = keepinside(e.scrolly, a.viewh, g.lvl.maph, step);
  a.rc = Rect{e.scrollx, e.scrolly, e.scrollx + 2 * a.vieww, e.scrolly + a.viewh};
}

void taloscrollstep(Game& g) {
  const AppState& a = g.app;
  EditorState& e = g.ed;
  if (e.mousey > a.viewh - 2) e.taloscroll += (4 * a.vieww) / a.fps;
  if (e.mousey < 2) e.taloscroll -= (4 * a.vieww) / a.fps;
  e.taloscroll = std::clamp(e.taloscroll, 0.0, 100.0 * g.picker.talorows);
}

void editornotice(Game& g, const std::string& text) {
  // A new notice replaces the one before and restarts its time.
  g.ed.notice = text;
  g.ed.noticetime = kNoticeSeconds;
  std::fprintf(stderr, "zarvo: %s\n", shown(text).c_str());
}

std::string racewarning(const Game& g) {
  if (raceready(g.lvl)) return {};
  return fill(N_("varoitus - kilpaan tarvitaan ainakin {1} porttia"), {std::to_string(kMinRaceGates)});
}

void editorsave(Game& g) {
  const std::string& name = g.app.levelfile;
  if (!savemap(g, name)) {
    editornotice(g, g.lvl.lastError.empty() ? fill(N_("kenttää {1} ei voitu tallentaa"), {name}) : g.lvl.lastError);
    return;
  }
  // A level with too few gates is still saved; the warning comes only after the save has
  // succeeded.
  const std::string warn = racewarning(g);
  if (!warn.empty()) editornotice(g, fill(N_("{1} tallennettu - {2}"), {name, warn}));
}

bool levelexists(Game& g, const std::string& name) {
  luekent(g);
  // lastlevel is itself a valid index, hence the inclusive bound.
  for (int32_t k = 0; k <= g.lvl.lastlevel; ++k)
    if (g.lvl.levelnames[k] == name) return true;
  return false;
}

void editorload(Game& g) {
  const std::string& name = g.app.levelfile;
  if (!luemap(g, name)) {
    editornotice(g, g.lvl.lastError.empty() ? fill(N_("kenttää {1} ei voitu avata"), {name}) : g.lvl.lastError);
    return;
  }
  try {
    // Runs only once luemap has succeeded. An exception here becomes a notice, so the editor
    // carries on with the map already read.
    varjotetc(g);
  } catch (const std::exception& ex) {
    editornotice(g, ex.what());
  }
}
