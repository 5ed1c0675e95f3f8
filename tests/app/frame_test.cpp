// The frame loop: frame-rate measurement, key-repeat timers, the display
// mode choice and the character-key handler.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "app/frame.h"
#include "app/keypress.h"
#include "app/luekey.h"
#include "app/startup.h"
#include "platform/keys.h"
#include "support/fresh.h"
#include "support/gamedir.h"

namespace {

// A game on the headless platform with its display up and frames running,
// but without loading any picture.
struct BareGame : FreshGame {
  explicit BareGame(const std::string& mode = "dm640x480x8") {
    g.cfg.tarkkuus = mode;
    g.cfg.soundon = 0;
    g.display.displayMode = mode == "dm640x480x8" ? "dm640x480x8" : "dm320x240x8";
    startDisplay(g);
    setgeometry(g);
    g.app.screenmode = ScreenMode::menu;
    g.app.menupage = MenuPage::pää;
    g.display.running = true;
    g.app.lasttick = plat.now;
  }
  void frame(uint32_t ms) {
    plat.now += ms;
    AppIdle(g);
  }
};

}  // namespace

TEST(FrameTiming, FpsHoldsItsFirstValueUntilAWindowOfMoreThan250msCloses) {
  BareGame b;
  for (int i = 0; i < 25; ++i) b.frame(10);  // 250 ms: the window is not over yet
  EXPECT_EQ(b.g.app.fps, 100);
  b.frame(10);  // 260 ms: 25 frames counted before this one
  EXPECT_EQ(b.g.app.fps, 100);
  EXPECT_EQ(b.g.app.framecount, 1);
}

TEST(FrameTiming, FpsIsFourTimesTheFramesOfTheLastWindowAndNeverZero) {
  struct Case {
    uint32_t ms;  // per frame
    int frames;
    int expected;
  } cases[] = {{16, 200, 64}, {5, 400, 204}, {400, 10, 4}, {1000, 5, 4}};
  for (const Case& c : cases) {
    BareGame b;
    for (int i = 0; i < c.frames; ++i) b.frame(c.ms);
    EXPECT_EQ(b.g.app.fps, c.expected) << c.ms << " ms per frame";
    EXPECT_EQ(b.g.app.fps % 4, 0);
  }
}

TEST(FrameTiming, AnimTimersResetAtTheStartOfTheFrameThatFindsThemAt3000) {
  BareGame b;
  b.g.app.anim1 = 3000;
  b.g.app.anim2 = 2999;
  b.frame(10);  // fps is 100: each timer grows by 8
  EXPECT_EQ(b.g.app.anim1, 8);
  EXPECT_EQ(b.g.app.anim2, 3007);
  b.frame(10);
  EXPECT_EQ(b.g.app.anim2, 8);
}

TEST(FrameTiming, OddframeFlipsEveryFrame) {
  BareGame b;
  const int first = b.g.app.oddframe;
  b.frame(10);
  EXPECT_EQ(b.g.app.oddframe, 1 - first);
  b.frame(10);
  EXPECT_EQ(b.g.app.oddframe, first);
}

TEST(DisplayMode, OnlyTheExact640NameStartsTheBigMode) {
  struct Case {
    const char* tarkkuus;
    int width;
  } cases[] = {{"dm640x480x8", 640}, {"dm320x240x8", 320}, {"", 320},
               {"DM640X480X8", 320}, {"dm640x480", 320},   {"dm640x480x8x", 320}};
  for (const Case& c : cases) {
    TempGameDir dir("display-mode");
    std::ofstream(dir.dir / "zarvo.INI") << "[asetukset]\r\ntarkkuus=" << c.tarkkuus
                                         << "\r\näänet=0\r\n";
    InDirectory in(dir.dir);
    FreshGame fresh;
    Game& g = fresh.g;
    FormCreate(g);
    startDisplay(g);
    setgeometry(g);
    EXPECT_EQ(g.cfg.tarkkuus, c.tarkkuus);
    EXPECT_EQ(g.display.back->width(), c.width) << '"' << c.tarkkuus << '"';
    EXPECT_EQ(g.app.vieww, c.width / 2);
    EXPECT_EQ(g.app.lowres, c.width == 320 ? 1 : 0);
  }
}

TEST(KeyPress, LevelFileNameEntry) {
  BareGame b;
  AppState& a = b.g.app;
  a.menupage = MenuPage::tallenna;
  a.levelfile = "";
  FormKeyPress(b.g, 8);  // backspace on an empty name leaves it empty
  EXPECT_EQ(a.levelfile, "");
  for (int c : {int('k'), int('a'), int('t'), int('u'), 246}) FormKeyPress(b.g, c);
  EXPECT_EQ(a.levelfile, "katuö");  // "ö" is only typed; the overlay has its own key
  EXPECT_FALSE(a.debugview);
  FormKeyPress(b.g, 8);
  EXPECT_EQ(a.levelfile, "katu");
  FormKeyPress(b.g, 27);  // escape does nothing here
  EXPECT_EQ(a.menupage, MenuPage::tallenna);
  EXPECT_EQ(a.levelfile, "katu");
}

TEST(KeyPress, GangNameEntryOnlyOnTheNameLine) {
  BareGame b;
  AppState& a = b.g.app;
  a.menupage = MenuPage::jengit;
  a.gangsel = 3;
  a.menusel = 1;
  FormKeyPress(b.g, 'x');
  EXPECT_EQ(b.g.gangs[3].nimi, "");
  a.menusel = 0;
  for (int c : {int('S'), 0xE4, int('!')}) FormKeyPress(b.g, c);
  EXPECT_EQ(b.g.gangs[3].nimi, "Sä!");
  FormKeyPress(b.g, 8);
  EXPECT_EQ(b.g.gangs[3].nimi, "Sä");
  FormKeyPress(b.g, 8);
  EXPECT_EQ(b.g.gangs[3].nimi, "S");
  FormKeyPress(b.g, 13);
  EXPECT_EQ(a.menusel, 1);
}

// The key right of L toggles the overlay once per press, in every mode,
// whatever character it types; typed characters do not.
TEST(KeyPress, DebugToggleByTheKeyRightOfL) {
  for (const ScreenMode mode : {ScreenMode::menu, ScreenMode::peli, ScreenMode::viritys, ScreenMode::editori}) {
    BareGame b;
    b.g.app.screenmode = mode;
    FormKeyPress(b.g, 246);
    EXPECT_FALSE(b.g.app.debugview) << mode;
    const bool held[] = {true, true, false, true, false, false};
    const bool shown[] = {true, true, true, false, false, false};
    for (size_t i = 0; i < std::size(held); ++i) {
      b.plat.keys[vk::Oe] = held[i];
      luekey(b.g);
      EXPECT_EQ(b.g.app.debugview, shown[i]) << mode << " frame " << i;
    }
  }
}

namespace {
struct ThrowingKeys : HeadlessPlatform {
  bool fail = true;
  bool keyDown(int vk) override {
    if (fail) throw DisplayError("Draw (BltFast) Failed");
    return HeadlessPlatform::keyDown(vk);
  }
};
}  // namespace

TEST(FrameErrors, AnExceptionInAFrameSkipsItsRestAndTheNextFrameRuns) {
  ThrowingKeys plat;
  Game g(plat);
  g.cfg.soundon = 0;
  startDisplay(g);
  setgeometry(g);
  g.app.screenmode = ScreenMode::menu;
  g.app.menupage = MenuPage::pää;
  g.display.running = true;
  g.app.lasttick = plat.now;
  const int odd = g.app.oddframe;
  plat.now += 10;
  testing::internal::CaptureStderr();
  AppIdle(g);  // the keyboard step throws: the rest of the frame is skipped
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("Draw (BltFast) Failed"), std::string::npos);
  EXPECT_EQ(plat.beeps, 1);
  EXPECT_EQ(plat.presents, 0);  // the half-drawn frame is not presented
  EXPECT_EQ(g.app.oddframe, odd);
  EXPECT_EQ(g.app.framecount, 0);
  plat.fail = false;
  plat.now += 10;
  AppIdle(g);
  EXPECT_EQ(plat.presents, 1);
  EXPECT_EQ(g.app.oddframe, 1 - odd);
  EXPECT_EQ(g.app.framecount, 1);
}
