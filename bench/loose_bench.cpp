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
#include <vector>

#include "bench_battle.h"
#include "bench_support.h"
#include "match/weapons/effects.h"

using namespace bench;

namespace {

constexpr int kParticles = kMaxParticle, kPuffs = kMaxPuff, kItems = 1000;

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

}  // namespace

static void BM_LooseMatterFrame(benchmark::State& st) {
  BenchWar w("loose");
  if (!w.start(st, battleOrder())) return;
  HeadlessDriver& d = w.driver();
  Game& g = w.game();
  g.cfg.savutukset = true;  // the blended smoke, the dearer of the two
  g.t.nesine = 0;
  openBattle(d);

  std::vector<double> frames;
  frames.reserve(static_cast<size_t>(st.max_iterations));
  long long particles = 0, puffs = 0, items = 0;
  int frame = 0;
  for (auto _ : st) {
    arms(g, d.platform(), ++frame);
    crowd(g, kArena);
    volley(g, kArena);
    spray(g, kArena);
    smoke(g, kArena);
    strew(g, kArena);
    particles += g.t.nparticle;
    puffs += g.t.npuff;
    items += g.t.nesine;
    frames.push_back(timedStep(d));
  }
  reportFrames(st, frames, g);
  st.counters["particles"] = perFrame(particles, frame);
  st.counters["puffs"] = perFrame(puffs, frame);
  st.counters["items"] = perFrame(items, frame);
}
BENCHMARK(BM_LooseMatterFrame)->Iterations(1500)->Unit(benchmark::kMicrosecond);
