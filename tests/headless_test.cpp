// The headless driver: scripts, the virtual clock, typed characters and the
// debug overlay, state and screenshots.
#include <gtest/gtest.h>

#include "frontends/headless/headless.h"
#include "platform/keys.h"

#include <SDL.h>

TEST(HeadlessScript, ParsesEveryEventKind) {
  const auto ev = parseScript(
      "# comment\n"
      "5 key down left\n"
      "6 key up f12\n"
      "2 text abc\\r\n"
      "7 mouse move 10 20\n"
      "8 mouse down 1 2 right\n",
      "t.txt");
  ASSERT_EQ(ev.size(), 5u);
  EXPECT_EQ(ev[0].frame, 2);  // sorted by frame
  EXPECT_EQ(ev[0].chars, (std::vector<int>{'a', 'b', 'c', 13}));
  EXPECT_EQ(ev[1].key, vk::Left);
  EXPECT_EQ(ev[2].key, vk::F12);
  EXPECT_EQ(ev[4].right, true);
}

TEST(HeadlessScript, RejectsBadLinesWithTheirNumber) {
  const char* bad[] = {"1 key down nosuchkey", "x key down left", "1 jump", "1 key sideways left",
                       "1 mouse move 1", "1 text"};
  for (const char* line : bad) {
    try {
      parseScript(std::string("# ok\n") + line + "\n", "s.txt");
      ADD_FAILURE() << "accepted: " << line;
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find("s.txt:2:"), std::string::npos) << e.what();
    }
  }
}

#include <filesystem>
#include <fstream>
#include <sstream>

#include "gfx/canvas.h"
#include "support/gamedir.h"

namespace {

std::string slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

}  // namespace

// The whole program as a reviewer runs it: typed characters, the debug
// overlay toggled twice, a state file and a screenshot, and the settings
// file written at the end.
TEST(HeadlessRun, TypesTogglesTheOverlayAndWritesStateAndShot) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / "zarvo-headless-run";
  fs::remove_all(dir);
  fs::create_directories(dir);
  {
    std::ofstream s(dir / "script.txt");
    s << "# toggle on, off and on again: the key right of L, taps shorter\n"
         "# than a frame included\n"
         "3 key down ö\n"
         "4 key up ö\n"
         "5 text xöy\\b\n"
         "5 key down oe\n"
         "5 key up oe\n"
         "7 key down ö\n"
         "7 key up ö\n";
  }
  TempGameDir game("headless-run");
  const std::string cmd = "cd '" + game.dir.string() + "' && " + ZARVO_HEADLESS_EXE +
                          " --fps 50 --seed 7 --frames 8 --script " + (dir / "script.txt").string() +
                          " --state 4=" + (dir / "s4.json").string() +
                          " --state 6=" + (dir / "s6.json").string() +
                          " --state 8=" + (dir / "s8.json").string() +
                          " --shot 8=" + (dir / "s8.png").string() +
                          " --shot 8=" + (dir / "s8.bmp").string();
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  EXPECT_NE(slurp(dir / "s4.json").find("\"debugview\":true"), std::string::npos);
  EXPECT_NE(slurp(dir / "s6.json").find("\"debugview\":false"), std::string::npos);
  const std::string s8 = slurp(dir / "s8.json");
  EXPECT_NE(s8.find("\"debugview\":true"), std::string::npos);
  EXPECT_NE(s8.find("\"screenmode\":\"menu\""), std::string::npos);
  EXPECT_NE(s8.find("\"menupage\":\"pää\""), std::string::npos);
  EXPECT_NE(s8.find("\"bikes\":[{"), std::string::npos);
  // The run ended as a quitting player's does: the settings file is written.
  EXPECT_NE(slurp(game.dir / "zarvo.INI").find("["), std::string::npos);
  const std::string png = slurp(dir / "s8.png");
  ASSERT_GT(png.size(), 8u);
  EXPECT_EQ(png.substr(1, 3), "PNG");

  // The overlay is blue text on yellow at (0, 15): read the BMP back.
  SDL_Surface* bmp = SDL_LoadBMP((dir / "s8.bmp").string().c_str());
  ASSERT_NE(bmp, nullptr) << SDL_GetError();
  SDL_Surface* rgb = SDL_ConvertSurfaceFormat(bmp, SDL_PIXELFORMAT_RGB888, 0);
  ASSERT_NE(rgb, nullptr);
  int yellow = 0, blue = 0;
  for (int y = 15; y < 15 + Canvas::textHeight(); ++y)
    for (int x = 0; x < 60; ++x) {
      const uint32_t px = static_cast<const uint32_t*>(rgb->pixels)[y * rgb->pitch / 4 + x] & 0xFFFFFF;
      if (px == 0xFFFF00) ++yellow;
      if (px == 0x0000FF) ++blue;
    }
  EXPECT_GT(yellow, 50);
  EXPECT_GT(blue, 10);
  SDL_FreeSurface(rgb);
  SDL_FreeSurface(bmp);
}

// A load that fails once the settings are read shuts the game down in order,
// as the windowed game does: the settings file is written.
TEST(HeadlessRun, AFailedLoadShutsDownInOrderWithTheSettingsWritten) {
  namespace fs = std::filesystem;
  TempGameDir game("failed-load");
  fs::remove(game.dir / "kuvat");
  InDirectory keep(fs::current_path());
  HeadlessOptions opt;
  opt.gameDir = game.dir.string();
  HeadlessDriver d(opt);
  testing::internal::CaptureStderr();
  EXPECT_THROW(d.start(), std::exception);
  testing::internal::GetCapturedStderr();
  EXPECT_TRUE(d.game().quitRequested);
  EXPECT_TRUE(fs::exists(game.dir / "zarvo.INI"));
}
