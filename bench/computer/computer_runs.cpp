// zarvo_computer_runs: how the computer rider does, measured by playing
// the game headless on every level of the game folder at each strength:
//   deathmatch against a rider who does nothing (wins, median time to win),
//   kilpa of 3 laps (finishes, best lap),
//   teurastus of one minute (victims),
//   computer against computer, a war of 10 deathmatches with the shop
//   (completes, no bike stuck: less than 20 px in 5 s while not in a pit),
//   and the cost of its thinking per frame beside the whole frame.
// Usage: zarvo_computer_runs [deathmatch|kilpa|teurastus|war|cost]...
// (all when none given). Runs at 60 frames a second of virtual time.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "../bench_support.h"
#include "controls/computer.h"
#include "frontends/headless/headless.h"

namespace fs = std::filesystem;

namespace {

constexpr int kFps = 60;
const Strength kStrengths[] = {Strength::Helppo, Strength::Normaali, Strength::Vaikea};

std::vector<std::string> levels() {
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(fs::path(ZARVO_GAME_DIR) / "kentät")) {
    const std::string stem = e.path().stem().string();
    if (e.path().extension() == ".sce" && stem != "default") out.push_back(stem);
  }
  std::sort(out.begin(), out.end());
  return out;
}

double median(std::vector<double> v) { return bench::median(std::move(v)); }

struct Run {
  bench::BenchDir dir;
  fs::path old = fs::current_path();
  HeadlessDriver d;
  static HeadlessOptions options(const fs::path& p) {
    HeadlessOptions o;
    o.fps = kFps;
    o.gameDir = p.string();
    return o;
  }
  explicit Run(const std::string& tag) : dir(tag), d(options(dir.dir)) {}
  ~Run() { fs::current_path(old); }
  Game& g() { return d.game(); }
  bool start(const WarOrder& w, std::vector<std::pair<int, Strength>> computers, int laps = 2) {
    d.start();
    for (auto [p, s] : computers) {
      g().ai.riders[p].on = true;
      g().ai.riders[p].strength = s;
    }
    g().cfg.kierroksia = laps;
    return d.startWar(w);
  }
};

void deathmatch() {
  std::printf("\n# Deathmatch against a rider who does nothing (player 1 idle in his pit)\n");
  std::printf("%-12s %-9s %-8s %s\n", "level", "strength", "won", "time to win (s)");
  for (Strength s : kStrengths) {
    std::vector<double> times;
    int won = 0, played = 0;
    for (const std::string& lv : levels()) {
      Run r("dm");
      if (!r.start({MatchType::deathmatch, {lv}, {}}, {{0, s}})) continue;
      ++played;
      const int limit = kFps * 300;
      while (r.d.framesRun() < limit && r.g().app.screenmode == ScreenMode::peli) r.d.step();
      const bool win = r.g().app.screenmode == ScreenMode::loppu && r.g().war.winner == 0;
      const double t = r.d.framesRun() / static_cast<double>(kFps);
      won += win;
      if (win) times.push_back(t);
      std::printf("%-12s %-9s %-8s %.1f\n", lv.c_str(), strengthname(s), win ? "yes" : "NO", t);
    }
    std::printf("%-12s %-9s %d/%d    median %.1f s\n", "all", strengthname(s), won, played, median(times));
  }
}

// A lower bound of a lap: the gates' middles joined in order, at top speed.
double laplowerbound(const Game& g) {
  const LevelState& lv = g.lvl;
  double len = 0;
  for (int i = 1; i <= lv.ngate; ++i) {
    const Gate& a = lv.gates[i];
    const Gate& b = lv.gates[i % lv.ngate + 1];
    len += std::hypot((a.x1 + a.x2 - b.x1 - b.x2) * 0.5, (a.y1 + a.y2 - b.y1 - b.y2) * 0.5);
  }
  return len / g.bikes[0].maxspeed;
}

void kilpa() {
  std::printf("\n# Kilpa, 3 laps (player 1 idle); lap bound = gate middles joined, at top speed\n");
  std::printf("%-12s %-9s %-9s %-10s %-10s %s\n", "level", "strength", "finished", "best lap", "lap bound",
              "race (s)");
  for (Strength s : kStrengths) {
    int fin = 0, played = 0;
    std::vector<double> ratios;
    for (const std::string& lv : levels()) {
      Run r("race");
      if (!r.start({MatchType::kilpa, {lv}, {}}, {{0, s}}, 3)) continue;
      if (r.g().app.screenmode != ScreenMode::peli) continue;
      ++played;
      const int limit = kFps * 400;
      int lastlap = 0, lapstart = 0;
      double best = 1e9;
      while (r.d.framesRun() < limit && r.g().app.screenmode == ScreenMode::peli && r.g().bikes[0].laps < 4) {
        r.d.step();
        const int laps = r.g().bikes[0].laps;
        if (laps != lastlap) {
          if (lastlap >= 1 && laps == lastlap + 1)
            best = std::min(best, (r.d.framesRun() - lapstart) / static_cast<double>(kFps));
          lastlap = laps;
          lapstart = r.d.framesRun();
        }
      }
      const bool done = r.g().bikes[0].laps >= 4;
      fin += done;
      const double bound = laplowerbound(r.g());
      if (best < 1e8) ratios.push_back(best / bound);
      std::printf("%-12s %-9s %-9s %-10.1f %-10.1f %.1f\n", lv.c_str(), strengthname(s), done ? "yes" : "NO",
                  best, bound, r.d.framesRun() / static_cast<double>(kFps));
    }
    std::printf("%-12s %-9s %d/%d      median best lap / bound %.2f\n", "all", strengthname(s), fin, played,
                median(ratios));
  }
}

void teurastus() {
  std::printf("\n# Teurastus, 1 minute (player 1 idle)\n");
  std::printf("%-12s %-9s %s\n", "level", "strength", "victims");
  for (Strength s : kStrengths) {
    std::vector<double> v;
    for (const std::string& lv : levels()) {
      Run r("slay");
      if (!r.start({MatchType::teurastus, {lv}, {}}, {{0, s}})) continue;
      r.g().cfg.loppuaika = 60000;
      while (r.d.framesRun() < kFps * 70 && r.g().app.screenmode == ScreenMode::peli) r.d.step();
      v.push_back(r.g().bikes[0].victims);
      std::printf("%-12s %-9s %d\n", lv.c_str(), strengthname(s), r.g().bikes[0].victims);
    }
    std::printf("%-12s %-9s median %.0f\n", "all", strengthname(s), median(v));
  }
}

// Computer against computer, a war of 10 deathmatches with the shop.
void war() {
  std::printf("\n# Computer against computer: a war of 10 deathmatches with the shop, both riders\n");
  std::printf("%-12s %-9s %-9s %-8s %-10s %s\n", "level", "strength", "matches", "draws", "stuck", "minutes");
  for (Strength s : kStrengths) {
    for (const std::string& lv : levels()) {
      Run r("war");
      WarOrder w{MatchType::deathmatch, std::vector<std::string>(10, lv), {}, true};
      if (!r.start(w, {{0, s}, {1, s}})) continue;
      Game& g = r.g();
      const int window = 5 * kFps;
      std::vector<std::array<double, 2>> hist[2];
      std::vector<bool> free[2];
      int stuck = 0, matches = 0, draws = 0;
      ScreenMode last = g.app.screenmode;
      const int limit = kFps * 60 * 60;  // an hour of play at most
      bool stuckshown = false;
      while (r.d.framesRun() < limit && g.app.screenmode != ScreenMode::menu) {
        r.d.step();
        const ScreenMode mode = g.app.screenmode;
        if (mode == ScreenMode::loppu && last != ScreenMode::loppu) {
          ++matches;
          draws += g.war.winner == 2 || g.war.winner == -1;
        }
        if (mode != ScreenMode::peli) {
          for (int p = 0; p < 2; ++p) {
            hist[p].clear();
            free[p].clear();
          }
        } else {
          for (int p = 0; p < 2; ++p) {
            const Bike& b = g.bikes[p];
            hist[p].push_back({b.x, b.y});
            free[p].push_back(!b.inpit && !g.dead[p]);
            const size_t n = hist[p].size();
            if (n > static_cast<size_t>(window)) {
              bool allfree = true;
              for (size_t k = n - window; k < n; ++k) allfree = allfree && free[p][k];
              const auto& a = hist[p][n - 1 - window];
              const auto& c = hist[p][n - 1];
              if (allfree && std::hypot(a[0] - c[0], a[1] - c[1]) < 20) {
                ++stuck;
                if (!stuckshown)
                  std::fprintf(stderr, "  stuck: %s %s bike %d at %.0f,%.0f match %d\n", lv.c_str(),
                               strengthname(s), p, c[0] + 28, c[1] + 28, matches + 1);
                stuckshown = true;
                hist[p].clear();
                free[p].clear();
              }
            }
          }
        }
        last = mode;
      }
      std::printf("%-12s %-9s %-9d %-8d %-10d %.1f\n", lv.c_str(), strengthname(s), matches, draws, stuck,
                  r.d.framesRun() / (60.0 * kFps));
    }
  }
}

// The thinking's cost: computerstep timed on its own each frame of a
// computer-against-computer deathmatch, beside the whole frame.
void cost() {
  std::printf("\n# Cost per frame, computer against computer, vaikea, 2 minutes of deathmatch\n");
  std::printf("%-12s %-12s %-12s %-12s %s\n", "level", "think med us", "think max us", "frame med us",
              "think/frame");
  for (const std::string& lv : levels()) {
    Run r("cost");
    if (!r.start({MatchType::deathmatch, {lv}, {}}, {{0, Strength::Vaikea}, {1, Strength::Vaikea}})) continue;
    Game& g = r.g();
    std::vector<double> think, frame;
    while (r.d.framesRun() < kFps * 120 && g.app.screenmode == ScreenMode::peli) {
      // The thinking done once more beside the frame's own, which redoes it.
      const double t0 = bench::now();
      computerstep(g);
      const double t1 = bench::now();
      r.d.step();
      const double t2 = bench::now();
      think.push_back((t1 - t0) * 1e6);
      frame.push_back((t2 - t1) * 1e6);
    }
    const double tm = median(think), fm = median(frame);
    std::printf("%-12s %-12.1f %-12.1f %-12.1f %.1f%%\n", lv.c_str(), tm,
                *std::max_element(think.begin(), think.end()), fm, 100.0 * tm / fm);
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> what(argv + 1, argv + argc);
  if (what.empty()) what = {"deathmatch", "kilpa", "teurastus", "war", "cost"};
  for (const std::string& w : what) {
    if (w == "deathmatch") deathmatch();
    else if (w == "kilpa") kilpa();
    else if (w == "teurastus") teurastus();
    else if (w == "war") war();
    else if (w == "cost") cost();
    else {
      std::fprintf(stderr, "zarvo_computer_runs: no run '%s' (deathmatch, kilpa, teurastus, war, cost)\n",
                   w.c_str());
      return 2;
    }
    std::fflush(stdout);
  }
  return 0;
}
