// Whole matches through the headless driver: a war started as the driver's
// --war does, the riders put on open streets of a shipped level, and held
// keys driving them frame by frame.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "frontends/headless/headless.h"
#include "platform/keys.h"
#include "support/fresh.h"
#include "support/gamedir.h"

namespace {

// The wall layer in 16-pixel cells: a cell is clear when no pixel of it is
// solid.
struct Cells {
  int w = 0, h = 0;
  std::vector<char> solid;
  explicit Cells(const Surface& walls) : w(walls.width() / 16), h(walls.height() / 16), solid(static_cast<size_t>(w * h)) {
    for (int y = 0; y < h * 16; ++y) {
      const uint16_t* row = walls.row(y);
      for (int x = 0; x < w * 16; ++x)
        if (row[x] != kTransparent) solid[(y / 16) * w + x / 16] = 1;
    }
  }
  bool clear(int cx, int cy, int cw, int ch) const {
    if (cx < 1 || cy < 1 || cx + cw >= w || cy + ch >= h) return false;
    for (int y = cy; y < cy + ch; ++y)
      for (int x = cx; x < cx + cw; ++x)
        if (solid[y * w + x]) return false;
    return true;
  }
  bool anySolid(int cx, int cy, int ch) const {
    for (int y = cy; y < cy + ch; ++y)
      if (solid[y * w + cx]) return true;
    return false;
  }
};

struct Match {
  TempGameDir dir;
  InDirectory in;
  HeadlessDriver d;

  explicit Match(int fps, const std::string& level = "kaupunki")
      : dir("scenario"), in(dir.dir), d(HeadlessOptions{fps, 7, "", {}}) {
    d.start();
    WarOrder o;
    o.matchtype = MatchType::deathmatch;
    o.levels = {level};
    if (!d.startWar(o)) throw std::runtime_error("no war: " + d.game().war.menumessage);
  }
  ~Match() { d.finish(); }
  Game& g() { return d.game(); }
  Bike& bike(int p) { return g().bikes[p]; }
  void hold(int vk, bool down) { d.platform().keys[vk] = down; }
  void run(int frames) { d.runTo(d.framesRun() + frames); }
  // Past the start: the countdown is over and the controls act.
  void settle() { run(static_cast<int>(g().app.fps * 1.2)); }
  // Puts bike p with its sprite corner at (x, y), at rest, its history too.
  void place(int p, double x, double y, double angle) { placebike(bike(p), x, y, angle); }
  // A clear stretch of street cw x ch cells; the other bike is parked
  // somewhere else clear.
  std::optional<std::pair<int, int>> open(int cw, int ch) {
    Cells c(*g().a.s_walls);
    for (int cy = 2; cy < c.h; cy += 2)
      for (int cx = 2; cx < c.w; cx += 2)
        if (c.clear(cx, cy, cw, ch)) return std::make_pair(cx * 16, cy * 16);
    return std::nullopt;
  }
  // Open street ending at a wall on its right: the x of the wall's cell and
  // the street's top.
  std::optional<std::pair<int, int>> wallAhead(int cw, int ch) {
    Cells c(*g().a.s_walls);
    for (int cy = 2; cy < c.h; ++cy)
      for (int cx = 2; cx < c.w - cw - 1; ++cx)
        if (c.clear(cx, cy, cw, ch) && c.anySolid(cx + cw, cy + 1, ch - 2) &&
            c.clear(cx + cw - 1, cy, 1, ch))
          return std::make_pair((cx + cw) * 16, cy * 16);
    return std::nullopt;
  }
};

double turnedBy(double from, double to) { return std::fmod(to - from + 540.0, 360.0) - 180.0; }

}  // namespace

TEST(MatchScenario, TheCountdownRunsForASecondAndTheControlsWaitHalfOfIt) {
  Match m(100);
  Game& g = m.g();
  EXPECT_EQ(g.app.screenmode, ScreenMode::peli);
  m.hold(vk::Up, true);
  // The countdown's digits stand in the lower-left corner of the left view
  // while the first second lasts; the same corner later shows the street.
  m.run(10);
  std::vector<uint16_t> during;
  const Surface& back = *g.display.back;
  for (int y = 440; y < 480; ++y)
    for (int x = 0; x < 60; ++x) during.push_back(back.pixel(x, y));
  const double still = m.bike(0).speed;
  EXPECT_LT(std::fabs(still), 1);  // throttle held, but locked
  m.run(30);                       // 400 ms in
  EXPECT_LT(std::fabs(m.bike(0).speed), 1);
  m.run(20);                       // 600 ms: the throttle has acted
  EXPECT_GT(m.bike(0).speed, 5);
  m.hold(vk::Up, false);
  m.run(60);
  std::vector<uint16_t> after;
  for (int y = 440; y < 480; ++y)
    for (int x = 0; x < 60; ++x) after.push_back(back.pixel(x, y));
  EXPECT_NE(during, after);
  // The left view belongs to player 1, who has not moved: only the digits
  // made the difference, and the view under them is the same map window.
  EXPECT_EQ(m.bike(1).speed < 1, true);
}

TEST(MatchScenario, AccelerateOnAnOpenStreetThenBrakeIntoReverse) {
  Match m(60);
  m.settle();
  auto spot = m.open(40, 6);
  ASSERT_TRUE(spot) << "no open street";
  m.place(0, spot->first, spot->second + 20, 0);
  const double x0 = m.bike(0).x;
  m.hold(vk::Up, true);
  m.run(120);  // two seconds of throttle
  const Bike& b = m.bike(0);
  EXPECT_GT(b.speed, 150);
  EXPECT_LE(b.speed, b.maxspeed + 2);
  EXPECT_GT(b.x - x0, 140);
  EXPECT_NEAR(b.y, spot->second + 20, 0.5);  // straight on
  m.hold(vk::Up, false);
  m.hold(vk::Down, true);
  const double v0 = b.speed;
  double top = b.x;
  int frames = 0;
  while (b.speed > 0 && frames < 300) {
    m.run(1);
    ++frames;
    top = std::max(top, b.x);
  }
  // About 4 px/s lost every frame: the brake's 200 px/s² rounded to whole
  // px/s, and the rolling friction.
  EXPECT_GE(frames, v0 / 4.5);
  EXPECT_LE(frames, v0 / 3.5);
  m.run(120);
  EXPECT_LT(b.speed, -45);
  EXPECT_GT(b.speed, -56);
  EXPECT_LT(b.x, top - 20);  // backing up
}

TEST(MatchScenario, SteeringTurnsAlikeAt60_100And144FramesASecond) {
  std::vector<double> perSecond;
  for (int fps : {60, 100, 144}) {
    Match m(fps);
    m.settle();
    // At top speed the bike circles about 90 px round a point below it.
    auto spot = m.open(16, 16);
    ASSERT_TRUE(spot) << "no open square";
    m.place(0, spot->first + 100, spot->second + 10, 0);
    m.bike(0).speed = m.bike(0).prevspeed = 240;  // at top speed
    m.hold(vk::Up, true);
    m.hold(vk::Right, true);
    m.run(fps / 4);
    double total = 0, last = m.bike(0).angle;
    for (int i = 0; i < fps; ++i) {
      m.run(1);
      total += turnedBy(last, m.bike(0).angle);
      last = m.bike(0).angle;
    }
    perSecond.push_back(total);
  }
  // 152 degrees a second of game time; the game measures its own rate a
  // little above the true one (in whole windows of 4), so a real second
  // turns a little less.
  for (double t : perSecond) {
    EXPECT_GT(t, 130);
    EXPECT_LT(t, 155);
  }
  EXPECT_NEAR(perSecond[0], perSecond[2], 12);
}

TEST(MatchScenario, HittingAWallAtSpeedThrowsSparksAndBouncesBack) {
  Match m(60);
  m.settle();
  auto spot = m.wallAhead(25, 6);
  ASSERT_TRUE(spot) << "no street ending at a wall";
  const int wallx = spot->first;
  m.place(0, wallx - 25 * 16 + 8, spot->second + 20, 0);
  m.bike(0).speed = m.bike(0).prevspeed = 300;
  m.hold(vk::Up, true);
  Game& g = m.g();
  bool sparked = false, bounced = false;
  double far = 0, last = m.bike(0).x;
  for (int i = 0; i < 150; ++i) {
    m.run(1);
    const Bike& b = m.bike(0);
    if (g.t.nparticle > 0) sparked = true;
    if (b.x < last - 2) bounced = true;
    far = std::max(far, b.x);
    last = b.x;
  }
  EXPECT_TRUE(sparked);
  EXPECT_TRUE(bounced);
  EXPECT_LT(far + 56, wallx + 16 + 10);  // never through the wall
}

TEST(MatchScenario, ABikeRunsAlongTheMapEdgeInsteadOfLeavingTheMap) {
  Match m(60);
  m.settle();
  Game& g = m.g();
  // Heading up and to the right from somewhere clear, held on: the top edge
  // or a house stops it, but it never gets past the map's edge strips.
  auto spot = m.open(10, 10);
  ASSERT_TRUE(spot);
  m.place(0, spot->first + 40, spot->second + 40, 300);
  m.hold(vk::Up, true);
  for (int i = 0; i < 600; ++i) {
    m.run(1);
    const Bike& b = m.bike(0);
    ASSERT_GT(b.x, -20);
    ASSERT_GT(b.y, -20);
    ASSERT_LT(b.x, g.lvl.mapw - 36);
    ASSERT_LT(b.y, g.lvl.maph - 36);
  }
}

TEST(MatchScenario, BumpingTheOtherBikePushesItAlong) {
  Match m(60);
  m.settle();
  auto spot = m.open(40, 6);
  ASSERT_TRUE(spot);
  m.place(0, spot->first, spot->second + 20, 0);
  m.place(1, spot->first + 300, spot->second + 20, 0);
  m.bike(0).speed = m.bike(0).prevspeed = 220;
  m.hold(vk::Up, true);
  const double x1 = m.bike(1).x;
  double push = 0;
  for (int i = 0; i < 120; ++i) {
    m.run(1);
    push = std::max(push, m.bike(1).pushspeed);
  }
  EXPECT_GT(push, 100);
  EXPECT_GT(m.bike(1).x, x1 + 20);  // shoved along player 0's heading
  EXPECT_NEAR(m.bike(1).y, spot->second + 20, 3);
}

TEST(MatchScenario, PauseFreezesTheMatchAndF10GoesBackToTheMenus) {
  Match m(100);
  Game& g = m.g();
  m.settle();
  m.hold(vk::Up, true);
  m.run(30);
  m.hold(vk::Escape, true);
  m.run(1);
  m.hold(vk::Escape, false);
  ASSERT_EQ(g.app.screenmode, ScreenMode::paussi);
  const Rect rc = g.app.rc;
  EXPECT_GE(rc.left, 0);
  EXPECT_LE(rc.right, g.lvl.mapw);
  EXPECT_LE(rc.bottom, g.lvl.maph);
  const double x = m.bike(0).x;
  m.run(50);
  EXPECT_EQ(m.bike(0).x, x);
  // Escape again (a quarter second on) resumes.
  m.hold(vk::Escape, true);
  m.run(1);
  m.hold(vk::Escape, false);
  EXPECT_EQ(g.app.screenmode, ScreenMode::peli);
  m.run(10);
  EXPECT_NE(m.bike(0).x, x);
  // Pause with p, then F10: the war is left for the main menu.
  m.run(20);
  m.hold(vk::P, true);
  m.run(1);
  m.hold(vk::P, false);
  ASSERT_EQ(g.app.screenmode, ScreenMode::paussi);
  m.run(30);
  m.hold(vk::F10, true);
  m.run(1);
  m.hold(vk::F10, false);
  EXPECT_EQ(g.app.screenmode, ScreenMode::menu);
  EXPECT_EQ(g.app.menupage, MenuPage::pää);
  m.run(5);  // the menus run on
  EXPECT_EQ(g.app.screenmode, ScreenMode::menu);
}
