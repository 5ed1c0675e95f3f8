// A soak of the whole game headless: random keys, typing and mouse clicks
// in every screen (the menus and their pages, the editor, the shop, and a
// war of each match type with its pauses and results), in rounds of a few
// hundred frames, each in a fresh game folder. Nothing may crash, and the
// sanitizer build checks every frame. The frames are set by
// ZARVO_SOAK_FRAMES (5000 by default); ZARVO_SOAK_MINUTES runs rounds until
// that many minutes have passed instead.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "frontends/headless/headless.h"
#include "match/matchend.h"
#include "support/gamedir.h"

namespace {

constexpr int kRound = 300;

const char* const kKeys[] = {"esc", "enter", "tab", "ctrl", "delete", "left", "right", "up", "down", "f1", "f2",
                             "f3",  "f4",    "f5",  "f10",  "p",      "e",    "d",     "s",  "f",    "section"};
const MatchType kTypes[] = {MatchType::deathmatch, MatchType::kilpa, MatchType::teurastus};
const char* const kLevels[] = {"kortteli", "rengas", "satama", "keskusta", "kaupunki", "lähiö", "teollisuus"};

int envInt(const char* name, int def) {
  const char* v = std::getenv(name);
  return v && *v ? std::atoi(v) : def;
}

// Random input for frames [from, from + n).
std::vector<ScriptEvent> randomInput(std::mt19937& rng, int from, int n) {
  std::vector<ScriptEvent> ev;
  std::uniform_int_distribution<int> pct(0, 99), key(0, std::size(kKeys) - 1), x(0, 639), y(0, 479),
      hold(1, 40), ch(32, 255);
  for (int f = from; f < from + n; ++f) {
    const int r = pct(rng);
    if (r < 25) {
      ScriptEvent down;
      down.frame = f;
      down.kind = ScriptEvent::Kind::KeyDown;
      down.key = keyByName(kKeys[key(rng)]);
      ScriptEvent up = down;
      up.kind = ScriptEvent::Kind::KeyUp;
      up.frame = f + hold(rng);
      ev.push_back(down);
      ev.push_back(up);
    } else if (r < 40) {
      ScriptEvent m;
      m.frame = f;
      m.x = x(rng);
      m.y = y(rng);
      m.right = pct(rng) < 20;
      m.kind = ScriptEvent::Kind::MouseMove;
      ev.push_back(m);
      if (pct(rng) < 60) {
        m.kind = ScriptEvent::Kind::MouseDown;
        ev.push_back(m);
        m.kind = ScriptEvent::Kind::MouseUp;
        m.frame = f + hold(rng) / 4;
        m.x = x(rng);
        m.y = y(rng);
        ev.push_back(m);
      }
    } else if (r < 44) {
      ScriptEvent t;
      t.frame = f;
      t.kind = ScriptEvent::Kind::Text;
      for (int i = 0, k = hold(rng) / 8 + 1; i < k; ++i) t.chars.push_back(pct(rng) < 10 ? 8 : ch(rng));
      ev.push_back(t);
    }
  }
  return ev;
}

// A click of the left button at (x, y) of the 640 x 480 screen.
void click(std::vector<ScriptEvent>& ev, int frame, int x, int y) {
  for (ScriptEvent::Kind k : {ScriptEvent::Kind::MouseMove, ScriptEvent::Kind::MouseDown, ScriptEvent::Kind::MouseUp}) {
    ScriptEvent m;
    m.frame = frame++;
    m.kind = k;
    m.x = x;
    m.y = y;
    ev.push_back(m);
  }
}

// One round: where it starts (round % 7: the menus, the editor, a war of
// each match type, the shop reached through the set-up page, a match ended
// at once on the result screen), then random input. Returns the frames run.
int soakRound(int round, std::mt19937& rng, std::set<std::string>& screens) {
  TempGameDir dir("soak");
  InDirectory in(dir.dir);
  HeadlessOptions opt;
  opt.seed = static_cast<uint32_t>(rng());
  opt.fps = round % 2 ? 60 : 25;
  HeadlessDriver d(opt);
  d.start();
  const int kind = round % 7;
  if (kind == 5) {
    // "uusi sota", a level, then "deathmatch": the shop of its first match.
    std::vector<ScriptEvent> ev;
    click(ev, 3, 325, 181);
    click(ev, 10, 450, 234);
    click(ev, 17, 160, 200);
    d.addEvents(ev);
    while (d.framesRun() < 25 && d.step()) {
    }
  } else if (kind == 1) {
    ScriptEvent f5;
    f5.frame = 2;
    f5.key = keyByName("f5");
    d.addEvents({f5});
  } else if ((kind >= 2 && kind <= 4) || kind == 6) {
    const int levels = static_cast<int>(rng() % 3) + 1;
    WarOrder order{kTypes[kind == 6 ? rng() % 3 : kind - 2], {}, {}};
    for (int i = 0; i < levels; ++i) order.levels.push_back(kLevels[rng() % std::size(kLevels)]);
    for (int item = 0; item <= 12; ++item)
      if (rng() % 3 == 0) order.stock.push_back({static_cast<int>(rng() % 2), item, static_cast<int>(rng() % 20)});
    d.startWar(order);
    if (kind == 6) {
      while (d.framesRun() < 20 && d.step()) {
      }
      endmatch(d.game(), static_cast<int32_t>(rng() % 3));
    }
  }
  d.addEvents(randomInput(rng, d.framesRun() + 3, kRound));
  bool running = true;
  while (running && d.framesRun() < kRound) {
    running = d.step();
    screens.insert(std::string(name(d.game().app.screenmode)) + (d.game().app.screenmode == ScreenMode::menu ? "/" + std::string(name(d.game().app.menupage)) : ""));
  }
  if (running) d.finish();
  return d.framesRun();
}

}  // namespace

TEST(Soak, RandomInputInEveryScreenAndMatchTypeRunsWithoutAFault) {
  const int frames = envInt("ZARVO_SOAK_FRAMES", 5000);
  const int minutes = envInt("ZARVO_SOAK_MINUTES", 0);
  const auto start = std::chrono::steady_clock::now();
  const auto done = [&](int ran) {
    if (minutes > 0) return std::chrono::steady_clock::now() - start >= std::chrono::minutes(minutes);
    return ran >= frames;
  };
  std::mt19937 rng(12345);
  int ran = 0, rounds = 0;
  testing::internal::CaptureStderr();
  std::set<std::string> screens;
  while (!done(ran)) ran += soakRound(rounds++, rng, screens);
  testing::internal::GetCapturedStderr();
  std::string seen;
  for (const std::string& s : screens) seen += " " + s;
  std::printf("soak: %d frames in %d rounds; screens:%s\n", ran, rounds, seen.c_str());
  EXPECT_GE(rounds, 5);
  for (const char* s : {"menu/pää", "editori", "peli", "viritys", "loppu"}) EXPECT_TRUE(screens.count(s)) << s << " not reached:" << seen;
}
