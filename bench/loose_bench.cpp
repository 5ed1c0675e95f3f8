// The heavy battle of the combat benchmark (both riders firing miniguns and
// rockets into a crowd of 300 with twenty hired fighters, the projectile
// table near full, on kortteli at 640 x 480) with the loose matter at its
// most: 9999 blood drops and sparks, 500 smoke puffs blended into the views
// and 1000 items (litter, cones and banknotes) on the battle ground. The
// median time of one game frame (camera and ground, the frame, the keys and
// the present) is set beside the floor no frame can beat, copying the whole
// back buffer twice, measured in the same run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/headless.h"
#include "platform/keys.h"
#include "weapons/effects.h"
#include "weapons/persons.h"

namespace {

namespace fs = std::filesystem;

constexpr int kMinigun = 2, kRocket = 3, kShotgun = 5;
constexpr int kCrowd = 300, kFighters = 20, kProjectiles = 900;
constexpr int kParticles = kMaxParticle, kPuffs = kMaxPuff, kItems = 1000;

double now() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

struct BenchDir {
  fs::path dir;
  BenchDir() {
    dir = fs::temp_directory_path() / ("zarvo-bench-loose-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path game = ZARVO_GAME_DIR;
    for (const char* sub : {"kuvat", "äänet", "kentät"})
      if (fs::exists(game / sub)) fs::create_directory_symlink(game / sub, dir / sub);
    if (fs::exists(game / "data.dat")) fs::copy_file(game / "data.dat", dir / "data.dat");
  }
  ~BenchDir() {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
};

// The battle ground: the map window both views share, round the riders.
struct Arena {
  int left, top, right, bottom;
  int x(Game& g, int margin = 0) const { return left + Random(g, right - left - margin); }
  int y(Game& g, int margin = 0) const { return top + Random(g, bottom - top - margin); }
};

bool inwall(const Surface& walls, int x, int y) {
  for (int yy = y; yy < y + 15; ++yy)
    for (int xx = x; xx < x + 15; ++xx)
      if (xx < 0 || yy < 0 || xx >= walls.width() || yy >= walls.height() ||
          walls.pixel(xx, yy) != kTransparent)
        return true;
  return false;
}

// The crowd filled up again to 300, fighters first.
void crowd(Game& g, const Arena& a) {
  while (g.t.nhenki < kCrowd - 1) {
    const int x = a.x(g, 15), y = a.y(g, 15);
    if (inwall(*g.a.s_walls, x, y)) continue;
    Henki* h = lisaahenki(g);
    const bool fighter = g.t.nhenki < kFighters;
    h->civilian = !fighter;
    h->side = fighter ? (g.t.nhenki % 2 ? "1" : "0") : "tavan";
    h->look = fighter ? 6 : Random(g, 6);
    h->gun = fighter ? kShotgun : -1;
    h->x = x;
    h->y = y;
    h->heading = Random(g, 360);
    h->frame = static_cast<int32_t>(std::lround(h->heading * 0.1));
  }
}

// The table topped up with rounds and shrapnel flying across the arena.
void volley(Game& g, const Arena& a) {
  Tables& t = g.t;
  while (t.nproj < kProjectiles) {
    Projectile& p = t.projectiles[static_cast<size_t>(++t.nproj)];
    p = Projectile{};
    p.weapon = Random(g, 4) == 0 ? -1 : kMinigun;
    p.owner = Random(g, 2);
    p.x = a.x(g);
    p.y = a.y(g);
    p.angle = Random(g, 360);
    p.speed = p.weapon < 0 ? 150 : 500;
    p.vx = p.speed * std::cos(p.angle * std::numbers::pi / 180);
    p.vy = p.speed * std::sin(p.angle * std::numbers::pi / 180);
    p.life = p.weapon < 0 ? 50 + Random(g, 50) : 999;
  }
}

// Blood and sparks fanned out over the arena, up to a full table.
void spray(Game& g, const Arena& a) {
  while (g.t.nparticle < kParticles) {
    const int32_t n = std::min(kParticles - g.t.nparticle, 50);
    vertaa(g, a.x(g), a.y(g), n - 1, 100, Random(g, 360), Random(g, 2), 400);
  }
}

// Smoke over the arena, up to a full table. As in a battle, where a blast
// leaves a flash for a tenth of a second and two to six puffs for up to
// three seconds, about one puff in thirty is a flash.
void smoke(Game& g, const Arena& a) {
  while (g.t.npuff < kPuffs) {
    const bool flash = Random(g, 30) == 0;
    savuta(g, flash ? 1 + Random(g, 3) : 0, a.x(g), a.y(g), flash ? 20 : Random(g, 300) + 20);
  }
}

// Litter, cones and banknotes strewn over the arena, up to 1000.
void strew(Game& g, const Arena& a) {
  while (g.t.nesine < kItems) {
    Esine e;
    e.kind = Random(g, 3);
    e.look = e.kind;
    e.x = a.x(g, 20);
    e.y = a.y(g, 20);
    e.heading = Random(g, 360);
    e.speed = e.kind == 1 ? Random(g, 300) : 0;
    if (!lisaaesine(g, e)) break;
  }
}

// Both riders armed and firing; every second the rockets take over from
// the miniguns for half a second.
void arms(Game& g, HeadlessPlatform& plat, int frame) {
  for (int p = 0; p < 2; ++p) {
    Bike& b = g.bikes[static_cast<size_t>(p)];
    b.health = 1e9;
    b.weapon = frame % 100 < 50 ? kMinigun : kRocket;
    for (int w : {kMinigun, kRocket}) {
      g.weapons[w].reloading[static_cast<size_t>(p)] = 0;
      g.weapons[w].ammo[static_cast<size_t>(p)] = g.weapons[w].magazine;
    }
  }
  plat.keys[vk::Control] = true;
  plat.keys[vk::Tab] = true;
  // Player 0 weaves a little; player 1 stands.
  plat.keys[vk::Left] = frame % 120 < 20;
  plat.keys[vk::Right] = frame % 120 >= 60 && frame % 120 < 80;
}

}  // namespace

static void BM_LooseMatterFrame(benchmark::State& st) {
  BenchDir bd;
  const fs::path old = fs::current_path();
  HeadlessOptions opt;
  opt.fps = 100;
  opt.gameDir = bd.dir.string();
  HeadlessDriver d(opt);
  d.start();
  WarOrder o;
  o.matchtype = "deathmatch";
  o.levels = {"kortteli"};
  o.stock = {{0, kMinigun, 2}, {1, kMinigun, 2}, {0, kRocket, 2}, {1, kRocket, 2}};
  if (!d.startWar(o) || d.game().display.back->width() != 640) {
    st.SkipWithError("no match on kortteli at 640 x 480");
    fs::current_path(old);
    return;
  }
  Game& g = d.game();
  g.cfg.savutukset = true;  // the blended smoke, the dearer of the two
  // The riders face each other across the open street in the middle.
  const double y = 202;
  g.bikes[0].x = g.bikes[0].prevx = g.bikes[0].oldx = 600;
  g.bikes[1].x = g.bikes[1].prevx = g.bikes[1].oldx = 330;
  g.bikes[0].y = g.bikes[1].y = g.bikes[0].prevy = g.bikes[1].prevy = g.bikes[0].oldy = g.bikes[1].oldy = y;
  g.bikes[0].angle = g.bikes[0].prevangle = 180;
  g.bikes[1].angle = g.bikes[1].prevangle = 0;
  const Arena arena{200, 20, 780, 420};
  g.t.nhenki = -1;
  g.t.nesine = 0;
  d.step();  // past the start lock's first frame
  g.war.starttick = g.plat.tickCount() - 2000;

  std::vector<double> frames;
  frames.reserve(static_cast<size_t>(st.max_iterations));
  long long particles = 0, puffs = 0, items = 0;
  int frame = 0;
  for (auto _ : st) {
    arms(g, d.platform(), ++frame);
    crowd(g, arena);
    volley(g, arena);
    spray(g, arena);
    smoke(g, arena);
    strew(g, arena);
    particles += g.t.nparticle;
    puffs += g.t.npuff;
    items += g.t.nesine;
    const double t0 = now();
    d.step();
    frames.push_back(now() - t0);
  }
  const size_t n = static_cast<size_t>(g.display.back->width()) * g.display.back->height();
  std::vector<uint16_t> a(n, 1), b(n), c(n);
  std::vector<double> floor;
  for (int i = 0; i < 2000; ++i) {
    const double t0 = now();
    std::memcpy(b.data(), a.data(), n * 2);
    std::memcpy(c.data(), b.data(), n * 2);
    benchmark::ClobberMemory();
    floor.push_back(now() - t0);
  }
  const double fm = median(frames), fl = median(floor);
  st.counters["frame_us"] = 1e6 * fm;
  st.counters["floor_us"] = 1e6 * fl;
  st.counters["ratio"] = fl > 0 ? fm / fl : 0;
  st.counters["particles"] = frame ? static_cast<double>(particles) / frame : 0;
  st.counters["puffs"] = frame ? static_cast<double>(puffs) / frame : 0;
  st.counters["items"] = frame ? static_cast<double>(items) / frame : 0;
  st.counters["still_peli"] = g.app.screenmode == "peli" ? 1 : 0;
  fs::current_path(old);
}
BENCHMARK(BM_LooseMatterFrame)->Iterations(1500)->Unit(benchmark::kMicrosecond);
