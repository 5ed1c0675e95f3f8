#include "screens/war/buildmap.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <numbers>
#include <optional>

#include "audio/audio.h"
#include "controls/computer.h"
#include "controls/replay.h"
#include "draw/font.h"
#include "draw/pixels.h"
#include "draw/present.h"
#include "draw/rotate.h"
#include "files/level_file.h"
#include "files/picload.h"
#include "gfx/utf8.h"
#include "lang/tr.h"
#include "match/collision.h"
#include "match/race.h"
#include "match/weapons/effects.h"
#include "screens/war/war.h"
#include "state/game.h"
#include "world/level.h"
#include "world/shadows.h"

namespace {

// Tries at a free spot per pedestrian; a map so full of walls that none is
// found gets no more pedestrians.
constexpr int kPlaceTries = 1000;
constexpr ColorRef kTrackColour = 153;  // dark red

std::string shownfile(const std::string& name) { return "kentät/" + name + ".sce"; }

SurfacePtr keyedsurface(int w, int h) {
  SurfacePtr s = createSurface(w, h);
  Erase(kTransparent, *s);
  SetKey(*s, 0, 0);
  return s;
}

// The tile repeated over the whole surface from its top-left corner.
void tile(Surface& dst, const Surface& t) {
  for (int y = 0; y < dst.height(); y += t.height())
    for (int x = 0; x < dst.width(); x += t.width()) draw(dst, x, y, false, t);
}

// The start line of a race (gate 1): its differences, direction and length.
struct StartLine {
  int32_t dx = 1, dy = 1;  // x1 - x2 and y1 - y2, each 1 where it is 0
  int32_t a = 0;           // direction, degrees
  int32_t len = 0;         // length, from the differences as they are
};

StartLine startline(const Gate& gt) {
  StartLine s;
  const double dx = static_cast<double>(gt.x1) - gt.x2, dy = static_cast<double>(gt.y1) - gt.y2;
  s.len = rnd(std::sqrt(dx * dx + dy * dy));
  s.dx = dx != 0 ? static_cast<int32_t>(dx) : 1;
  s.dy = dy != 0 ? static_cast<int32_t>(dy) : 1;
  s.a = rnd(std::atan(static_cast<double>(s.dy) / s.dx) * 180.0 / std::numbers::pi);
  if (s.dx >= 0) s.a += 180;
  return s;
}

// Everything of a map that can fail to be made, made before anything of
// the old map is let go.
struct MapParts {
  GroundParts ground;
  SurfacePtr grid2;               // race: the start-line and checkpoint pattern
  SurfacePtr strip, square, turned;  // race: the start line's scratch surfaces
  std::array<SurfacePtr, 2> marks;   // race: both players' checkpoint surfaces
  SurfacePtr jengit;              // other types: the gang emblems
  StartLine line;
};

// Why a race cannot be run on the level in memory; empty when it can.
std::string raceproblem(const LevelState& lv) {
  if (lv.ngate < 1) return N_("kilpaan tarvitaan lähtöviiva, kentässä ei ole portteja");
  // Gates far outside the map would draw lines and lines without end.
  for (int i = 1; i <= lv.ngate; ++i) {
    const Gate& gt = lv.gates[i];
    for (const auto& [x, y] : {std::pair{gt.x1, gt.y1}, std::pair{gt.x2, gt.y2}})
      if (x < -lv.mapw || x > 2 * lv.mapw || y < -lv.maph || y > 2 * lv.maph)
        return fill(N_("portti {1} on kaukana kentän ulkopuolella"), {std::to_string(i)});
  }
  return {};
}

// True when level `name` has too few gates for a race and nothing else
// wrong with them: `why` says so, on stderr and under the loading note.
// A level that cannot be read or has a gate far off the map is left to the
// load, which tells what is wrong with it.
bool skipforrace(Game& g, const std::string& name, std::string& why) {
  auto peek = std::make_unique<LevelState>();
  bool read = false;
  if (const auto sent = g.lvl.sent.find(name); sent != g.lvl.sent.end()) {
    int line = 0;
    std::string bad;
    read = readLevelText(sent->second, MatchType::kilpa, *peek, line, bad);
  } else {
    read = peeklevel(name, *peek);
  }
  if (!read || raceready(*peek)) return false;
  if (peek->ngate >= 1 && !raceproblem(*peek).empty()) return false;
  why = fill(N_("{1} ohitetaan - kentässä on liian vähän portteja kilpaan"), {shownfile(name)});
  std::fprintf(stderr, "zarvo: %s\n", shown(why).c_str());
  if (g.display.back) kirjota(g, 0, g.app.viewh - 4 * g.app.linestep, shown(why), *g.display.back, 0);
  return true;
}

MapParts mapparts(Game& g, bool race) {
  MapParts m;
  m.ground = groundparts(g);
  if (race) {
    m.grid2 = loadplain(g, "kuvat\\grid2.bmp");
    m.line = startline(g.lvl.gates[1]);
    const int len = m.line.len;
    if (len >= 1) {
      m.strip = createSurface(12, 2 * len);
      m.square = createSurface(2 * len, 2 * len);
      m.turned = createSurface(len, len);
    }
    for (SurfacePtr& s : m.marks)
      s = createSurface(std::abs(m.line.dx) + 6, std::abs(m.line.dy) + 6);
  } else {
    m.jengit = loadplain(g, "kuvat\\jengit.bmp");
  }
  return m;
}

void houses(Game& g) {
  Assets& a = g.a;
  const LevelState& lv = g.lvl;
  const bool race = g.app.matchtype == MatchType::kilpa;
  for (int i = 0; i < lv.nhouse; ++i) {
    const House& h = lv.houses[i];
    Surface& pic = *a.s_talo[h.look];
    if (h.turned) {
      const int s = std::max(pic.width(), pic.height());
      if (offmap(lv, h.x, h.y, s, s)) continue;
      a.s_temp = keyedsurface(s, s);
      surffaa(g, pic, *a.s_temp, h.turn);
      if (!h.ghost) draw(*a.s_walls, h.x, h.y, true, *a.s_temp);
      draw(*a.s_ground, h.x, h.y, true, *a.s_temp);
      a.s_temp.reset();
    } else {
      if (offmap(lv, h.x, h.y, pic.width(), pic.height())) continue;
      if (!h.ghost) draw(*a.s_walls, h.x, h.y, true, pic);
      // The pit markers of the other match types stay off the ground.
      const bool marker = race ? (h.look == 1 || h.look == 2) : h.look == 0;
      if (!marker) draw(*a.s_ground, h.x, h.y, true, pic);
    }
  }
}

void cone(Game& g, int32_t x, int32_t y) {
  Esine e;
  e.x = x;
  e.y = y;
  e.kind = 1;
  e.look = 1;
  e.heading = Random(g, 360);
  e.speed = 0;
  lisaaesine(g, e);
}

void racetrack(Game& g, MapParts& m) {
  Assets& a = g.a;
  const LevelState& lv = g.lvl;
  const auto gate = [&](int i) -> const Gate& { return lv.gates[i]; };
  // 1. The two dashed edges of the track, closed from the last gate to the first.
  Canvas& c = a.s_ground->canvas();
  const Pen old = c.pen;
  c.pen = Pen{kTrackColour, PenStyle::Dash, 1, PenMode::Merge};
  const auto line = [&](int x0, int y0, int x1, int y1) {
    c.moveTo(x0, y0);
    c.lineTo(x1, y1);
  };
  line(gate(1).x1, gate(1).y1, gate(lv.ngate).x1, gate(lv.ngate).y1);
  line(gate(1).x2, gate(1).y2, gate(lv.ngate).x2, gate(lv.ngate).y2);
  for (int i = 1; i <= lv.ngate - 1; ++i) {
    line(gate(i).x1, gate(i).y1, gate(i + 1).x1, gate(i + 1).y1);
    line(gate(i).x2, gate(i).y2, gate(i + 1).x2, gate(i + 1).y2);
  }
  c.pen = old;
  a.s_ground->releaseCanvas();
  // 2. A cone at each end of every gate.
  for (int i = 1; i <= lv.ngate; ++i) {
    cone(g, gate(i).x2 - 5, gate(i).y2 - 5);
    cone(g, gate(i).x1 - 5, gate(i).y1 - 5);
  }
  // 3. The start line: a strip of the pattern standing upright in the middle
  // of a square, turned across the line and laid centred on it.
  const StartLine& s = m.line;
  const Gate& g1 = gate(1);
  if (s.len >= 1) {
    const int len = s.len;
    a.s_temp2 = std::move(m.strip);
    tile(*a.s_temp2, *m.grid2);
    a.s_temp = std::move(m.square);
    Erase(kTransparent, *a.s_temp);
    SetKey(*a.s_temp, 0, 0);
    draw(*a.s_temp, len - 6, 0, false, *a.s_temp2);
    a.s_temp2 = std::move(m.turned);
    Erase(kTransparent, *a.s_temp2);
    SetKey(*a.s_temp2, 0, 0);
    surffaa(g, *a.s_temp, *a.s_temp2, rnd(90.0 - s.a));
    draw(*a.s_ground, g1.left - rnd((len - std::abs(s.dx)) * 0.5),
         g1.top - rnd((len - std::abs(s.dy)) * 0.5), true, *a.s_temp2);
    a.s_temp.reset();
    a.s_temp2.reset();
  }
  // 4. Each rider's first checkpoint: gate 1.
  for (int p = 0; p < 2; ++p) {
    SurfacePtr& mark = g.bikes[p].marksurf;
    mark = std::move(m.marks[p]);
    Erase(0, *mark);
    SetKey(*mark, 0, 0);
    tile(*mark, *m.grid2);
  }
}

void litter(Game& g) {
  for (int i = 0; i < 51; ++i) {
    Esine e;
    e.x = Random(g, g.lvl.mapw);
    e.y = Random(g, g.lvl.maph);
    e.heading = Random(g, 360);
    lisaaesine(g, e);
  }
}

// Outside races each pit shows its owner's gang emblem, 40 x 40, 15 pixels
// in from its corner.
void emblems(Game& g, MapParts& m) {
  Assets& a = g.a;
  const LevelState& lv = g.lvl;
  a.s_temp = std::move(m.jengit);
  a.s_temp2 = createSurface(100, 100);
  for (int p = 0; p < 2; ++p) {
    const int k = gangof(g, p).kuva;
    Erase(0, *a.s_temp2);
    blitClip(*a.s_temp2, 0, 0, false, Rect{k * 100 + 50, 0, k * 100 + 150, 100}, *a.s_temp);
    const int32_t n = p == 0 ? lv.npit0 : lv.npit1;
    for (int i = 0; i < n; ++i) {
      const int x = p == 0 ? lv.pit0x[i] : lv.pit1x[i];
      const int y = p == 0 ? lv.pit0y[i] : lv.pit1y[i];
      if (offmap(lv, x, y, 55, 55)) continue;
      stretchDraw(*a.s_ground, Rect{x + 15, y + 15, x + 55, y + 55}, *a.s_temp2, false);
    }
  }
  a.s_temp.reset();
  a.s_temp2.reset();
}

}  // namespace

int32_t placepersons(Game& g) {
  Tables& t = g.t;
  const LevelState& lv = g.lvl;
  const Surface& walls = *g.a.s_walls;
  const int32_t last = std::min(lv.lastperson, kMaxHenki);
  for (int32_t i = 0; i <= last; ++i) {
    Henki& h = t.persons[i];
    h = Henki{};
    h.civilian = true;
    h.look = Random(g, 6);
    const Surface& pic = *g.a.s_person[h.look][0];
    bool placed = false;
    for (int k = 0; k < kPlaceTries && !placed; ++k) {
      h.x = Random(g, lv.mapw);
      h.y = Random(g, lv.maph);
      h.heading = Random(g, 360);
      h.side = Side::tavan;
      h.gun = -1;
      placed = !CollisionTest(rnd(h.x), rnd(h.y), pic, 0, 0, walls, true);
    }
    if (!placed) {
      t.nhenki = i - 1;
      std::fprintf(stderr, "zarvo: %s\n", trf("kentälle mahtui vain {1} jalankulkijaa", {std::to_string(i)}).c_str());
      return i;
    }
  }
  t.nhenki = last;
  return last + 1;
}

bool buildmap(Game& g) {
  War& war = g.war;
  // 1. The music of the shop stops; no items yet.
  if (g.cfg.soundon) stopmusic(g);
  g.t.nesine = 0;
  // 2. The level of this battle. A war of races passes over a level with
  // fewer than two gates, where no lap could ever be counted, and says so.
  const LevelState& lv = g.lvl;
  std::string name, skipped;
  for (bool next = true; next;) {
    ++war.battleno;
    const int32_t n = war.battleno;
    if (n < 1 || n > war.warlen || n > kMaxWarLevels) {
      endwar(g, !skipped.empty() ? skipped
                                 : fill(N_("sodan kenttiä ei ole enempää (taistelu {1})"), {std::to_string(n)}));
      return false;
    }
    const int32_t k = war.warlevels[n];
    if (k < 0 || k > lv.lastlevel) {
      endwar(g, fill(N_("sodan kenttää {1} ei ole kenttälistassa"), {std::to_string(k)}));
      return false;
    }
    name = lv.levelnames[k];
    next = g.app.matchtype == MatchType::kilpa && skipforrace(g, name, skipped);
  }
  return buildlevel(g, name);
}

bool buildlevel(Game& g, const std::string& name) {
  War& war = g.war;
  const LevelState& lv = g.lvl;
  // A recording of the match begins with the state it starts from.
  replaybegin(g);
  // The level of before comes back if the new one turns out unplayable.
  const LevelState before = lv;
  const int32_t nhenki = g.t.nhenki;
  const auto giveup = [&](std::string why) {
    g.lvl = before;
    g.t.nhenki = nhenki;
    replayfailed(g);
    endwar(g, why);
    return false;
  };
  if (!luemap(g, name)) return giveup(lv.lastError);
  const bool race = g.app.matchtype == MatchType::kilpa;
  if (race) {
    if (const std::string why = raceproblem(lv); !why.empty()) return giveup(fill(N_("{1} {2}"), {shownfile(name), why}));
  }
  // Pictures and surfaces first: if one cannot be had, the old map stays.
  std::optional<MapParts> parts;
  try {
    parts.emplace(mapparts(g, race));
  } catch (const std::exception& e) {
    return giveup(shownfile(name) + ": " + e.what());
  }
  // 3. The match set-up.
  alusta(g);
  // 4. The loading note.
  if (g.display.back) {
    const std::string loading = _("-ladataan-");
    kirjota(g, g.app.vieww - (utf8Length(loading) / 2 + 2) * g.app.charstep, g.app.viewh - 2 * g.app.linestep, loading,
            *g.display.back, 0);
    flip(g);
  }
  // 5. The ground: texture and shadows; the wall layer emptied.
  varjotetc(g, std::move(parts->ground));
  // 6. The houses, in both layers.
  houses(g);
  // 7. The race track.
  if (race) racetrack(g, *parts);
  // 8, 9. Pedestrians and litter.
  placepersons(g);
  litter(g);
  // 10. The pit emblems.
  if (!race) emblems(g, *parts);
  // The computer riders' map of the walls just laid.
  computermap(g);
  // 11, 12.
  if (g.cfg.musiikit) kappale(g, kRandomTrack);
  war.starttick = tickcount(g);
  replaystarted(g, name);
  return true;
}
