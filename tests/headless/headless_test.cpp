// The headless driver: scripts, the virtual clock, typed characters and the
// debug overlay, state and screenshots.
#include <gtest/gtest.h>
#include <unistd.h>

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
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "gfx/canvas.h"
#include "support/fresh.h"
#include "support/gamedir.h"
#include "support/pngread.h"
#include "support/tempdir.h"

namespace {

std::string slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// A BMP screenshot as 8-bit RGB rows, top-down, read by SDL.
RgbPicture readBmpRgb(const std::filesystem::path& p) {
  RgbPicture pic;
  SDL_Surface* bmp = SDL_LoadBMP(p.string().c_str());
  if (!bmp) return pic;
  SDL_Surface* rgb = SDL_ConvertSurfaceFormat(bmp, SDL_PIXELFORMAT_RGB24, 0);
  SDL_FreeSurface(bmp);
  if (!rgb) return pic;
  pic.w = rgb->w;
  pic.h = rgb->h;
  for (int y = 0; y < rgb->h; ++y) {
    const uint8_t* row = static_cast<const uint8_t*>(rgb->pixels) + y * rgb->pitch;
    pic.rgb.insert(pic.rgb.end(), row, row + 3 * rgb->w);
  }
  SDL_FreeSurface(rgb);
  return pic;
}

}  // namespace

// Every 5-6-5 colour once: the PNG and the BMP shot carry the same pixels,
// each channel widened by repeating its top bits (so white stays 255).
TEST(HeadlessShot, PngAndBmpHoldEveryColourAlike) {
  TempDir dir("shot");
  Surface s(256, 256);
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x) s.setPixel(x, y, static_cast<uint16_t>(y * 256 + x));
  writeScreenshot(s, (dir / "all.png").string());
  writeScreenshot(s, (dir / "all.bmp").string());
  const RgbPicture png = readPngRgb(dir / "all.png");
  ASSERT_EQ(png.w, 256);
  ASSERT_EQ(png.h, 256);
  for (int v = 0; v < 65536; ++v) {
    const int r5 = v >> 11, g6 = (v >> 5) & 63, b5 = v & 31;
    const uint8_t* p = &png.rgb[static_cast<size_t>(v) * 3];
    ASSERT_EQ(p[0], (r5 << 3) | (r5 >> 2)) << v;
    ASSERT_EQ(p[1], (g6 << 2) | (g6 >> 4)) << v;
    ASSERT_EQ(p[2], (b5 << 3) | (b5 >> 2)) << v;
  }
  EXPECT_TRUE(readBmpRgb(dir / "all.bmp").rgb == png.rgb);
  EXPECT_FALSE(std::filesystem::exists(dir / "all.png.tmp"));
}

// The state as a JSON reader gets it back: text with quotes, backslashes,
// control characters and Latin-1 bytes, numbers JSON has no words for, and
// the keys in their order.
TEST(HeadlessState, AwkwardTextAndNumbersReadBack) {
  FreshGame fresh;
  Game& g = fresh.g;
  struct TextCase {
    const char* key;
    std::string* field;
    std::string set;
    std::string read;  // as UTF-8
  };
  const TextCase texts[] = {
      {"menumessage", &g.war.menumessage, "sano \"hei\" \\ \x01\t\n", "sano \"hei\" \\ \x01\t\n"},
      {"menupage", &g.app.menupage, "p\xe4\xe4", "pää"},  // Latin-1 from an old settings file
      {"levelfile", &g.app.levelfile, "kenttä", "kenttä"},  // UTF-8 as it is
      {"matchtype", &g.app.matchtype, "", ""},
  };
  for (const TextCase& c : texts) *c.field = c.set;
  g.bikes[0].x = std::numeric_limits<double>::quiet_NaN();
  g.bikes[0].y = std::numeric_limits<double>::infinity();
  g.bikes[1].x = 0.1;
  g.bikes[1].y = -1e-300;
  g.bikes[0].weapon = 3;
  g.weapons[3].ammo[0] = 7;
  g.bikes[1].weapon = WeaponTable::last + 1;  // no weapon: no magazine

  nlohmann::ordered_json j;
  ASSERT_NO_THROW(j = nlohmann::ordered_json::parse(stateJson(g)));
  for (const TextCase& c : texts) EXPECT_EQ(j[c.key], c.read) << c.key;
  const auto& b = j["bikes"];
  EXPECT_TRUE(b[0]["x"].is_null());
  EXPECT_TRUE(b[0]["y"].is_null());
  EXPECT_EQ(b[1]["x"].get<double>(), 0.1);
  EXPECT_EQ(b[1]["y"].get<double>(), -1e-300);
  EXPECT_EQ(b[0]["ammo"].get<double>(), 7);
  EXPECT_TRUE(b[1]["ammo"].is_null());
  EXPECT_TRUE(b[1]["reloading"].is_null());

  std::vector<std::string> keys;
  for (const auto& [k, v] : j.items()) keys.push_back(k);
  EXPECT_EQ(keys, (std::vector<std::string>{"screenmode", "menupage", "matchtype", "fps", "framecount",
                                            "anim1", "anim2", "oddframe", "debugview", "levelfile",
                                            "menusel", "gangsel", "winner", "battleno", "warlen",
                                            "starttick", "menumessage", "nproj", "nhenki", "nparticle",
                                            "npuff", "nesine", "bikes"}));
  keys.clear();
  for (const auto& [k, v] : b[0].items()) keys.push_back(k);
  EXPECT_EQ(keys, (std::vector<std::string>{"x", "y", "angle", "speed", "health", "maxhealth", "money",
                                            "laps", "checkpoint", "victims", "wins", "weapon", "dead",
                                            "maxspeed", "pushspeed", "reload", "inpit", "shake", "ammo",
                                            "reloading"}));
}

// The whole program as a reviewer runs it: typed characters, the debug
// overlay toggled twice, a state file and a screenshot, and the settings
// file written at the end.
TEST(HeadlessRun, TypesTogglesTheOverlayAndWritesStateAndShot) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("zarvo-headless-run-" + std::to_string(static_cast<long>(::getpid())));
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
  const auto state = [&](const char* name) { return nlohmann::json::parse(slurp(dir / name)); };
  nlohmann::json s4, s6, s8;
  ASSERT_NO_THROW(s4 = state("s4.json"));
  ASSERT_NO_THROW(s6 = state("s6.json"));
  ASSERT_NO_THROW(s8 = state("s8.json"));
  EXPECT_EQ(s4["debugview"], true);
  EXPECT_EQ(s6["debugview"], false);
  EXPECT_EQ(s8["debugview"], true);
  EXPECT_EQ(s8["screenmode"], "menu");
  EXPECT_EQ(s8["menupage"], "pää");
  ASSERT_TRUE(s8["bikes"].is_array());
  EXPECT_EQ(s8["bikes"].size(), 2u);
  EXPECT_TRUE(s8["bikes"][0].is_object());
  // The run ended as a quitting player's does: the settings file is written.
  EXPECT_NE(slurp(game.dir / "zarvo.INI").find("["), std::string::npos);
  // The PNG of the same frame holds the BMP's pixels.
  RgbPicture png;
  ASSERT_NO_THROW(png = readPngRgb(dir / "s8.png"));
  EXPECT_EQ(png.w, 640);
  EXPECT_EQ(png.h, 480);
  EXPECT_TRUE(png.rgb == readBmpRgb(dir / "s8.bmp").rgb);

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
