// The SDL back end's pure parts: where the picture lands in the window and
// how mouse points map back, typed text as Latin-1, and the start-up's stop
// when a step fails.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "frontends/sdl/startup.h"
#include "frontends/sdl/text.h"
#include "frontends/sdl/view.h"
#include "state/game.h"
#include "support/fresh.h"

namespace {

TEST(SdlView, WholeFactorWhereItFitsElseTheLargestFit) {
  struct Case {
    int outW, outH, bufW, bufH;
    ViewRect v;
  };
  const Case cases[] = {
      {1920, 1080, 640, 480, {320, 60, 1280, 960, true}},   // 2x, bars all round
      {1920, 1080, 320, 240, {320, 60, 1280, 960, true}},   // 4x
      {640, 480, 640, 480, {0, 0, 640, 480, true}},         // exact
      {2560, 1440, 640, 480, {320, 0, 1920, 1440, true}},   // 3x, bars at the sides
      {3840, 2160, 640, 480, {640, 120, 2560, 1920, true}}, // 4x
      {1280, 1024, 640, 480, {0, 32, 1280, 960, true}},     // 5:4: bars above and below
      {600, 480, 640, 480, {0, 15, 600, 450, false}},       // too narrow for 1x
      {800, 400, 640, 480, {133, 0, 533, 400, false}},      // too low for 1x
      {0, 0, 640, 480, {0, 0, 0, 0, false}},
  };
  for (const Case& c : cases) {
    const ViewRect v = fitView(c.outW, c.outH, c.bufW, c.bufH);
    EXPECT_EQ(v.x, c.v.x) << c.outW << "x" << c.outH;
    EXPECT_EQ(v.y, c.v.y) << c.outW << "x" << c.outH;
    EXPECT_EQ(v.w, c.v.w) << c.outW << "x" << c.outH;
    EXPECT_EQ(v.h, c.v.h) << c.outW << "x" << c.outH;
    EXPECT_EQ(v.whole, c.v.whole) << c.outW << "x" << c.outH;
    if (v.w > 0) {
      EXPECT_NEAR(static_cast<double>(v.w) / v.h, 4.0 / 3.0, 0.01);
    }
  }
}

TEST(SdlView, WindowPointsMapIntoTheBufferAndClampOnTheBars) {
  const ViewRect v = fitView(1920, 1080, 640, 480);  // 1280 x 960 at (320, 60)
  struct Case {
    int wx, wy, bx, by;
  };
  const Case cases[] = {
      {320, 60, 0, 0},       {321, 61, 0, 0},     {322, 62, 1, 1},     {1599, 1019, 639, 479},
      {0, 0, 0, 0},          {1919, 1079, 639, 479}, {960, 540, 320, 240}, {100, 540, 0, 240},
  };
  for (const Case& c : cases) {
    const BufferPoint p = windowToBuffer(c.wx, c.wy, 1920, 1080, 1920, 1080, v, 640, 480);
    EXPECT_EQ(p.x, c.bx) << c.wx << "," << c.wy;
    EXPECT_EQ(p.y, c.by) << c.wx << "," << c.wy;
  }
  // A high-density screen: the window has half the output's units.
  const BufferPoint hi = windowToBuffer(480, 270, 960, 540, 1920, 1080, v, 640, 480);
  EXPECT_EQ(hi.x, 320);
  EXPECT_EQ(hi.y, 240);
  // A fractional fit maps as well: 600 x 450 at (0, 15) over 640 x 480.
  const ViewRect f = fitView(600, 480, 640, 480);
  const BufferPoint q = windowToBuffer(300, 240, 600, 480, 600, 480, f, 640, 480);
  EXPECT_EQ(q.x, 320);
  EXPECT_EQ(q.y, 240);
}

TEST(SdlText, TextInputKeepsLatin1AndDropsTheRest) {
  struct Case {
    const char* utf8;
    std::vector<int> codes;
  };
  const Case cases[] = {
      {"abc", {'a', 'b', 'c'}},
      {"\xc3\xa4\xc3\xb6\xc3\xa5\xc3\x84\xc3\x96\xc3\x85", {228, 246, 229, 196, 214, 197}},  // äöåÄÖÅ
      {"\xc2\xa7 ~", {167, 32, '~'}},                                                         // § ~
      {"\xe2\x82\xac" "x" "\xf0\x9f\x98\x80", {'x'}},                                          // € x 😀
      {"\r\x1b\b\x7f", {}},  // control codes never come as text
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(latin1Codes(c.utf8), c.codes) << c.utf8;
  EXPECT_TRUE(latin1Codes(nullptr).empty());
}

TEST(SdlText, OnlyBackspaceEnterAndEscapeAreControlCharacters) {
  struct Case {
    SDL_Keycode sym;
    Uint16 mod;
    int code;
  };
  const Case cases[] = {
      {SDLK_BACKSPACE, KMOD_NONE, 8}, {SDLK_RETURN, KMOD_NONE, 13}, {SDLK_KP_ENTER, KMOD_NONE, 13},
      {SDLK_ESCAPE, KMOD_NONE, 27},   {SDLK_RETURN, KMOD_LALT, 0},  {SDLK_KP_ENTER, KMOD_RALT, 0},
      {SDLK_RETURN, KMOD_LCTRL, 13},  {SDLK_TAB, KMOD_NONE, 0},     {SDLK_DELETE, KMOD_NONE, 0},
      {SDLK_a, KMOD_NONE, 0},         {SDLK_F1, KMOD_NONE, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(controlCharOf(c.sym, c.mod), c.code) << c.sym << " mod " << c.mod;
}

// A start-up on the headless platform whose steps fail on demand.
struct StartRun : FreshGame {
  std::vector<std::string> ran;
  StartSteps steps(const std::string& failing) {
    const auto step = [this, failing](const std::string& name) {
      return [this, failing, name](Game&) {
        ran.push_back(name);
        if (name == failing) throw std::runtime_error(name + " failed");
      };
    };
    return {step("settings"), step("buffers"), step("window"), step("load")};
  }
};

TEST(SdlStartup, AFailureStopsInOrderWithoutWritingOverUnreadSettings) {
  struct Case {
    const char* failing;
    size_t stepsRun;
    bool shutDown;  // sulje ran (settings written back, everything released)
  };
  const Case cases[] = {
      {"settings", 1, false}, {"buffers", 2, true}, {"window", 3, true}, {"load", 4, true}, {"", 4, false},
  };
  // The shutdown writes the settings into the current folder: a scratch one.
  struct ScratchFolder {
    std::filesystem::path home = std::filesystem::current_path();
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("zarvo-sdl-startup-" + std::to_string(getpid()));
    ScratchFolder() {
      std::filesystem::remove_all(dir);
      std::filesystem::create_directories(dir);
      std::filesystem::current_path(dir);
    }
    ~ScratchFolder() {
      std::filesystem::current_path(home);
      std::filesystem::remove_all(dir);
    }
  } scratch;
  for (const Case& c : cases) {
    StartRun r;
    const auto failure = startUp(r.g, r.steps(c.failing));
    EXPECT_EQ(r.ran.size(), c.stepsRun) << c.failing;
    EXPECT_EQ(r.plat.quitCalled, c.shutDown) << c.failing;
    EXPECT_EQ(r.g.quitRequested, c.shutDown) << c.failing;
    if (*c.failing) {
      ASSERT_TRUE(failure.has_value()) << c.failing;
      EXPECT_EQ(*failure, std::string(c.failing) + " failed");
    } else {
      EXPECT_FALSE(failure.has_value());
    }
  }
}

}  // namespace
