// Files a player, an editor of text files or a download can put in the game
// folder: out-of-range numbers, levels with far-off coordinates, pipes and
// devices in place of files, UTF-16 text, long names, leftovers of a save
// that was killed, and wave files that claim more than they hold.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/keypress.h"
#include "app/startup.h"
#include "files/ini.h"
#include "files/level_file.h"
#include "files/savefile.h"
#include "files/wavfile.h"
#include "frontends/headless/headless.h"
#include "gfx/canvas.h"
#include "gfx/surface.h"
#include "gfx/utf8.h"
#include "support/fresh.h"
#include "support/gamedir.h"
#include "support/tempdir.h"
#include "world/level.h"

namespace fs = std::filesystem;

namespace {

struct Fixture : FreshGame {
};

// lueini on the text, with what it said.
std::string readSettings(Fixture& f, const fs::path& ini, const std::string& text) {
  writeBytes(ini, text);
  testing::internal::CaptureStderr();
  lueini(f.g, ini);
  return testing::internal::GetCapturedStderr();
}

int count(const std::string& s, const std::string& what) {
  int n = 0;
  for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + 1)) ++n;
  return n;
}

}  // namespace

// ---- numbers of the settings file ---------------------------------------------------

TEST(SettingsBounds, EveryGangFieldIsKeptToTheGangPagesRangeWithOneMessage) {
  struct Case {
    const char* key;
    int32_t value;
    int32_t want;
    int32_t Gang::*field;
  } cases[] = {
      {"kuva", 30000000, 9, &Gang::kuva},          {"kuva", -30000000, 0, &Gang::kuva},
      {"kestoa", 2147483647, 5, &Gang::kestoa},    {"nopeutta", 2147483647, 5, &Gang::nopeutta},
      {"nopeutta", -2147483647 - 1, -5, &Gang::nopeutta}, {"mekaanikot", 99, 5, &Gang::mekaanikot},
      {"talous", -6, -5, &Gang::talous},           {"points", -1, 0, &Gang::points},
      {"points", 1000000, 40, &Gang::points},      {"kuva", 9, 9, &Gang::kuva},
      {"kestoa", -5, -5, &Gang::kestoa},           {"points", 40, 40, &Gang::points},
  };
  TempDir tmp("bounds");
  for (const Case& c : cases) {
    Fixture f;
    const std::string err = readSettings(f, tmp / "zarvo.INI",
                                         std::string("[muut]\r\njenginum=3\r\n[jengi3]\r\n") + c.key + "=" +
                                             std::to_string(c.value) + "\r\n");
    EXPECT_EQ(f.g.gangs[3].*c.field, c.want) << c.key << " " << c.value;
    if (c.value == c.want) {
      EXPECT_EQ(err, "") << c.key;
    } else {
      EXPECT_EQ(count(err, "\n"), 1) << err;
      EXPECT_NE(err.find(std::string("jengi3 ") + c.key), std::string::npos) << err;
      EXPECT_NE(err.find("zarvo.INI"), std::string::npos) << err;
    }
  }
}

// The faults found: an emblem of 30 000 000 in the map build and the result
// picture, huge traits at the war start. Bounded on reading, a war played
// with such a file computes nothing out of range (the sanitizer build
// checks the arithmetic).
TEST(SettingsBounds, AWarWithGangsReadFromAHostileFileRunsItsFrames) {
  TempGameDir dir("hostile-gangs");
  writeBytes(dir.dir / "zarvo.INI",
             "[asetukset]\r\näänet=0\r\n[muut]\r\nkierroksia=2147483647\r\n"
             "[jengi0]\r\nkuva=30000000\r\nkestoa=2147483647\r\nnopeutta=2147483647\r\n"
             "[jengi1]\r\nkuva=-30000000\r\nkestoa=-2147483648\r\nnopeutta=-2147483648\r\n");
  InDirectory in(dir.dir);
  testing::internal::CaptureStderr();
  HeadlessDriver d;
  d.start();
  ASSERT_TRUE(d.startWar(WarOrder{MatchType::kilpa, {"rengas"}, {}}));
  d.runTo(200);
  testing::internal::GetCapturedStderr();
  Game& g = d.game();
  EXPECT_EQ(g.cfg.kierroksia, kMaxLaps);
  EXPECT_EQ(g.gangs[0].kuva, 9);
  EXPECT_EQ(g.bikes[0].maxhealth, 10 * 5 + 100);
  EXPECT_EQ(g.bikes[1].maxhealth, 10 * -5 + 100);
}

TEST(SettingsBounds, EveryNumericSettingIsClampedToItsRangeWithAMessage) {
  struct Case {
    const char* section;
    const char* key;
    int32_t Settings::*field;
    int32_t lo, hi;
  } cases[] = {
      {"asetukset", "loppuaika", &Settings::loppuaika, 60000, 3600000},
      {"asetukset", "rahat", &Settings::rahat, -99, 1000099},
      {"asetukset", "lataus", &Settings::lataus, 0, 509},
      {"asetukset", "mvoima", &Settings::mvoima, 0, 65},
      {"asetukset", "seteli", &Settings::seteli, 0, 100},
      {"muut", "jenginum", &Settings::jenginum, -1, lastgang},
      {"muut", "kentt", &Settings::kentt, -1, kLevelSlots - 1},
      {"muut", "kierroksia", &Settings::kierroksia, 1, kMaxLaps},
  };
  TempDir tmp("bounds");
  for (const Case& c : cases) {
    for (const int64_t v : {int64_t{2147483647}, int64_t{-2147483648}, int64_t{c.lo} - 1, int64_t{c.hi} + 1,
                            int64_t{c.lo}, int64_t{c.hi}}) {
      Fixture f;
      const std::string err = readSettings(
          f, tmp / "zarvo.INI", "[" + std::string(c.section) + "]\r\n" + c.key + "=" + std::to_string(v) + "\r\n");
      const int32_t want = static_cast<int32_t>(std::clamp<int64_t>(v, c.lo, c.hi));
      EXPECT_EQ(f.g.cfg.*c.field, want) << c.key << " " << v;
      EXPECT_EQ(err.find(c.key) != std::string::npos, want != v) << c.key << " " << v << ": " << err;
    }
  }
}

// What the pages can reach from inside the ranges reads back unchanged:
// bounding loses no setting the game itself wrote.
TEST(SettingsBounds, TheEndsThePagesReachReadBackWithoutAMessage) {
  TempDir tmp("bounds");
  const fs::path ini = tmp / "zarvo.INI";
  Fixture a;
  Settings& c = a.g.cfg;
  c.rahat = -99;
  c.lataus = 509;
  c.mvoima = 65;
  c.kierroksia = kMaxLaps;
  c.jenginum = 2;
  a.g.gangs[2] = Gang{"x", 9, -5, 5, -5, 5, 40};
  writeini(a.g, ini);
  Fixture b;
  testing::internal::CaptureStderr();
  lueini(b.g, ini);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(b.g.cfg.rahat, -99);
  EXPECT_EQ(b.g.cfg.lataus, 509);
  EXPECT_EQ(b.g.cfg.mvoima, 65);
  EXPECT_EQ(b.g.cfg.kierroksia, kMaxLaps);
  EXPECT_EQ(b.g.gangs[2].points, 40);
}

// ---- gang names ----------------------------------------------------------------------

TEST(GangName, OneLimitForTypingReadingAndWriting) {
  // Typing stops at the limit.
  Fixture t;
  t.g.app.menupage = MenuPage::jengit;
  t.g.app.menusel = 0;
  t.g.app.gangsel = 2;
  for (int i = 0; i < kMaxGangName + 10; ++i) FormKeyPress(t.g, 0xE4);  // ä, two bytes each
  EXPECT_EQ(utf8Length(t.g.gangs[2].nimi), kMaxGangName);
  FormKeyPress(t.g, 8);
  FormKeyPress(t.g, 'x');
  EXPECT_EQ(utf8Length(t.g.gangs[2].nimi), kMaxGangName);
  EXPECT_EQ(t.g.gangs[2].nimi.substr(t.g.gangs[2].nimi.size() - 1), "x");

  // A longer name in the file is cut, with a message, and written back cut.
  TempDir tmp("names");
  const fs::path ini = tmp / "zarvo.INI";
  Fixture f;
  const std::string err = readSettings(f, ini, "[jengi1]\r\nnimi=" + std::string(2000, 'n') + "ö\r\n");
  EXPECT_EQ(f.g.gangs[1].nimi, std::string(kMaxGangName, 'n'));
  EXPECT_NE(err.find("jengi1 nimi"), std::string::npos) << err;
  // Exactly the limit, with letters of two bytes, is kept whole.
  Fixture e;
  const std::string full = std::string("ö") + std::string(kMaxGangName - 1, 'a');
  EXPECT_EQ(readSettings(e, ini, "[jengi0]\r\nnimi=" + full + "\r\n"), "");
  EXPECT_EQ(e.g.gangs[0].nimi, full);

  f.g.gangs[0].nimi = std::string(kMaxGangName + 5, 'w');
  writeini(f.g, ini);
  const std::string text = readBytes(ini);
  EXPECT_NE(text.find("nimi=" + std::string(kMaxGangName, 'w') + "\r\n"), std::string::npos) << text;
  EXPECT_EQ(text.find(std::string(kMaxGangName + 1, 'w')), std::string::npos);
}

// ---- what the settings file is -------------------------------------------------------

TEST(SettingsFileKind, APipeOrADeviceIsNeitherWaitedOnNorReadNorReplaced) {
  TempDir tmp("kind");
  const fs::path fifo = tmp / "zarvo.INI";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (const fs::path& p : {fifo, fs::path("/dev/zero")}) {
    Fixture f;
    f.g.cfg.mvoima = 7;
    testing::internal::CaptureStderr();
    lueini(f.g, p);
    writeini(f.g, p);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(f.g.cfg.mvoima, 63) << p;  // the defaults
    EXPECT_NE(err.find(p.string()), std::string::npos) << err;
    EXPECT_NE(err.find("not a plain file"), std::string::npos) << err;
  }
  EXPECT_TRUE(fs::is_fifo(fifo));
}

TEST(SettingsFileKind, AFileOverTheSizeLimitIsRefusedWithAMessage) {
  TempDir tmp("kind");
  const fs::path ini = tmp / "zarvo.INI";
  const std::string big = "[asetukset]\r\nmvoima=3\r\n;" + std::string(kMaxReadBytes, 'x');
  Fixture f;
  const std::string err = readSettings(f, ini, big);
  EXPECT_EQ(f.g.cfg.mvoima, 63);
  EXPECT_NE(err.find("bytes"), std::string::npos) << err;
  writeini(f.g, ini);  // not overwritten: its lines would be lost
  EXPECT_EQ(fs::file_size(ini), big.size());
  // At the limit it is read.
  Fixture g;
  const std::string edge = "[asetukset]\r\nmvoima=3\r\n;";
  readSettings(g, ini, edge + std::string(kMaxReadBytes - edge.size(), 'x'));
  EXPECT_EQ(g.g.cfg.mvoima, 3);
}

TEST(SettingsFileKind, AUtf16FileIsReadAndWrittenBackInItsOwnEncoding) {
  for (const bool big : {false, true}) {
    TempDir tmp("utf16");
    const fs::path ini = tmp / "zarvo.INI";
    const std::string text = "; Muistiolla tallennettu\r\n[asetukset]\r\nmvoima=30\r\näänet=0\r\n"
                             "[jengi0]\r\nnimi=Öljy 𝄞\r\nkuva=4\r\n";
    Fixture f;
    EXPECT_EQ(readSettings(f, ini, utf8ToUtf16(text, big)), "");
    EXPECT_EQ(f.g.cfg.mvoima, 30);
    EXPECT_FALSE(f.g.cfg.äänet);
    EXPECT_EQ(f.g.gangs[0].nimi, "Öljy 𝄞");
    EXPECT_EQ(f.g.gangs[0].kuva, 4);
    f.g.cfg.mvoima = 33;
    writeini(f.g, ini);
    const std::string bytes = readBytes(ini);
    ASSERT_EQ(utf16Kind(bytes), big ? 2 : 1);
    EXPECT_EQ(bytes.size() % 2, 0u);
    const std::string back = utf16ToUtf8(bytes, big);
    EXPECT_EQ(back.find('\0'), std::string::npos);
    EXPECT_EQ(back.rfind("; Muistiolla tallennettu\r\n[asetukset]\r\n", 0), 0u) << back;
    EXPECT_NE(back.find("mvoima=33\r\n"), std::string::npos) << back;
    EXPECT_NE(back.find("nimi=Öljy 𝄞\r\n"), std::string::npos) << back;
    Fixture again;
    lueini(again.g, ini);
    EXPECT_EQ(again.g.cfg.mvoima, 33);
    EXPECT_EQ(again.g.gangs[0].nimi, "Öljy 𝄞");
  }
}

TEST(Utf16, SurrogatesPairsAndBrokenUnits) {
  EXPECT_EQ(utf16ToUtf8(std::string("\xFF\xFE" "A\0", 4), false), "A");
  EXPECT_EQ(utf16ToUtf8(std::string("\xFE\xFF\0A\xD8\x34\xDD\x1E", 8), true), "A𝄞");
  // A lone surrogate and an odd last byte.
  EXPECT_EQ(utf16ToUtf8(std::string("\xFF\xFE\x34\xD8" "B\0" "C", 7), false), "\xEF\xBF\xBD" "B");
  EXPECT_EQ(utf16Kind("\xEF\xBB\xBF[x]"), 0);
}

// ---- writing ---------------------------------------------------------------------------

TEST(SaveFile, ASymbolicLinkIsWrittenThroughToItsTarget) {
  TempDir tmp("link");
  fs::create_directory(tmp / "real");
  const fs::path target = tmp / "real" / "asetukset.ini";
  writeBytes(target, "[asetukset]\r\nmvoima=30\r\n; oma\r\n");
  const fs::path ini = tmp / "zarvo.INI";
  fs::create_symlink(fs::path("real") / "asetukset.ini", ini);
  Fixture f;
  lueini(f.g, ini);
  EXPECT_EQ(f.g.cfg.mvoima, 30);
  f.g.cfg.mvoima = 12;
  writeini(f.g, ini);
  EXPECT_TRUE(fs::is_symlink(ini));
  EXPECT_NE(readBytes(target).find("mvoima=12\r\n; oma\r\n"), std::string::npos);
  int files = 0;
  for (const auto& e : fs::directory_iterator(tmp / "real")) files += e.is_regular_file();
  EXPECT_EQ(files, 1);  // no temporary file left
}

TEST(SaveFile, StaleTemporaryFilesOfOursAreRemovedAtStart) {
  TempGameDir dir("leftovers");
  InDirectory in(dir.dir);
  fs::remove("kentät");
  fs::create_directory("kentät");
  const std::string live = std::to_string(static_cast<long>(::getppid()));
  // Written by games killed during a save, and one of a game still saving.
  const fs::path levels = "kentät";
  const std::vector<fs::path> stale = {"zarvo.INI.99999999.tmp", "ZARVO.ini.99999996.tmp", "data.dat.99999998.tmp",
                                       levels / ".tallennus.tmp", levels / "oma.sce.99999997.tmp"};
  const std::vector<fs::path> kept = {"zarvo.INI." + live + ".tmp", "zarvo.INI", "muu.99999999.tmp",
                                      "zarvo.INI.x1.tmp", levels / ("oma.sce." + live + ".tmp")};
  for (const fs::path& p : stale) writeBytes(p, "x");
  for (const fs::path& p : kept) writeBytes(p, "[asetukset]\r\n");
  removeleftovers();
  for (const fs::path& p : stale) EXPECT_FALSE(fs::exists(p)) << p;
  for (const fs::path& p : kept) EXPECT_TRUE(fs::exists(p)) << p;
}

TEST(SaveFile, ALevelIsSavedThroughATemporaryFileThatDoesNotStay) {
  TempGameDir dir("savemap");
  InDirectory in(dir.dir);
  fs::remove("kentät");
  fs::create_directory("kentät");
  FreshGame fresh;
  Game& g = fresh.g;
  g.lvl.nhouse = 1;
  g.lvl.houses[0] = House{10, 20, 3, true, false, 0, false};
  ASSERT_TRUE(savemap(g, "uusi"));
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator("kentät")) names.push_back(e.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"uusi.sce"});
  ASSERT_TRUE(luemap(g, "uusi"));
  EXPECT_EQ(g.lvl.houses[0].y, 20);
}

// ---- level coordinates -------------------------------------------------------------------

namespace {

LevelState smallLevel() {
  LevelState lv;
  lv.mapw = 800;
  lv.maph = 600;
  lv.ngate = 1;
  lv.gates[1] = Gate{100, 100, 0, 0, 200, 100, 1};
  lv.nhouse = 2;
  lv.houses[0] = House{50, 60, 1, true, false, 0, false};
  lv.houses[1] = House{300, 300, 5, true, false, 0, false};
  return lv;
}

}  // namespace

TEST(LevelBounds, ACoordinateFarOutsideTheMapRefusesTheLevelAtItsLine) {
  // Lines of the file: 6 header lines, gate 0 on 7-11, gate 1 on 12-16 (x1,
  // x2, y1, y2, id), house 0 on 17-23 (x, y, look, ...), house 1 on 24-30.
  struct Case {
    const char* what;
    int line;
    int32_t value;
    bool ok;
  } cases[] = {
      {"gate end 2e9 px away", 13, 2000000000, false},
      {"gate at the lowest int", 12, -2147483647 - 1, false},
      {"gate y far below", 15, 600 + kLevelMargin + 1, false},
      {"gate y at the margin", 15, 600 + kLevelMargin, true},
      {"gate x at the margin", 12, -kLevelMargin, true},
      {"gate x past the margin", 12, -kLevelMargin - 1, false},
      {"house at the lowest int", 24, -2147483647 - 1, false},
      {"pit at 2.1e9", 18, 2100000000, false},
      {"pit at -2.1e9", 17, -2100000000, false},
      {"house x at the margin", 24, 800 + kLevelMargin, true},
      {"house x past it", 24, 800 + kLevelMargin + 1, false},
  };
  for (const Case& c : cases) {
    std::string text = levelText(smallLevel());
    // Replace line c.line.
    size_t at = 0;
    for (int l = 1; l < c.line; ++l) at = text.find("\r\n", at) + 2;
    text.replace(at, text.find("\r\n", at) - at, std::to_string(c.value));
    LevelState lv;
    int line = 0;
    std::string why;
    EXPECT_EQ(readLevelText(text, MatchType::deathmatch, lv, line, why), c.ok) << c.what << ": " << why;
    if (!c.ok) {
      EXPECT_EQ(line, c.line) << c.what;
      EXPECT_NE(why.find(std::to_string(c.value)), std::string::npos) << c.what << ": " << why;
    }
  }
}

// A gate 2e9 px long was plotted pixel by pixel every frame. Now the canvas
// walks only what reaches the surface, and sets the same pixels.
TEST(LineClipping, ALineFromFarAwaySetsThePixelsOfItsVisiblePartQuickly) {
  const auto pixels = [](int x0, int y0, int x1, int y1, PenStyle style) {
    SurfacePtr s = createSurface(64, 48);
    fillColor(*s, 0xFFFF);
    Canvas& c = s->canvas();
    c.pen.style = style;
    c.moveTo(x0, y0);
    c.lineTo(x1, y1);
    std::string out;
    for (int y = 0; y < 48; ++y)
      for (int x = 0; x < 64; ++x) out += s->pixel(x, y) == 0xFFFF ? '.' : '#';
    return out;
  };
  // Diagonals through the corner: far and near give the same pixels.
  EXPECT_EQ(pixels(-2000000000, -2000000000, 2000000000, 2000000000, PenStyle::Solid),
            pixels(-100, -100, 100, 100, PenStyle::Solid));
  EXPECT_EQ(pixels(2147483647, 10, -2147483647 - 1, 10, PenStyle::Solid), pixels(100, 10, -100, 10, PenStyle::Solid));
  // A shallow line from far away, checked against a short one on the same
  // ideal line: y = 5 + (x + 1e9) / 2e8 rounds to 10 over the surface.
  EXPECT_EQ(pixels(-1000000000, 5, 1000000000, 15, PenStyle::Solid), pixels(-10, 10, 100, 10, PenStyle::Solid));
  // The dash keeps its place: drawn from x = -1000, pixel x is set when
  // (x + 1000) mod 24 < 18.
  const std::string dashed = pixels(-1000, 7, 1000, 7, PenStyle::Dash);
  for (int x = 0; x < 64; ++x) EXPECT_EQ(dashed[7 * 64 + x] == '#', (x + 1000) % 24 < 18) << x;
  // Wholly outside: nothing.
  EXPECT_EQ(pixels(-5000, -100, 5000, -90, PenStyle::Solid), std::string(64 * 48, '.'));
  // Unclipped, the lines above took minutes each.
}

// ---- sounds -----------------------------------------------------------------------------

TEST(WaveSize, AChunkClaimingMoreThanTheFileHoldsIsRefusedBeforeLoading) {
  // 60 bytes: RIFF header, a 16-byte fmt chunk and a data chunk of 4 GiB - 1.
  std::string w = "RIFF";
  const auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) w += static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  const auto u16 = [&](uint16_t v) {
    w += static_cast<char>(v & 0xFF);
    w += static_cast<char>(v >> 8);
  };
  u32(52);
  w += "WAVEfmt ";
  u32(16);
  u16(1);
  u16(1);
  u32(22050);
  u32(44100);
  u16(2);
  u16(16);
  w += "data";
  u32(0xFFFFFFFFu);
  w += std::string(60 - w.size(), '\0');
  ASSERT_EQ(w.size(), 60u);
  std::vector<int16_t> out;
  std::string err;
  EXPECT_FALSE(loadwave(w, out, err));
  EXPECT_NE(err.find("4294967295"), std::string::npos) << err;
  EXPECT_NE(err.find("data"), std::string::npos) << err;
  // The same with the true size loads.
  w.replace(40, 4, std::string("\x10\0\0\0", 4));
  EXPECT_TRUE(loadwave(w, out, err)) << err;
  EXPECT_EQ(out.size(), 8u);
  // The fmt chunk too.
  std::string badfmt = w;
  badfmt.replace(16, 4, std::string("\0\0\0\x7F", 4));
  EXPECT_FALSE(loadwave(badfmt, out, err));
  EXPECT_NE(err.find("fmt"), std::string::npos) << err;
}

// ---- tables of the files at their bounds ---------------------------------------------

TEST(Capacity, HousesGatesAndPitsFillTheirTablesAndOneMoreIsRefused) {
  LevelState full;
  full.mapw = full.maph = 2000;
  full.nhouse = kMaxHouse;
  full.ngate = kMaxGate;
  for (int i = 0; i <= kMaxGate; ++i) full.gates[i] = Gate{i, 0, 0, 0, i, 10, i};
  // The first kPitSlots houses are player 0's pits.
  for (int i = 0; i <= kMaxHouse; ++i)
    full.houses[i] = House{i, i, i < kPitSlots ? 1 : 5, false, false, 0, false};
  LevelState lv;
  int line = 0;
  std::string why;
  ASSERT_TRUE(readLevelText(levelText(full), MatchType::deathmatch, lv, line, why)) << line << " " << why;
  EXPECT_EQ(lv.nhouse, kMaxHouse);
  EXPECT_EQ(lv.ngate, kMaxGate);
  EXPECT_EQ(lv.npit0, kPitSlots);
  EXPECT_EQ(lv.houses[kMaxHouse].x, kMaxHouse);
  EXPECT_EQ(lv.gates[kMaxGate].y2, 10);

  // One pit more.
  full.houses[kPitSlots].look = 1;
  EXPECT_FALSE(readLevelText(levelText(full), MatchType::deathmatch, lv, line, why));
  EXPECT_NE(why.find("varikkoja"), std::string::npos) << why;
  // One house or gate more: refused on the count's line.
  std::string text = levelText(full);
  text.replace(0, text.find("\r\n"), std::to_string(kMaxHouse + 1));
  EXPECT_FALSE(readLevelText(text, MatchType::deathmatch, lv, line, why));
  EXPECT_EQ(line, 1);
  LevelState gates = full;
  gates.houses[kPitSlots].look = 5;
  text = levelText(gates);
  size_t at = 0;
  for (int l = 1; l < 6; ++l) at = text.find("\r\n", at) + 2;
  text.replace(at, text.find("\r\n", at) - at, std::to_string(kMaxGate + 1));
  EXPECT_FALSE(readLevelText(text, MatchType::deathmatch, lv, line, why));
  EXPECT_EQ(line, 6);
}

TEST(Capacity, All51GangsMakeTheRoundTripAndTheLevelListHolds101Names) {
  TempDir tmp("capacity");
  const fs::path ini = tmp / "zarvo.INI";
  Fixture a;
  a.g.cfg.jenginum = lastgang;
  for (int i = 0; i <= lastgang; ++i)
    a.g.gangs[i] = Gang{"jengi " + std::to_string(i), i % 10, i % 11 - 5, 0, 0, 0, i % 41};
  writeini(a.g, ini);
  Fixture b;
  testing::internal::CaptureStderr();
  lueini(b.g, ini);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(b.g.cfg.jenginum, lastgang);
  for (int i = 0; i <= lastgang; ++i) {
    EXPECT_EQ(b.g.gangs[i].nimi, "jengi " + std::to_string(i));
    EXPECT_EQ(b.g.gangs[i].points, i % 41);
  }

  InDirectory in(tmp.dir);
  fs::create_directory("kentät");
  for (int i = 0; i < kLevelSlots + 5; ++i) writeBytes(fs::path("kentät") / ("k" + std::to_string(1000 + i) + ".sce"), "0");
  luekent(b.g);
  EXPECT_EQ(b.g.lvl.lastlevel, kLevelSlots - 1);
  EXPECT_EQ(b.g.lvl.levelnames[kLevelSlots - 1], "k" + std::to_string(1000 + kLevelSlots - 1));
}
