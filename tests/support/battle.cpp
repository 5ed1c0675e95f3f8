/*
 * Starts a war through the headless driver, then writes straight into the live game's tables, wall
 * surface and bikes so that a test gets an exact scene. The constructor leaves the war running and
 * both bikes in it. Call open before laying walls or adding persons and projectiles, because it
 * wipes the wall layer and empties those tables.
 */
#include "support/battle.h"

#include <stdexcept>

#include "draw/pixels.h"
#include "draw/rotate.h"
#include "match/race.h"
#include "match/weapons/persons.h"

// The members are built in declaration order: the folder exists and is current before the driver
// starts in it. Destruction runs backwards, so the old working folder is back before this one is
// removed.
Battle::Battle(const std::string& tag, const std::vector<StockOrder>& stock, MatchType type,
               const std::vector<std::string>& levels, int f)
    : dir(tag), in(dir.dir), d(HeadlessOptions{f, 7, "", {}}), g(d.game()) {
  d.start();
  g.cfg.soundon = false;
  WarOrder o;
  o.matchtype = type;
  o.levels = levels;
  o.stock = stock;
  if (!d.startWar(o)) throw std::runtime_error("the war did not start: " + g.war.menumessage);
  // The start lock is over.
  g.war.starttick = g.plat.tickCount() - 2000;
  g.app.fps = f;
}

void Battle::open() {
  Erase(kTransparent, *g.a.s_walls);
  Tables& t = g.t;
  // This is the index of the last person, so -1 means an empty table; the other tables are empty
  // at 0.
  t.nhenki = -1;
  t.nesine = 0;
  t.nproj = 0;
  t.nparticle = 0;
  t.npuff = 0;
}

void Battle::place(int p, double x, double y, double angle) { placebike(g.bikes[p], x, y, angle); }

void Battle::wall(int x, int y, int w, int h, uint16_t colour) {
  for (int yy = y; yy < y + h; ++yy)
    for (int xx = x; xx < x + w; ++xx) g.a.s_walls->setPixel(xx, yy, colour);
}

void Battle::ring(int laps) {
  wall(0, 0, 1000, 100);
  wall(0, 900, 1000, 100);
  wall(0, 0, 100, 1000);
  wall(900, 0, 100, 1000);
  // The block spans 260 to 740 and the outer walls end at 100 and begin at 900, which leaves 160
  // px of road on each side.
  wall(260, 260, 480, 480);
  LevelState& lv = g.lvl;
  lv.ngate = 4;
  lv.gates[1] = Gate{100, 500, 0, 0, 260, 500, 1};  // left side, across the road
  lv.gates[2] = Gate{500, 100, 0, 0, 500, 260, 2};  // top
  lv.gates[3] = Gate{740, 500, 0, 0, 900, 500, 3};  // right
  lv.gates[4] = Gate{500, 740, 0, 0, 500, 900, 4};  // bottom
  g.cfg.kierroksia = laps;
  for (int p = 0; p < 2; ++p) {
    g.bikes[p].checkpoint = 1;
    g.bikes[p].laps = 0;
    checkpointmask(g, p);
  }
}

int Battle::person(double x, double y, double heading) {
  Henki* h = lisaahenki(g);
  if (!h) throw std::runtime_error("the person table is full");
  h->civilian = true;
  h->side = Side::tavan;
  h->look = 0;
  h->gun = -1;
  h->x = x;
  h->y = y;
  h->heading = heading;
  h->frame = rnd(heading * 0.1);
  return g.t.nhenki;
}

int Battle::shoot(int w, double x, double y, double angle, int owner, double life) {
  Tables& t = g.t;
  if (t.nproj >= kMaxProj) throw std::runtime_error("the projectile table is full");
  // Slots are used from 1, so the first projectile after open lands in slot 1 and the returned
  // index equals the count.
  Projectile& p = t.projectiles[++t.nproj];
  // The slot may still hold an earlier projectile, since emptying the table only resets the count.
  p = Projectile{};
  p.x = x;
  p.y = y;
  p.angle = angle;
  p.weapon = w;
  p.owner = owner;
  p.speed = g.weapons[w].speed;
  const Rd v = rotleft(angle, p.speed);
  p.vx = v.xf;
  p.vy = v.yf;
  p.life = life;
  return t.nproj;
}

void Battle::look(int left0, int top0, int left1, int top1) {
  const int w = g.app.vieww, h = g.app.viewh;
  g.app.viewrect[0] = Rect{left0, top0, left0 + w, top0 + h};
  g.app.viewrect[1] = Rect{left1, top1, left1 + w, top1 + h};
  for (Bike& b : g.bikes) {
    b.shake = 0;
    b.shakex = b.shakey = 0;
  }
}
