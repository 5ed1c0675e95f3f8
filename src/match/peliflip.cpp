#include "match/peliflip.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "draw/font.h"
#include "draw/rotate.h"
#include "match/collision.h"
#include "match/deaths.h"
#include "match/driving.h"
#include "match/engine.h"
#include "match/grafiikka.h"
#include "match/items.h"
#include "match/matchend.h"
#include "match/particles.h"
#include "match/personstep.h"
#include "match/pits.h"
#include "match/race.h"
#include "match/smoke.h"
#include "match/status.h"
#include "match/view.h"
#include "match/weapons/crowdgrid.h"
#include "match/weapons/projectiles.h"
#include "match/wind.h"
#include "state/game.h"

void camerastep(Game& g) {
  AppState& app = g.app;
  const double fps = app.fps;
  for (int p = 0; p < 2; ++p) {
    Bike& b = g.bikes[p];
    b.shake -= b.shake * 2 / fps;
    b.shakex = rnd(b.shake * 0.5 - Random(g, rnd(b.shake)));
    b.shakey = rnd(b.shake * 0.5 - Random(g, rnd(b.shake)));
    // The lead eases toward the speed; below ten frames a second one step
    // would overshoot it (and at 4 swing ever wider), so it stops there.
    const double diff = std::fabs(b.speed - b.leadspeed);
    const double step = std::min(diff * 10 / fps, diff);
    if (b.speed > b.leadspeed)
      b.leadspeed += step;
    else if (b.speed < b.leadspeed)
      b.leadspeed -= step;
    int32_t lead = std::max(rnd(b.leadspeed * 0.5), 0);
    if (app.vieww == 160) lead /= 2;
    const Rd ahead = rotleft(b.angle, lead);
    Rect& r = app.viewrect[p];
    r.left = rnd(b.x - (app.vieww / 2) + ahead.x + kBikeHalf);
    r.left = std::max(std::min(r.left, g.lvl.mapw - app.vieww), 0);
    r.right = r.left + app.vieww;
    r.top = rnd(b.y - (app.viewh / 2) + ahead.y + kBikeHalf);
    r.top = std::max(std::min(r.top, g.lvl.maph - app.viewh), 0);
    r.bottom = r.top + app.viewh;
    // The ground goes into this view only, so a shaking view never covers
    // the other one.
    if (g.a.s_ground)
      blitclipped(*g.display.back, app.viewclip[p], (1 - p) * app.vieww + b.shakex,
                  b.shakey, false, r, *g.a.s_ground);
  }
}

void reloadclock(Game& g) {
  const double fps = g.app.fps;
  for (int p = 0; p < 2; ++p) {
    for (int w = WeaponTable::shopfirst; w <= WeaponTable::last; ++w) {
      Weapon& wp = g.weapons[w];
      if (wp.reloading[p] > 0) {
        wp.reloading[p] -= 10 / fps;
        wp.ammo[p] = wp.magazine;
      }
    }
  }
}

void projectilestep(Game& g) {
  Tables& t = g.t;
  crowdgridbegin(g);
  if (g.projectilecloseup) {
    t.projidx = laskeammukset(g);  // read by nothing; kept in the replays' state and hash
  } else {
    // Only the projectiles live now; a removal moves the next one into the
    // same slot, and shrapnel appended on the way waits for the next frame.
    const int32_t live = t.nproj;
    int32_t slot = 1;
    for (int32_t done = 0; done < live && slot <= t.nproj; ++done) {
      if (!laskeammus(g, slot)) ++slot;
    }
    t.projidx = slot;
  }
  crowdgridend(g);
}

namespace {

void countdown(Game& g) {
  // Unsigned 32-bit arithmetic keeps the difference right when the tick counter wraps.
  const uint32_t elapsed = tickcount(g) - g.war.starttick;
  if (elapsed < 1000)
    kirjota(g, 0, g.app.viewh, std::to_string(1000 - elapsed), *g.display.back, 1);
}

void readiness(Game& g, Bike& b) {
  // Firing needs more than 100, so exactly 100 still charges: at firerate 100 and 50 frames a
  // second, a weapon is ready after 51 frames.
  if (b.reload > 100) return;
  const int32_t w = std::clamp(b.weapon, 0, 12);
  b.reload += g.weapons[w].firerate / g.app.fps;
}

}  // namespace

void peliflip(Game& g) {
  AppState& app = g.app;
  enginesound(g);
  countdown(g);
  if (app.matchtype == MatchType::kilpa) racerules(g);
  if (app.matchtype == MatchType::teurastus) timelimit(g);
  reloadclock(g);
  pitdetection(g);
  bothdestroyed(g);
  for (int p = 0; p < 2; ++p) {
    app.player = p;  // read by nothing; kept in the replays' state and hash
    Bike& b = g.bikes[p];
    pitservice(g, p);
    readiness(g, b);
    deathcheck(g, p);
    turnmopo(g, p);
    tsekkaa(g, p);
    b.oldx = b.prevx;
    b.oldy = b.prevy;
    b.prevx = b.x;
    b.prevy = b.y;
    turnmopo(g, p);
    ajamopo(g, p);
    b.prevspeed = b.speed;
    b.prevangle = b.angle;
    b.nametimer -= 150 / app.fps;
  }
  particlestep(g);
  personstep(g);
  grafiikka(g);
  projectilestep(g);
  windstep(g);
  itemstep(g);
  smokestep(g);
  statusdisplay(g);
}
