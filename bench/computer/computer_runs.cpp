// zarvo_computer_runs: how the computer rider does, measured by playing
// the game headless on every level of the game folder at each strength:
//   deathmatch against a rider who does nothing (wins, median time to win),
//   kilpa of 3 laps (finishes, best lap),
//   teurastus of one minute (victims, summed over the seeds),
//   persons: the opponent campaign, a scripted person (bench/computer/
//   person.h) playing the simple plays against each strength,
//   wars: computer against computer, wars of every match type, strength
//   pair and level with the shop (wins, draws, stuck spells: alive, out of
//   its pit, the start lock open, in a race not yet through the finish,
//   less than 20 px from where it was 5 s before; nitro spent, mines),
//   and the cost of its thinking per frame beside the whole frame.
// Usage: zarvo_computer_runs [deathmatch|kilpa|teurastus|persons|wars|cost]...
// (persons, wars and cost when none given). Runs at 60 frames a second of
// virtual time; every match of persons and wars is a process of its own,
// ZARVO_WORKERS (4) at once, ZARVO_SEEDS (3) seeds each; ZARVO_SHOWSTUCK
// names each stuck spell on stderr (the match, where, when, and how far the
// bike roamed meanwhile: a few px wedged, more circling); ZARVO_ONLY,
// ZARVO_LEVEL and ZARVO_PAIR narrow the wars down.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "../bench_support.h"
#include "person.h"
#include "controls/computer.h"
#include "controls/navgrid.h"
#include "frontends/headless/headless.h"
#include "match/race.h"

namespace fs = std::filesystem;

namespace {

constexpr int kFps = 60;
const Strength kStrengths[] = {Strength::Helppo, Strength::Normaali, Strength::Vaikea};

// The names of the .sce files without their extension, leaving out "default". A directory is
// listed in no fixed order, so the names are sorted to keep the tables in the same order from run
// to run.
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
  static HeadlessOptions options(const fs::path& p, uint32_t seed) {
    HeadlessOptions o;
    o.fps = kFps;
    o.seed = seed;
    o.gameDir = p.string();
    return o;
  }
  explicit Run(const std::string& tag, uint32_t seed = 1) : dir(tag), d(options(dir.dir, seed)) {}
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
  // Gates are numbered from 1, and i % ngate + 1 leads from the last back to the first: of 4
  // gates, gate 3 joins 4 and gate 4 joins 1. With that closing stretch the length is that of a
  // whole lap.
  for (int i = 1; i <= lv.ngate; ++i) {
    const Gate& a = lv.gates[i];
    const Gate& b = lv.gates[i % lv.ngate + 1];
    // Half the difference of the summed end points is the distance between the two middles: ends
    // at 10 and 30 against 50 and 90 give (40 - 140) * 0.5 = -50, and the middles are 20 and 70.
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

std::vector<uint32_t> seeds();

void teurastus() {
  std::printf("\n# Teurastus, 1 minute (player 1 idle)\n");
  std::printf("%-12s %-9s %s\n", "level", "strength", "victims");
  for (Strength s : kStrengths) {
    std::vector<double> v;
    for (const std::string& lv : levels()) {
      std::string each;
      int sum = 0;
      for (uint32_t sd : seeds()) {
        Run r("slay", sd);
        if (!r.start({MatchType::teurastus, {lv}, {}}, {{0, s}})) continue;
        r.g().cfg.loppuaika = 60000;
        while (r.d.framesRun() < kFps * 70 && r.g().app.screenmode == ScreenMode::peli) r.d.step();
        v.push_back(r.g().bikes[0].victims);
        sum += r.g().bikes[0].victims;
        each += " " + std::to_string(r.g().bikes[0].victims);
      }
      std::printf("%-12s %-9s %d  (%s )\n", lv.c_str(), strengthname(s), sum, each.c_str());
    }
    std::printf("%-12s %-9s median %.0f\n", "all", strengthname(s), median(v));
  }
}

// ---- The opponent campaign ------------------------------------------------
// Every match a process of its own (at most `workers` at once), each
// deterministic by its seed; the parent adds the outcomes up.

// What one match came to.
struct Outcome {
  int winner = -1;       // 0 or 1, 2 both destroyed, -1 not finished in time
  double seconds = 0;
  int stuck[2] = {0, 0};        // spells of no 20 px of way in 5 s, alive, out of the pits
  double selfhurt[2] = {0, 0};  // health spent on nitro
  int nitrofight[2] = {0, 0};   // nitros used with the other within 400 px
  int mines[2] = {0, 0};        // mines laid
  int deaths[2] = {0, 0};       // times destroyed (in a race each costs a lap)
  int near40 = 0;               // frames the bikes were within 40 px of each other
  int frames = 0;
};

int workers() {
  const char* w = std::getenv("ZARVO_WORKERS");
  return w ? std::clamp(std::atoi(w), 1, 16) : 4;
}

// Runs f for every job, a process each, at most workers() at once.
template <class Job, class F>
std::vector<std::vector<Outcome>> runall(const std::vector<Job>& jobs, F f) {
  std::vector<std::vector<Outcome>> out(jobs.size());
  std::map<pid_t, std::pair<size_t, int>> running;
  size_t next = 0;
  const auto reap = [&] {
    int status = 0;
    const pid_t pid = ::wait(&status);
    auto it = running.find(pid);
    if (it == running.end()) return;
    std::vector<Outcome> got;
    Outcome o;
    while (::read(it->second.second, &o, sizeof o) == static_cast<ssize_t>(sizeof o)) got.push_back(o);
    ::close(it->second.second);
    out[it->second.first] = std::move(got);
    running.erase(it);
  };
  while (next < jobs.size() || !running.empty()) {
    if (next < jobs.size() && static_cast<int>(running.size()) < workers()) {
      int fds[2];
      if (::pipe(fds) != 0) break;
      std::fflush(stdout);
      const pid_t pid = ::fork();
      if (pid == 0) {
        ::close(fds[0]);
        const std::vector<Outcome> res = f(jobs[next]);
        for (const Outcome& o : res)
          if (::write(fds[1], &o, sizeof o) != static_cast<ssize_t>(sizeof o)) break;
        ::close(fds[1]);
        std::_Exit(0);
      }
      ::close(fds[1]);
      // The pipe is read once the child is done: its outcomes fit the pipe.
      running[pid] = {next, fds[0]};
      ++next;
    } else {
      reap();
    }
  }
  return out;
}

// Watches a match frame by frame: stuck spells, nitro, mines, closeness.
struct Watch {
  std::vector<std::array<double, 2>> hist[2];
  std::vector<bool> free[2];
  double nitro[2] = {0, 0}, mine[2] = {0, 0};
  bool wasdead[2] = {false, false};
  bool first = true;
  std::string level;  // the match, as a stuck spell names it
  void reset() {
    for (int p = 0; p < 2; ++p) {
      hist[p].clear();
      free[p].clear();
    }
    first = true;
  }
  void frame(const Game& g, Outcome& o) {
    const int window = 5 * kFps;
    const bool racing = tickcount(const_cast<Game&>(g)) - g.war.starttick > 500;
    ++o.frames;
    const Bike& a = g.bikes[0];
    const Bike& b = g.bikes[1];
    const double gap = std::hypot(a.x - b.x, a.y - b.y);
    if (gap < 40) ++o.near40;
    for (int p = 0; p < 2; ++p) {
      const double n = g.weapons[9].ammo[p], m = g.weapons[8].ammo[p];
      if (!first) {
        if (n < nitro[p] - 0.5) {
          o.selfhurt[p] += 10 * std::lround(nitro[p] - n);
          if (gap < 400 && !g.dead[1 - p]) ++o.nitrofight[p];
        }
        if (m < mine[p] - 0.5) o.mines[p] += static_cast<int>(std::lround(mine[p] - m));
      }
      nitro[p] = n;
      mine[p] = m;
      if (g.dead[p] && !wasdead[p]) ++o.deaths[p];
      wasdead[p] = g.dead[p];
      const Bike& k = g.bikes[p];
      hist[p].push_back({k.x, k.y});
      // A racer through the finish is out of the race: its way round to
      // its pit may pass where it was 5 s before.
      const bool finished = g.app.matchtype == MatchType::kilpa && k.laps > racelaps(g);
      free[p].push_back(!k.inpit && !g.dead[p] && racing && !finished);
      const size_t len = hist[p].size();
      if (len > static_cast<size_t>(window)) {
        bool allfree = true;
        for (size_t i = len - window; i < len; ++i) allfree = allfree && free[p][i];
        const auto& was = hist[p][len - 1 - window];
        const auto& now = hist[p][len - 1];
        if (allfree && std::hypot(was[0] - now[0], was[1] - now[1]) < 20) {
          ++o.stuck[p];
          if (std::getenv("ZARVO_SHOWSTUCK")) {
            // How far it roamed meanwhile: a wedged bike a few px, one
            // circling back to where it was a whole loop.
            double roamed = 0;
            for (size_t i = len - window; i < len; ++i)
              roamed = std::max(roamed, std::hypot(hist[p][i][0] - was[0], hist[p][i][1] - was[1]));
            std::fprintf(stderr, "  stuck: %s bike %d at %.0f,%.0f %.1f s roamed %.0f\n", level.c_str(), p,
                         now[0] + 28, now[1] + 28, o.frames / double(kFps), roamed);
          }
          hist[p].clear();
          free[p].clear();
        }
      }
    }
    first = false;
  }
};

// Plays on until the match leaves "peli" or `limit` seconds pass; `level`
// names the match in the stuck spells shown.
Outcome playmatch(Run& r, Person* person, double limit, const std::string& level) {
  Outcome o;
  Watch w;
  w.level = level;
  Game& g = r.g();
  const int end = r.d.framesRun() + static_cast<int>(limit * kFps);
  int deadfor[2] = {0, 0};
  int called = -1;
  while (r.d.framesRun() < end && g.app.screenmode == ScreenMode::peli) {
    // A wreck 20 s old beside a living rider who has not found his pit:
    // the match is the living one's. Not in a slaughter, which its clock
    // ends and its count decides (the living one may still be behind).
    for (int p = 0; p < 2; ++p)
      deadfor[p] = g.dead[p] && g.app.matchtype != MatchType::teurastus ? deadfor[p] + 1 : 0;
    if (deadfor[0] > 20 * kFps && !g.dead[1]) called = 1;
    if (deadfor[1] > 20 * kFps && !g.dead[0]) called = 0;
    if (called >= 0) break;
    if (person) person->step(g, r.d.platform());
    const bool wasdead[2] = {g.dead[0], g.dead[1]};
    r.d.step();
    // ZARVO_DEATHS: each death on stderr, with the gap between the bikes,
    // both riders' health and the hired fighters about of each side.
    static const bool deaths = std::getenv("ZARVO_DEATHS") != nullptr;
    for (int p = 0; deaths && p < 2; ++p) {
      if (wasdead[p] || !g.dead[p]) continue;
      int hired[2] = {0, 0};
      for (int32_t i = 0; i <= g.t.nhenki; ++i) {
        const Henki& h = g.t.persons[i];
        if (!h.civilian && h.side != Side::tavan) ++hired[h.side == Side::player0 ? 0 : 1];
      }
      std::fprintf(stderr, "  death: %s bike %d at %.1f s, other %s, gap %.0f, health %.0f/%.0f, fighters %d/%d, weapons %d/%d\n",
                   level.c_str(), p, (r.d.framesRun() - (end - static_cast<int>(limit * kFps))) / double(kFps),
                   g.dead[1 - p] ? "dead" : "alive",
                   std::hypot(g.bikes[0].x - g.bikes[1].x, g.bikes[0].y - g.bikes[1].y), g.bikes[0].health,
                   g.bikes[1].health, hired[0], hired[1], g.bikes[0].weapon, g.bikes[1].weapon);
    }
    // ZARVO_TRACEHELD=N: every N frames each bike with what its computer
    // holds (L R T B), its gate, lap, frames of reversing left, the least
    // way left it has reached (pm) and its health.
    static const int held = std::getenv("ZARVO_TRACEHELD") ? std::max(1, std::atoi(std::getenv("ZARVO_TRACEHELD"))) : 0;
    if (held && r.d.framesRun() % held == 0) {
      std::fprintf(stderr, "%6.2f s", r.d.framesRun() / double(kFps));
      for (int p = 0; p < 2; ++p) {
        const Bike& k = g.bikes[p];
        const ComputerRider& c = g.ai.riders[p];
        std::fprintf(stderr, " | %4.0f,%4.0f a%3.0f sp%4.0f cp%d l%d %c%c%c%c rev%d pm%.0f h%.0f", k.x + 28, k.y + 28,
                     k.angle, k.speed, k.checkpoint, k.laps, c.held[0] ? 'L' : '-', c.held[1] ? 'R' : '-',
                     c.held[2] ? 'T' : '-', c.held[3] ? 'B' : '-', c.reversing, c.progressmark, k.health);
        // In a slaughter also the pedestrian it hunts, where he stands.
        if (g.app.matchtype == MatchType::teurastus && c.victim >= 0 && c.victim <= g.t.nhenki)
          std::fprintf(stderr, " v%d@%.0f,%.0f", c.victim, g.t.persons[c.victim].x + 7, g.t.persons[c.victim].y + 7);
      }
      std::fprintf(stderr, "\n");
    }
    // ZARVO_TRACE=N: both bikes every N frames (300 when N is not a number).
    static const int every = std::getenv("ZARVO_TRACE") ? std::max(1, std::atoi(std::getenv("ZARVO_TRACE"))) : 0;
    if (every && r.d.framesRun() % (every > 1 ? every : kFps * 5) == 0)
      std::fprintf(stderr, "%6.2f s  %4.0f,%4.0f a%3.0f h%3.0f w%d sp%3.0f | %4.0f,%4.0f a%3.0f h%3.0f w%d sp%3.0f\n",
                   r.d.framesRun() / double(kFps), g.bikes[0].x, g.bikes[0].y, g.bikes[0].angle, g.bikes[0].health,
                   g.bikes[0].weapon, g.bikes[0].speed, g.bikes[1].x, g.bikes[1].y, g.bikes[1].angle,
                   g.bikes[1].health, g.bikes[1].weapon, g.bikes[1].speed);
    w.frame(g, o);
  }
  o.seconds = o.frames / static_cast<double>(kFps);
  o.winner = called >= 0 ? called : g.app.screenmode == ScreenMode::peli ? -1 : g.war.winner;
  return o;
}

double matchlimit(MatchType type) { return type == MatchType::kilpa ? 400 : type == MatchType::teurastus ? 200 : 300; }

// The kit both sides get in a match against the person: what a rider of
// a few matches owns.
std::vector<StockOrder> kit() {
  std::vector<StockOrder> k;
  for (int p = 0; p < 2; ++p)
    for (auto [item, count] : std::vector<std::pair<int, int>>{{2, 1}, {3, 1}, {5, 1}, {8, 1}, {9, 2}})
      k.push_back({p, item, count});
  return k;
}

struct PersonJob {
  Strength s;
  PersonPlay play;
  std::string level;
  uint32_t seed;
};

std::vector<Outcome> personmatch(const PersonJob& j) {
  Run r("person", j.seed);
  const MatchType type = j.play == PersonPlay::Race ? MatchType::kilpa : MatchType::deathmatch;
  if (!r.start({type, {j.level}, kit()}, {{0, j.s}}, 2)) return {};
  if (r.g().app.screenmode != ScreenMode::peli) return {};
  Person person(j.play, 1, j.seed);
  return {playmatch(r, &person, matchlimit(type), j.level)};
}

std::vector<uint32_t> seeds() {
  const char* s = std::getenv("ZARVO_SEEDS");
  const int n = s ? std::clamp(std::atoi(s), 1, 100) : 3;
  std::vector<uint32_t> out;
  for (int i = 1; i <= n; ++i) out.push_back(static_cast<uint32_t>(i * 7919));
  return out;
}

void persons() {
  const std::vector<PersonPlay> plays = {PersonPlay::Straight, PersonPlay::Pit, PersonPlay::Circle,
                                         PersonPlay::Hide, PersonPlay::Race};
  std::vector<PersonJob> jobs;
  for (Strength s : kStrengths)
    for (PersonPlay pl : plays)
      for (const std::string& lv : levels())
        for (uint32_t sd : seeds()) jobs.push_back({s, pl, lv, sd});
  const auto res = runall(jobs, personmatch);
  std::printf("\n# The computer (player 1) against a scripted person (player 2) who sees it 200-300 ms late\n");
  std::printf("# and fires within 4 degrees; same kit; %zu levels x %zu seeds; race = kilpa of 2 laps\n",
              levels().size(), seeds().size());
  std::printf("%-9s %-9s %-7s %-7s %-7s %-9s %-10s %-9s %s\n", "strength", "play", "won", "lost", "draw",
              "unfinish", "computer%", "stuck", "nitro hp/match");
  for (Strength s : kStrengths)
    for (PersonPlay pl : plays) {
      int won = 0, lost = 0, draw = 0, open = 0, stuck = 0, n = 0;
      double hurt = 0;
      for (size_t i = 0; i < jobs.size(); ++i) {
        if (jobs[i].s != s || jobs[i].play != pl) continue;
        for (const Outcome& o : res[i]) {
          ++n;
          won += o.winner == 0;
          lost += o.winner == 1;
          draw += o.winner == 2;
          open += o.winner < 0;
          stuck += o.stuck[0];
          hurt += o.selfhurt[0];
        }
      }
      std::printf("%-9s %-9s %-7d %-7d %-7d %-9d %-10.0f %-9d %.1f\n", strengthname(s), playname(pl), won, lost,
                  draw, open, n ? 100.0 * won / n : 0.0, stuck, n ? hurt / n : 0.0);
    }
}

struct WarJob {
  MatchType type;
  Strength a, b;  // players 1 and 2
  std::string level;
  uint32_t seed;
};

// A war of three matches with the shop, both riders the computer's.
std::vector<Outcome> warmatches(const WarJob& j) {
  Run r("war", j.seed);
  if (std::getenv("ZARVO_TRACE"))
    std::fprintf(stderr, "war %s %s-%s %s %u\n", std::string(name(j.type)).c_str(), strengthname(j.a),
                 strengthname(j.b), j.level.c_str(), j.seed);
  WarOrder w{j.type, std::vector<std::string>(3, j.level), {}, true};
  if (!r.start(w, {{0, j.a}, {1, j.b}}, 2)) return {};
  Game& g = r.g();
  std::vector<Outcome> out;
  const int limit = r.d.framesRun() + kFps * 60 * 30;
  while (r.d.framesRun() < limit && g.app.screenmode != ScreenMode::menu) {
    if (g.app.screenmode == ScreenMode::peli) {
      const std::string tag = std::string(name(j.type)) + " " + strengthname(j.a) + "-" + strengthname(j.b) + " " +
                              j.level + " " + std::to_string(j.seed) + " match " + std::to_string(out.size() + 1);
      out.push_back(playmatch(r, nullptr, matchlimit(j.type), tag));
      // A match that does not end by itself ends the war there.
      if (out.back().winner < 0 || g.app.screenmode == ScreenMode::peli) break;
    } else {
      r.d.step();
    }
  }
  return out;
}

void wars() {
  const std::vector<std::pair<Strength, Strength>> pairs = {
      {Strength::Normaali, Strength::Helppo}, {Strength::Vaikea, Strength::Normaali},
      {Strength::Vaikea, Strength::Helppo},   {Strength::Helppo, Strength::Helppo},
      {Strength::Normaali, Strength::Normaali}, {Strength::Vaikea, Strength::Vaikea}};
  std::vector<WarJob> jobs;
  // ZARVO_ONLY=TYPE, ZARVO_LEVEL=NAME and ZARVO_PAIR=STRONGER-WEAKER (as
  // the table names it) narrow the wars down while looking into one.
  const char* only = std::getenv("ZARVO_ONLY");
  const char* onlylevel = std::getenv("ZARVO_LEVEL");
  const char* onlypair = std::getenv("ZARVO_PAIR");
  const auto pairname = [](Strength hi, Strength lo) { return std::string(strengthname(hi)) + "-" + strengthname(lo); };
  for (const MatchType type : {MatchType::deathmatch, MatchType::kilpa, MatchType::teurastus})
    for (auto [hi, lo] : pairs)
      for (const std::string& lv : levels()) {
        if ((only && std::string(only) != name(type)) || (onlylevel && lv != onlylevel)) continue;
        if (onlypair && pairname(hi, lo) != onlypair) continue;
        int k = 0;
        for (uint32_t sd : seeds()) {
          // The stronger rider on either bike in turn.
          if (k++ % 2 == 0) jobs.push_back({type, hi, lo, lv, sd});
          else jobs.push_back({type, lo, hi, lv, sd});
        }
      }
  const auto res = runall(jobs, warmatches);
  std::printf("\n# Computer against computer: wars of 3 matches with the shop, %zu levels x %zu seeds\n",
              levels().size(), seeds().size());
  std::printf("# (upper = the first strength of the pair, on either bike in turn)\n");
  std::printf("%-11s %-18s %-7s %-7s %-7s %-9s %-9s %-8s %-8s %-9s %s\n", "type", "pair", "upper", "lower",
              "draw", "unfinish", "upper%", "stuck", "nitrohp", "nitrofght", "mines");
  for (const MatchType type : {MatchType::deathmatch, MatchType::kilpa, MatchType::teurastus})
    for (auto [hi, lo] : pairs) {
      int up = 0, down = 0, draw = 0, open = 0, stuck = 0, n = 0, nf = 0, mines = 0, near = 0, fr = 0;
      double hurt = 0;
      for (size_t i = 0; i < jobs.size(); ++i) {
        const WarJob& j = jobs[i];
        if (j.type != type || !((j.a == hi && j.b == lo) || (j.a == lo && j.b == hi))) continue;
        const int upper = j.a == hi ? 0 : 1;
        for (const Outcome& o : res[i]) {
          ++n;
          up += o.winner == upper;
          down += o.winner == 1 - upper;
          draw += o.winner == 2;
          open += o.winner < 0;
          stuck += o.stuck[0] + o.stuck[1];
          hurt += o.selfhurt[0] + o.selfhurt[1];
          nf += o.nitrofight[0] + o.nitrofight[1];
          mines += o.mines[0] + o.mines[1];
          near += o.near40;
          fr += o.frames;
        }
      }
      if (onlypair && pairname(hi, lo) != onlypair) continue;
      const std::string pair = pairname(hi, lo);
      const int decided = up + down;
      std::printf("%-11s %-18s %-7d %-7d %-7d %-9d %-9.0f %-8d %-8.1f %-9d %d   (within 40 px %.0f%%)\n", std::string(name(type)).c_str(),
                  pair.c_str(), up, down, draw, open, decided ? 100.0 * up / decided : 0.0, stuck,
                  n ? hurt / (2.0 * n) : 0.0, nf, mines, fr ? 100.0 * near / fr : 0.0);
    }
  // Races by level: upper-lower wins, and the times each strength was
  // destroyed (a lap lost each) and its nitro health per race.
  const std::vector<std::string> lvs = levels();
  bool races = false;
  for (const WarJob& j : jobs) races = races || j.type == MatchType::kilpa;
  if (!races) return;
  std::printf("\n# Races by level: upper-lower wins (draws and unfinished left out); deaths and nitro hp\n");
  std::printf("# per race of the upper and the lower rider\n%-18s", "pair");
  for (const std::string& lv : lvs) std::printf(" %-10s", lv.c_str());
  std::printf(" %-11s %-10s %s\n", "deaths u/l", "nitro u/l", "upper% on seat 0/1");
  for (auto [hi, lo] : pairs) {
    std::printf("%-18s", (std::string(strengthname(hi)) + "-" + strengthname(lo)).c_str());
    double deaths[2] = {0, 0}, hurt[2] = {0, 0};
    int n = 0, seatwins[2][2] = {{0, 0}, {0, 0}};  // [seat of the upper][upper won]
    for (const std::string& lv : lvs) {
      int up = 0, down = 0;
      for (size_t i = 0; i < jobs.size(); ++i) {
        const WarJob& j = jobs[i];
        if (j.type != MatchType::kilpa || j.level != lv || !((j.a == hi && j.b == lo) || (j.a == lo && j.b == hi)))
          continue;
        const int upper = j.a == hi ? 0 : 1;
        for (const Outcome& o : res[i]) {
          ++n;
          up += o.winner == upper;
          down += o.winner == 1 - upper;
          if (o.winner == 0 || o.winner == 1) ++seatwins[upper][o.winner == upper ? 1 : 0];
          deaths[0] += o.deaths[upper];
          deaths[1] += o.deaths[1 - upper];
          hurt[0] += o.selfhurt[upper];
          hurt[1] += o.selfhurt[1 - upper];
        }
      }
      std::printf(" %-10s", (std::to_string(up) + "-" + std::to_string(down)).c_str());
    }
    const auto share = [&](int seat) {
      const int all = seatwins[seat][0] + seatwins[seat][1];
      return all ? 100.0 * seatwins[seat][1] / all : 0.0;
    };
    std::printf(" %4.2f/%-6.2f %4.1f/%-5.1f %3.0f/%.0f\n", n ? deaths[0] / n : 0.0, n ? deaths[1] / n : 0.0,
                n ? hurt[0] / n : 0.0, n ? hurt[1] / n : 0.0, share(0), share(1));
  }
}

// An 8192 x 8192 level of blocks 90 px square every 400 px (a few left
// out), the pits in opposite corners, as the level file writes it.
std::string biglevel() {
  std::string o;
  const auto line = [&](const std::string& v) { o += v + "\r\n"; };
  struct H {
    int x, y, look;
  };
  std::vector<H> houses{{100, 100, 2}, {7990, 7990, 1}};
  Rng rng;
  rng.seed = 12345;
  for (int y = 300; y < 8000; y += 400)
    for (int x = 300; x < 8000; x += 400)
      if (rng.Random(5) != 0) houses.push_back({x + rng.Random(60), y + rng.Random(60), 10});
  line(std::to_string(houses.size()));
  for (int v : {8192, 8192, 9, 0, 0}) line(std::to_string(v));
  for (int i = 0; i < 5; ++i) line("0");
  houses.push_back({0, 0, 5});  // the editor's working entry
  for (const H& h : houses) {
    line(std::to_string(h.x));
    line(std::to_string(h.y));
    line(std::to_string(h.look));
    line("FALSE");
    line("FALSE");
    line(h.look <= 2 ? "TRUE" : "FALSE");
    line("0");
  }
  return o;
}

// The thinking's cost: computerstep timed on its own each frame of a
// computer-against-computer deathmatch, beside the whole frame.
void cost() {
  std::printf("\n# Cost per frame, computer against computer, vaikea, 2 minutes of deathmatch\n");
  std::printf("# (suuri: an 8192 x 8192 level of blocks made here)\n");
  std::printf("%-12s %-12s %-12s %-12s %-12s %s\n", "level", "think med us", "think max us", "think p99.9",
              "frame med us", "think/frame");
  std::vector<std::string> all = levels();
  all.push_back("suuri");
  for (const std::string& lv : all) {
    Run r("cost");
    if (lv == "suuri") {
      // The shipped levels' folder replaced by one of its own with the big one.
      const fs::path k = r.dir.dir / "kentät";
      fs::remove(k);
      fs::create_directory(k);
      FILE* f = std::fopen((k / "suuri.sce").c_str(), "wb");
      const std::string text = biglevel();
      std::fwrite(text.data(), 1, text.size(), f);
      std::fclose(f);
    }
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
    const auto worst = std::max_element(think.begin(), think.end());
    // The machine's own hiccups land on single frames: the 99.9th
    // percentile beside the worst.
    std::vector<double> sorted = think;
    std::sort(sorted.begin(), sorted.end());
    const double p999 = sorted[std::min(sorted.size() - 1, sorted.size() * 999 / 1000)];
    std::printf("%-12s %-12.1f %-12.1f %-12.1f %-12.1f %.1f%%   (worst at frame %ld)\n", lv.c_str(), tm, *worst, p999,
                fm, 100.0 * tm / fm, static_cast<long>(worst - think.begin()));
  }
}

// Prints the grid around map point (x, y) of a level as the computer sees
// it in a race: '#' a solid cell, '.' open but not free, ' ' free, the
// point itself '@'.
void lookgrid(const std::string& level, int x, int y, MatchType type) {
  Run r("grid");
  if (!r.start({type, {level}, {}}, {{0, Strength::Vaikea}})) return;
  const NavGrid& n = r.g().ai.grid;
  const int32_t at = cellof(n, x, y);
  const int c0 = at % n.cols, r0 = at / n.cols;
  std::printf("%s around %d,%d: cell %d px, free needs %d cells of clearance\n", level.c_str(), x, y, n.cell,
              n.need);
  const LevelState& lv = r.g().lvl;
  for (int i = 1; i <= lv.ngate; ++i) {
    const Gate& gt = lv.gates[i];
    const FlowField& f = r.g().ai.gates[static_cast<size_t>(i)];
    std::printf("gate %d: %d,%d - %d,%d; way left from here %.0f px\n", i, gt.x1, gt.y1, gt.x2, gt.y2,
                f.empty() || f.dist[at] == FlowField::unreached ? -1.0 : f.dist[at] / 10.0);
  }
  for (int rr = std::max(0, r0 - 20); rr <= std::min(n.rows - 1, r0 + 20); ++rr) {
    std::printf("%5d ", rr * n.cell);
    for (int cc = std::max(0, c0 - 40); cc <= std::min(n.cols - 1, c0 + 40); ++cc)
      std::putchar(cc == c0 && rr == r0 ? '@' : !n.open(cc, rr) ? '#' : !n.free(cc, rr) ? '.' : ' ');
    std::putchar('\n');
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> what(argv + 1, argv + argc);
  if (what.empty()) what = {"persons", "wars", "cost"};
  if (what.size() == 5 && what[0] == "one") {
    // one STRENGTH PLAY LEVEL SEED: a single match against the person, traced.
    Strength s;
    strengthbyname(what[1], s);
    PersonPlay pl = PersonPlay::Straight;
    for (PersonPlay q : {PersonPlay::Straight, PersonPlay::Pit, PersonPlay::Circle, PersonPlay::Hide, PersonPlay::Race})
      if (what[2] == playname(q)) pl = q;
    const auto o = personmatch({s, pl, what[3], static_cast<uint32_t>(std::atoi(what[4].c_str()))});
    for (const Outcome& x : o) std::printf("winner %d after %.1f s, stuck %d/%d\n", x.winner, x.seconds, x.stuck[0], x.stuck[1]);
    return 0;
  }
  if (what.size() == 6 && what[0] == "war") {
    // war TYPE STRENGTH STRENGTH LEVEL SEED: one war of computers, traced.
    MatchType type = MatchType::deathmatch;
    for (MatchType t : {MatchType::deathmatch, MatchType::kilpa, MatchType::teurastus})
      if (what[1] == name(t)) type = t;
    Strength a, b;
    strengthbyname(what[2], a);
    strengthbyname(what[3], b);
    const auto o = warmatches({type, a, b, what[4], static_cast<uint32_t>(std::atoi(what[5].c_str()))});
    for (const Outcome& x : o)
      std::printf("winner %d after %.1f s, stuck %d/%d\n", x.winner, x.seconds, x.stuck[0], x.stuck[1]);
    return 0;
  }
  if (what.size() >= 4 && what[0] == "grid") {
    // grid LEVEL X Y [TYPE]: the grid around a map point.
    MatchType type = MatchType::kilpa;
    if (what.size() >= 5 && what[4] != "kilpa") type = what[4] == "teurastus" ? MatchType::teurastus : MatchType::deathmatch;
    lookgrid(what[1], std::atoi(what[2].c_str()), std::atoi(what[3].c_str()), type);
    return 0;
  }
  for (const std::string& w : what) {
    if (w == "deathmatch") deathmatch();
    else if (w == "kilpa") kilpa();
    else if (w == "teurastus") teurastus();
    else if (w == "persons") persons();
    else if (w == "wars") wars();
    else if (w == "cost") cost();
    else {
      std::fprintf(stderr, "zarvo_computer_runs: no run '%s' (deathmatch, kilpa, teurastus, persons, wars, cost)\n",
                   w.c_str());
      return 2;
    }
    std::fflush(stdout);
  }
  return 0;
}
