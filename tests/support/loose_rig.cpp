#include "support/loose_rig.h"

#include "draw/pixels.h"
#include "match/race.h"

namespace rig {

namespace {

SurfacePtr square(int w, int h, uint16_t colour, uint16_t key = kTransparent) {
  SurfacePtr s = createSurface(w, h);
  fillColor(*s, colour);
  s->setColorKey(key);
  return s;
}

}  // namespace

void dress(MatchRig& r) {
  Assets& a = r.g.a;
  for (RotSet& set : a.s_person)
    for (SurfacePtr& f : set) f = square(15, 15, kPerson);
  for (size_t k = 0; k < 3; ++k) {
    a.s_esine[k] = square(100, 10, kItem);
    a.s_esinemask[k] = square(10, 10, kItem);
    a.s_ttk[k] = square(15, 15, 0x2104);
    a.s_puf[k] = square(20, 20, 0x0841);
    a.s_blank[k] = square(30, 30, 0);
    a.s_const[k] = square(30, 30, 0x8000);
  }
  for (size_t k = 0; k < 6; ++k) {
    a.s_veri[k] = square(6, 6, k < 3 ? kBlood : kSpark);
    a.s_savu[k] = square(30, 30, kSmoke, 0);
  }
  a.s_suulie = square(20, 20, kFlash, 0);
  for (RotSet& set : a.s_ttset)
    for (SurfacePtr& f : set) f = square(5, 5, 0xFFFF);
  for (SurfacePtr& t : a.s_ttt) t = square(60, 40, 0x39E7);
  // Each row has its own colour, y + 1, so a window cut from the strip shows where it was taken:
  // one starting at row 50 begins with colour 51.
  a.s_kesto = createSurface(3, 220);
  for (int y = 0; y < 220; ++y)
    for (int x = 0; x < 3; ++x) a.s_kesto->setPixel(x, y, static_cast<uint16_t>(y + 1));
  // Here the column sets the colour: a window from column 50 begins with 1050.
  a.s_kesto2 = createSurface(210, 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 210; ++x) a.s_kesto2->setPixel(x, y, static_cast<uint16_t>(1000 + x));
  a.s_big = createSurface(112, 112);
}

void race(MatchRig& r, int32_t laps, const std::vector<int32_t>& gatex) {
  Game& g = r.g;
  g.app.matchtype = MatchType::kilpa;
  g.cfg.kierroksia = laps;
  g.war.winner = -1;
  LevelState& lv = g.lvl;
  lv.ngate = static_cast<int32_t>(gatex.size());
  for (size_t i = 0; i < gatex.size(); ++i) {
    Gate& gt = lv.gates[i + 1];
    gt.x1 = gt.x2 = gatex[i];
    gt.y1 = 500;
    gt.y2 = 900;
  }
  for (int p = 0; p < 2; ++p) {
    Bike& b = g.bikes[p];
    b.laps = 0;
    b.checkpoint = 1;
    g.dead[p] = false;
    g.wreckpending[p] = true;
    checkpointmask(g, p);
    aside(r, p);
  }
}

void ongate(MatchRig& r, int p, int gate) {
  const Gate& gt = r.g.lvl.gates[gate];
  // 28 is half the 56-pixel bike sprite: for a gate at x = 700 rider 0 gets the corner (672, 572),
  // which puts his centre on (700, 600).
  r.place(p, gt.x1 - 28, (p == 0 ? 600 : 800) - 28, 0);
}

void aside(MatchRig& r, int p) { r.place(p, 100 + 200 * p, 1500, 0); }

}  // namespace rig
