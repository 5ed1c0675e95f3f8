#include "screens/war/war.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <numbers>

#include "draw/rotate.h"
#include "lang/tr.h"
#include "screens/menu/buildmenu.h"
#include "state/game.h"

namespace {

// The gang a player rides for; an index outside the table (a hand-edited
// settings file) reads as the nearest gang there is.
// arctan(dy / dx) in degrees, rounded, plus 180 when dx >= 0: the heading
// from which a line of that slope is faced. Neither difference may be 0.
int32_t facing(double dx, double dy) {
  int32_t a = rnd(std::atan(dy / dx) * 180.0 / std::numbers::pi);
  if (dx >= 0) a += 180;
  return a;
}

void shifthistory(Bike& b) {
  b.oldx = b.prevx;
  b.oldy = b.prevy;
  b.prevx = b.x;
  b.prevy = b.y;
  b.prevspeed = b.speed;
  b.prevangle = b.angle;
}

// Both riders beside the middle of the start line, on one side of it, 60
// degrees apart as seen from it, facing across it.
void racestart(Game& g) {
  const Gate& gt = g.lvl.gates[1];
  double dx = static_cast<double>(gt.x1) - gt.x2;
  double dy = static_cast<double>(gt.y1) - gt.y2;
  if (dx == 0) dx = 1;
  if (dy == 0) dy = 1;
  const int32_t a = facing(dx, dy);
  // The middle of the line.
  const int64_t mx = std::llabs(static_cast<int64_t>(gt.x1) - gt.x2) / 2 + std::min(gt.x1, gt.x2);
  const int64_t my = std::llabs(static_cast<int64_t>(gt.y1) - gt.y2) / 2 + std::min(gt.y1, gt.y2);
  for (int p = 0; p < 2; ++p) {
    Bike& b = g.bikes[p];
    const Rd off = rotleft(a + (p == 0 ? 60 : 120), 30);
    b.x = static_cast<double>(mx + off.x - 30);
    b.y = static_cast<double>(my + off.y - 30);
    b.angle = a - 90;
  }
}

// Each rider in the first of its own pits, facing the other. A player
// without a pit starts at the middle of the map.
void pitstart(Game& g) {
  const LevelState& lv = g.lvl;
  const bool has[2] = {lv.npit0 > 0, lv.npit1 > 0};
  const int32_t px[2] = {lv.pit0x[0], lv.pit1x[0]};
  const int32_t py[2] = {lv.pit0y[0], lv.pit1y[0]};
  for (int p = 0; p < 2; ++p) {
    Bike& b = g.bikes[p];
    if (has[p]) {
      b.x = static_cast<double>(px[p]) + 7;
      b.y = static_cast<double>(py[p]) + 7;
    } else {
      b.x = lv.mapw / 2 - kBikeHalf;
      b.y = lv.maph / 2 - kBikeHalf;
    }
  }
  for (int p = 0; p < 2; ++p) {
    const Bike& me = g.bikes[p];
    const Bike& other = g.bikes[1 - p];
    double dx = rnd(me.x - other.x);
    double dy = rnd(me.y - other.y);
    if (dx == 0) dx = 1;
    if (dy == 0) dy = 1;
    int32_t a = facing(dx, dy);
    if (a < 0) a += 360;
    if (a > 360) a -= 360;
    g.bikes[p].angle = a;
  }
}

}  // namespace

void aloita(Game& g) {
  // The shop is emptied but for one pistol each; nobody has won yet.
  for (int w = WeaponTable::shopfirst; w <= WeaponTable::last; ++w) g.weapons[w].stock = {0, 0};
  g.weapons[item::pistooli].stock = {1, 1};
  for (Bike& b : g.bikes) b.wins = 0;
  for (int p = 0; p < 2; ++p) {
    Bike& b = g.bikes[p];
    b.accel = 100;
    b.angle = 0;
    b.speed = 0;
    b.health = 100;
    // talous runs from -5 to 5: half to one and a half times rahat.
    const int64_t money = static_cast<int64_t>(gangof(g, p).talous) * g.cfg.rahat / 10 + g.cfg.rahat;
    b.money = static_cast<int32_t>(std::clamp<int64_t>(money, std::numeric_limits<int32_t>::min(),
                                                       std::numeric_limits<int32_t>::max()));
  }
}

void alusta(Game& g) {
  Tables& t = g.t;
  // 1. Empty tables.
  t.esineet.fill(Esine{});
  t.nesine = 0;
  t.nproj = 0;
  t.npuff = 0;
  t.nparticle = 0;
  // 2.
  g.war.winner = -1;
  for (Bike& b : g.bikes) b.speed = 0;
  // 3. Both bikes readied.
  const bool race = g.app.matchtype == MatchType::kilpa;
  for (int p = 0; p < 2; ++p) {
    Bike& b = g.bikes[p];
    const Gang& gang = gangof(g, p);
    if (race) {
      Gate& gt = g.lvl.gates[1];
      gt.left = std::min(gt.x1, gt.x2);
      gt.top = std::min(gt.y1, gt.y2);
    }
    b.laps = 0;
    b.checkpoint = 1;
    b.shake = 0;
    b.shakex = 0;
    b.shakey = 0;
    b.victims = 0;
    g.wreckpending[p] = true;
    g.dead[p] = false;
    b.maxhealth = gang.kestoa * 10 + 100;
    b.health = b.maxhealth;
    b.weapon = item::pistooli;
    g.weapons[item::valmis].stock[p] = 0;
    for (int w = WeaponTable::shopfirst; w <= WeaponTable::last; ++w) {
      Weapon& wp = g.weapons[w];
      if (w == item::moottori) b.maxspeed = wp.stock[p] * 8 + 230 + gang.nopeutta * 8;
      wp.ammo[p] = wp.magazine;
    }
  }
  // 4. Start positions and headings.
  if (race)
    racestart(g);
  else
    pitstart(g);
  // 5.
  for (Bike& b : g.bikes) shifthistory(b);
  // 6. New wind targets; the wind itself blows on as it was.
  t.wind.windto = Random(g, 600) - 300;
  t.wind.winddirto = Random(g, 360);
}

void endwar(Game& g, const std::string& why) {
  std::fprintf(stderr, "zarvo: %s\n", trf("sota keskeytyi: {1}", {shown(why)}).c_str());
  g.war.menumessage = why;
  buildmenu(g);
}
