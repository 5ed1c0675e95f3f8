#include "support/heavy_battle.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <numbers>
#include <sstream>

#include "frontends/headless/headless_platform.h"
#include "match/weapons/persons.h"
#include "platform/keys.h"

namespace {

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

// Bytes folded into one number.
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

bool inwall(const Surface& walls, int x, int y) {
  for (int yy = y; yy < y + 15; ++yy)
    for (int xx = x; xx < x + 15; ++xx)
      if (xx < 0 || yy < 0 || xx >= walls.width() || yy >= walls.height() || walls.pixel(xx, yy) != kTransparent)
        return true;
  return false;
}

}  // namespace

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
    if (la != lb || ga != gb) return "one way: " + la + "\nthe other: " + lb;
  }
}

HeavyBattle::HeavyBattle(const std::string& tag, bool cells)
    : Battle(tag, {{0, kMinigun, 2}, {1, kMinigun, 2}, {0, kRocket, 2}, {1, kRocket, 2}}, MatchType::deathmatch,
             {"kortteli"}, 100) {
  g.crowdgrid.enabled = cells;
  place(0, 600, 202, 180);
  place(1, 330, 202, 0);
  g.t.nhenki = -1;
}

int HeavyBattle::x(int margin) { return 200 + Random(g, 580 - margin); }
int HeavyBattle::y(int margin) { return 20 + Random(g, 400 - margin); }
void HeavyBattle::frame(int n) {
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
