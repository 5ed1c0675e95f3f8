// The person cells of the projectile step: a heavy battle played twice from
// the same seed, once with every person tested and once through the cells,
// must agree in every record, every random number and every pixel after
// each frame; and persons at the awkward places (cell borders, the far side
// of the map, no place at all) are hit by the same rounds either way.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <numbers>
#include <sstream>
#include <string>

#include "match/peliflip.h"
#include "match/weapons/persons.h"
#include "platform/keys.h"
#include "support/battle.h"

namespace {

constexpr int kMinigun = 2, kRocket = 3, kShotgun = 5;

std::string num(double v) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.17g", v);
  return buf;
}

// A checksum of a surface's pixels.
uint64_t pixelsum(const Surface* s) {
  if (!s) return 0;
  uint64_t h = 1469598103934665603ull;
  for (int y = 0; y < s->height(); ++y) {
    const uint16_t* r = s->row(y);
    for (int x = 0; x < s->width(); ++x) h = (h ^ r[x]) * 1099511628211ull;
  }
  return h;
}

// Every record a frame can change, written out in full.
std::string fullstate(Game& g) {
  std::ostringstream o;
  const Tables& t = g.t;
  o << stateJson(g) << "\nrng " << g.rng.seed << '\n';
  for (int i = 1; i <= t.nproj; ++i) {
    const Projectile& p = t.projectiles[i];
    o << "p" << i << ' ' << num(p.x) << ' ' << num(p.y) << ' ' << num(p.speed) << ' ' << num(p.angle) << ' '
      << p.weapon << ' ' << p.owner << ' ' << num(p.vx) << ' ' << num(p.vy) << ' ' << num(p.life) << '\n';
  }
  for (int i = 0; i <= t.nhenki; ++i) {
    const Henki& h = t.persons[i];
    o << "h" << i << ' ' << num(h.heading) << ' ' << num(h.x) << ' ' << num(h.y) << ' ' << h.pace << ' '
      << h.frame << ' ' << h.civilian << ' ' << h.side << ' ' << h.look << ' ' << h.readiness << ' ' << h.gun
      << ' ' << h.stuck << '\n';
  }
  for (int i = 1; i <= t.nparticle; ++i) {
    const Particle& p = t.particles[i];
    o << "q" << i << ' ' << p.kind << ' ' << p.speed << ' ' << num(p.vx) << ' ' << num(p.vy) << ' ' << num(p.x)
      << ' ' << num(p.y) << ' ' << num(p.angle) << ' ' << num(p.flight) << '\n';
  }
  for (int i = 1; i <= t.npuff; ++i) {
    const Puff& p = t.puffs[i];
    o << "s" << i << ' ' << p.kind << ' ' << p.lifetime << ' ' << p.picture << ' ' << p.x << ' ' << p.y << ' '
      << p.life << '\n';
  }
  for (int i = 0; i < t.nesine; ++i) {
    const Esine& e = t.esineet[i];
    o << "e" << i << ' ' << num(e.wobble) << ' ' << num(e.wobbleangle) << ' ' << num(e.wobbleto) << ' '
      << num(e.wobbleangleto) << ' ' << num(e.speed) << ' ' << num(e.heading) << ' ' << e.kind << ' ' << e.look
      << ' ' << e.anim << ' ' << num(e.x) << ' ' << num(e.y) << '\n';
  }
  o << "back " << pixelsum(g.display.back.get()) << " ground " << pixelsum(g.a.s_ground.get()) << " walls "
    << pixelsum(g.a.s_walls.get()) << '\n';
  return o.str();
}

// A quick fingerprint of the same records, bit for bit.
struct Fold {
  uint64_t h = 1469598103934665603ull;
  template <typename T>
  Fold& operator<<(const T& v) {
    unsigned char b[sizeof(T)];
    std::memcpy(b, &v, sizeof(T));
    for (unsigned char c : b) h = (h ^ c) * 1099511628211ull;
    return *this;
  }
  Fold& operator<<(const std::string& v) {
    for (unsigned char c : v) h = (h ^ c) * 1099511628211ull;
    return *this << v.size();
  }
};

uint64_t fingerprint(Game& g) {
  Fold f;
  const Tables& t = g.t;
  f << stateJson(g) << g.rng.seed;
  for (int i = 1; i <= t.nproj; ++i) {
    const Projectile& p = t.projectiles[i];
    f << p.x << p.y << p.speed << p.angle << p.weapon << p.owner << p.vx << p.vy << p.life;
  }
  for (int i = 0; i <= t.nhenki; ++i) {
    const Henki& h = t.persons[i];
    f << h.heading << h.x << h.y << h.pace << h.frame << h.civilian << h.side << h.look << h.readiness << h.gun
      << h.stuck;
  }
  for (int i = 1; i <= t.nparticle; ++i) {
    const Particle& p = t.particles[i];
    f << p.kind << p.speed << p.vx << p.vy << p.x << p.y << p.angle << p.flight;
  }
  for (int i = 1; i <= t.npuff; ++i) {
    const Puff& p = t.puffs[i];
    f << p.kind << p.lifetime << p.picture << p.x << p.y << p.life;
  }
  for (int i = 0; i < t.nesine; ++i) {
    const Esine& e = t.esineet[i];
    f << e.wobble << e.wobbleangle << e.wobbleto << e.wobbleangleto << e.speed << e.heading << e.kind << e.look
      << e.anim << e.x << e.y;
  }
  f << pixelsum(g.display.back.get()) << pixelsum(g.a.s_ground.get()) << pixelsum(g.a.s_walls.get());
  return f.h;
}

// The first line where two dumps part.
std::string firstdifference(const std::string& a, const std::string& b) {
  std::istringstream ia(a), ib(b);
  std::string la, lb;
  while (true) {
    const bool ga = static_cast<bool>(std::getline(ia, la)), gb = static_cast<bool>(std::getline(ib, lb));
    if (!ga && !gb) return "";
    if (la != lb || ga != gb) return "with the cells: " + la + "\nwithout: " + lb;
  }
}

bool inwall(const Surface& walls, int x, int y) {
  for (int yy = y; yy < y + 15; ++yy)
    for (int xx = x; xx < x + 15; ++xx)
      if (xx < 0 || yy < 0 || xx >= walls.width() || yy >= walls.height() || walls.pixel(xx, yy) != kTransparent)
        return true;
  return false;
}

// The heavy battle on kortteli: both riders firing miniguns and rockets
// across the street into a crowd kept at 300, twenty of them fighters with
// shotguns, with the projectile table topped up to 900 every frame.
struct HeavyBattle : Battle {
  HeavyBattle(const std::string& tag, bool cells)
      : Battle(tag, {{0, kMinigun, 2}, {1, kMinigun, 2}, {0, kRocket, 2}, {1, kRocket, 2}}, MatchType::deathmatch,
               {"kortteli"}, 100) {
    g.crowdgrid.enabled = cells;
    place(0, 600, 202, 180);
    place(1, 330, 202, 0);
    g.t.nhenki = -1;
  }
  int x(int margin = 0) { return 200 + Random(g, 580 - margin); }
  int y(int margin = 0) { return 20 + Random(g, 400 - margin); }
  void frame(int n) {
    HeadlessPlatform& plat = d.platform();
    for (int p = 0; p < 2; ++p) {
      Bike& b = g.bikes[p];
      b.health = 1e9;
      b.weapon = n % 100 < 50 ? kMinigun : kRocket;
      for (int w : {kMinigun, kRocket}) {
        g.weapons[w].reloading[p] = 0;
        g.weapons[w].ammo[p] = g.weapons[w].magazine;
      }
    }
    plat.keys[vk::Control] = plat.keys[vk::Tab] = true;
    plat.keys[vk::Left] = n % 120 < 20;
    plat.keys[vk::Right] = n % 120 >= 60 && n % 120 < 80;
    Tables& t = g.t;
    while (t.nhenki < 299) {
      const int px = x(15), py = y(15);
      if (inwall(*g.a.s_walls, px, py)) continue;
      Henki* h = lisaahenki(g);
      const bool fighter = t.nhenki < 20;
      h->civilian = !fighter;
      h->side = fighter ? (t.nhenki % 2 ? Side::player1 : Side::player0) : Side::tavan;
      h->look = fighter ? 6 : Random(g, 6);
      h->gun = fighter ? kShotgun : -1;
      h->x = px;
      h->y = py;
      h->heading = Random(g, 360);
      h->frame = static_cast<int32_t>(std::lround(h->heading * 0.1));
    }
    while (t.nproj < 900) {
      Projectile& p = t.projectiles[++t.nproj];
      p = Projectile{};
      p.weapon = Random(g, 4) == 0 ? -1 : kMinigun;
      p.owner = Random(g, 2);
      p.x = x();
      p.y = y();
      p.angle = Random(g, 360);
      p.speed = p.weapon < 0 ? 150 : 500;
      p.vx = p.speed * std::cos(p.angle * std::numbers::pi / 180);
      p.vy = p.speed * std::sin(p.angle * std::numbers::pi / 180);
      p.life = p.weapon < 0 ? 50 + Random(g, 50) : 999;
    }
    d.step();
  }
};

}  // namespace

TEST(CrowdGrid, AHeavyBattleThroughTheCellsMatchesTestingEveryPersonInEveryFrame) {
  HeavyBattle with("cells-on", true), without("cells-off", false);
  ASSERT_EQ(fullstate(with.g), fullstate(without.g));
  int kills = 0;
  for (int n = 1; n <= 300; ++n) {
    const int before = with.g.t.nhenki;
    with.frame(n);
    without.frame(n);
    kills += before - with.g.t.nhenki > 0 ? before - with.g.t.nhenki : 0;
    if (fingerprint(with.g) != fingerprint(without.g))
      FAIL() << "frame " << n << "\n" << firstdifference(fullstate(with.g), fullstate(without.g));
  }
  ASSERT_EQ(with.g.app.screenmode, ScreenMode::peli);
  // The battle really was one: persons died and the riders were credited.
  EXPECT_GT(kills, 100);
  EXPECT_GT(with.g.bikes[0].victims + with.g.bikes[1].victims, 100);
}

namespace {

// Marks on the persons of the sweep below, kept in their readiness (which
// a civilian never uses), so the outcome shows who is left and in what order.
enum Mark { kNowhere = 1, kFirst, kSecond, kThird };

// What a projectile step leaves that the person tests decide.
std::string outcome(Game& g) {
  std::ostringstream o;
  o << g.t.nhenki << ' ' << g.t.nproj << ' ' << g.rng.seed << ' ' << g.bikes[0].victims;
  for (int i = 0; i <= g.t.nhenki; ++i) o << ' ' << g.t.persons[i].side << ':' << g.t.persons[i].readiness;
  return o.str();
}

}  // namespace

// A resting round at and round a cell corner, just inside the map's edges and just
// outside them, with persons swept past it half a pixel at a time: a person
// with no place first, then two at the same spot (the first of them is the
// one that dies), then one a picture away.
TEST(CrowdGrid, PersonsSweptPastARoundAreHitTheSameWithAndWithoutTheCells) {
  Battle b("cells-sweep", {}, MatchType::deathmatch, {"kortteli"}, 60);
  Game& g = b.g;
  b.open();
  b.place(0, 100, 100, 0);
  b.place(1, 100, 100, 0);
  const int mapw = g.lvl.mapw, maph = g.lvl.maph;
  const struct {
    double x, y;
    int viewleft, viewtop;
  } rounds[] = {
      {5 * 64.0, 3 * 64.0, 200, 100},
      {5 * 64.0 - 0.5, 3 * 64.0 + 0.5, 200, 100},
      {5 * 64.0 - 3, 3 * 64.0 - 3, 200, 100},
      {5 * 64.0 + 8, 3 * 64.0 + 8, 200, 100},
      {5 * 64.0 + 14, 3 * 64.0 + 14, 200, 100},
      {5 * 64.0 + 17.5, 3 * 64.0 + 17.5, 200, 100},
      {mapw - 2.0, maph - 2.0, mapw - g.app.vieww, maph - g.app.viewh},
      {mapw + 9.0, maph + 9.0, mapw - g.app.vieww, maph - g.app.viewh},
      {2.0, 2.0, 0, 0},
      {-9.0, -9.0, 0, 0},
  };
  int hits = 0;
  for (const auto& r : rounds) {
    b.look(r.viewleft, r.viewtop, r.viewleft, r.viewtop);
    for (double dy = -22; dy <= 8; dy += 0.5)
      for (double dx = -22; dx <= 8; dx += 0.5) {
        std::string seen[2];
        for (bool cells : {false, true}) {
          g.crowdgrid.enabled = cells;
          g.t.nhenki = -1;
          g.t.nparticle = g.t.npuff = g.t.nesine = 0;
          g.t.nproj = 0;
          g.rng.seed = 99;
          g.bikes[0].victims = 0;
          g.app.oddframe = 0;
          g.app.fps = 60;
          b.person(std::nan(""), r.y + dy);
          g.t.persons[0].readiness = kNowhere;
          const int first = b.person(r.x + dx, r.y + dy, 90);
          g.t.persons[first].readiness = kFirst;
          const int second = b.person(r.x + dx, r.y + dy, 90);
          g.t.persons[second].readiness = kSecond;
          const int third = b.person(r.x + dx - 15, r.y + dy - 15, 90);
          g.t.persons[third].readiness = kThird;
          b.shoot(kMinigun, r.x, r.y, 0, 0);
          Projectile& p = g.t.projectiles[1];
          p.vx = p.vy = 0;
          projectilestep(g);
          seen[cells] = outcome(g);
        }
        ASSERT_EQ(seen[1], seen[0]) << "round at " << r.x << ", " << r.y << ", person offset " << dx << ", "
                                    << dy;
        const auto has = [&](Mark m) { return seen[0].find(":" + std::to_string(m)) != std::string::npos; };
        if (has(kSecond) && !has(kFirst)) ++hits;
      }
  }
  // The sweep does reach the round.
  EXPECT_GT(hits, 100);
}
