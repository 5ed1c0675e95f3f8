/*
 * Plays the benchmark's battle one frame at a time and captures the state it leaves, so that two
 * runs can be compared. The state is available as readable text or as a single hash over the same
 * records, and differing texts can be narrowed to their first differing line. Both forms begin
 * with the game's JSON state and the random seed, go through the tables and end with the pixels of
 * the back buffer, ground and walls.
 */
#include "support/heavy_battle.h"

#include <cstdio>
#include <cstring>
#include <sstream>

#include "bench_battle.h"

namespace {

// Seventeen significant digits are enough to tell any two different finite doubles apart, so a
// difference in the last bit still shows in the text.
std::string num(double v) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.17g", v);
  return buf;
}

// A checksum of a surface's pixels.
uint64_t pixelsum(const Surface* s) {
  // A surface that does not exist counts as 0, so the dump also works before the pictures are
  // made.
  if (!s) return 0;
  uint64_t h = 1469598103934665603ull;
  for (int y = 0; y < s->height(); ++y) {
    const uint16_t* r = s->row(y);
    // Each pixel is mixed in before the multiplication, so the order of the pixels counts. Going
    // by row and width leaves out any padding at the end of a row.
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
    // The raw bytes are taken, so even 0.0 and -0.0 give different results. Pass plain values
    // only: a struct's padding or a pointer would make equal states differ.
    std::memcpy(b, &v, sizeof(T));
    for (unsigned char c : b) h = (h ^ c) * 1099511628211ull;
    return *this;
  }
  Fold& operator<<(const std::string& v) {
    for (unsigned char c : v) h = (h ^ c) * 1099511628211ull;
    // The length goes in after the characters, so "ab" then "c" does not fold the same as "a" then
    // "bc".
    return *this << v.size();
  }
};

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
  // Persons run from 0 to nhenki inclusive, where -1 means none. Projectiles, particles and puffs
  // start at 1, and items run from 0 to one below their count.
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

// Folds the same fields as fullstate without formatting the numbers as text. A field added to one
// must be added to the other, or a changed fingerprint could come with two equal dumps.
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
    // The read results are compared as well as the text, because a dump that has ended can leave
    // an empty string that equals a blank line in the other.
    if (la != lb || ga != gb) return "one way: " + la + "\nthe other: " + lb;
  }
}

HeavyBattle::HeavyBattle(const std::string& tag, bool cells)
    : Battle(tag, bench::battleOrder().stock, MatchType::deathmatch, bench::battleOrder().levels, 100) {
  // The cells are switched only after the base class has started the war, so both settings begin
  // from the same start.
  g.crowdgrid.enabled = cells;
  for (int p = 0; p < 2; ++p) place(p, bench::kSeats[p].x, bench::kSeats[p].y, bench::kSeats[p].angle);
  // Drops the persons the war began with; the first frame then fills the crowd afresh.
  g.t.nhenki = -1;
}

// Arms, crowd and projectiles are topped up before the step, so the game works on the full load in
// this same frame. Two runs are comparable only when they are given the same sequence of n.
void HeavyBattle::frame(int n) {
  bench::arms(g, d.platform(), n);
  bench::crowd(g, bench::kArena);
  bench::volley(g, bench::kArena);
  d.step();
}
