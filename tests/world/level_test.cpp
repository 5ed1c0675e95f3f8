// Level files: the line format both ways, the truth values, the pit lists of
// each match type, broken files, the level list and the level names.
#include <gtest/gtest.h>
#include <sched.h>
#include <stdlib.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "support/fresh.h"
#include "support/gamedir.h"
#include "support/tempdir.h"
#include "world/level.h"

namespace fs = std::filesystem;

namespace {

// A fresh temporary folder as the working directory for one test.
struct TempFolder {
  TempDir dir{"level"};
  InDirectory in{dir.dir};
};

struct TestGame : FreshGame {
  explicit TestGame(MatchType matchtype = MatchType::deathmatch) { g.app.matchtype = matchtype; }
};

void writeText(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}
std::string joinLines(const std::vector<std::string>& lines, const std::string& eol = "\r\n") {
  std::string s;
  for (const std::string& l : lines) s += l + eol;
  return s;
}

// A small valid level: two houses, one gate. Line numbers: 1-6 the header,
// 7-11 gate 0, 12-16 gate 1, 17-23 house 0 (19 its look, 20 its shadow),
// 24-30 house 1, 31-37 the working entry.
std::vector<std::string> baseLines() {
  return {"2",   "1200", "900", "49",    "2",     "1",     // header
          "1",   "2",    "3",   "4",     "5",              // gate 0
          "100", "300",  "400", "400",   "1",              // gate 1
          "100", "200",  "5",   "TRUE",  "FALSE", "FALSE", "0",    // house 0
          "400", "500",  "12",  "FALSE", "TRUE",  "TRUE",  "350",  // house 1
          "7",   "8",    "9",   "TRUE",  "TRUE",  "FALSE", "30"};  // working entry
}

// Everything a level file carries or a load derives, for comparisons.
std::string snapshot(const Game& g) {
  const LevelState& l = g.lvl;
  std::ostringstream o;
  o << l.nhouse << ' ' << l.mapw << ' ' << l.maph << ' ' << l.lastperson << ' ' << l.katu << ' '
    << l.ngate << ' ' << l.npit0 << ' ' << l.npit1 << ' ' << g.t.nhenki << '|';
  for (const House& h : l.houses)
    o << h.x << ',' << h.y << ',' << h.look << ',' << h.shadow << h.turned << h.ghost << ','
      << h.turn << ';';
  for (const Gate& t : l.gates)
    o << t.x1 << ',' << t.y1 << ',' << t.x2 << ',' << t.y2 << ',' << t.id << ',' << t.left << ','
      << t.top << ';';
  for (int i = 0; i < kPitSlots; ++i)
    o << l.pit0x[i] << ',' << l.pit0y[i] << ',' << l.pit1x[i] << ',' << l.pit1y[i] << ';';
  return o.str();
}

}  // namespace

TEST(LevelFile, SavedLevelLoadsBackFieldForFieldWithGateZeroAndTheWorkingEntry) {
  TempFolder tmp;
  TestGame a;
  LevelState& l = a.g.lvl;
  l.mapw = 3100;
  l.maph = 1700;
  l.lastperson = 120;
  l.katu = 4;
  l.nhouse = 3;
  l.ngate = 2;
  l.gates[0] = Gate{11, 12, 0, 0, 13, 14, 15};
  l.gates[1] = Gate{100, 200, 0, 0, 150, 260, 1};
  l.gates[2] = Gate{-40, 7, 0, 0, 300, -9, 77};
  l.houses[0] = House{10, 20, 5, true, false, 0, false};
  l.houses[1] = House{-30, 40, 38, false, true, 350, true};
  l.houses[2] = House{500, 600, 2, true, true, 90, true};
  l.houses[3] = House{1, 2, 1, false, false, 10, true};  // the working entry
  ASSERT_TRUE(savemap(a.g, "koe"));
  EXPECT_TRUE(a.g.lvl.lastError.empty());

  TestGame b;
  ASSERT_TRUE(luemap(b.g, "koe")) << b.g.lvl.lastError;
  const LevelState& r = b.g.lvl;
  EXPECT_EQ(r.mapw, 3100);
  EXPECT_EQ(r.maph, 1700);
  EXPECT_EQ(r.lastperson, 120);
  EXPECT_EQ(b.g.t.nhenki, 120);
  EXPECT_EQ(r.katu, 4);
  ASSERT_EQ(r.nhouse, 3);
  ASSERT_EQ(r.ngate, 2);
  for (int i = 0; i <= 2; ++i) {
    const Gate& x = l.gates[i];
    const Gate& y = r.gates[i];
    EXPECT_EQ(std::vector<int>({y.x1, y.y1, y.x2, y.y2, y.id}),
              std::vector<int>({x.x1, x.y1, x.x2, x.y2, x.id}))
        << "gate " << i;
  }
  for (int i = 0; i <= 3; ++i) {
    const House& x = l.houses[i];
    const House& y = r.houses[i];
    EXPECT_EQ(std::vector<int>({y.x, y.y, y.look, y.shadow, y.turned, y.ghost, y.turn}),
              std::vector<int>({x.x, x.y, x.look, x.shadow, x.turned, x.ghost, x.turn}))
        << "house " << i;
  }
  // Outside a race the look-2 house and the look-1 working entry are pits.
  ASSERT_EQ(r.npit0, 1);
  EXPECT_EQ(r.pit0x[0], 1);
  EXPECT_EQ(r.pit0y[0], 2);
  ASSERT_EQ(r.npit1, 1);
  EXPECT_EQ(r.pit1x[0], 500);
  EXPECT_EQ(r.pit1y[0], 600);
}

TEST(LevelFile, WritesOneValueALineWithCrLf) {
  TempFolder tmp;
  TestGame t;
  LevelState& l = t.g.lvl;
  l.nhouse = 1;
  l.lastperson = 49;
  l.katu = 3;
  l.houses[0] = House{100, 220, 5, true, false, 0, false};
  ASSERT_TRUE(savemap(t.g, "esimerkki"));
  EXPECT_EQ(readBytes("kentät/esimerkki.sce"),
            joinLines({"1", "2000", "2000", "49", "3", "0", "0", "0", "0", "0", "0", "100", "220",
                       "5", "TRUE", "FALSE", "FALSE", "0", "0", "0", "0", "FALSE", "FALSE",
                       "FALSE", "0"}));
  // Nothing else is left in the folder.
  int files = 0;
  for (const auto& e : fs::directory_iterator("kentät")) {
    (void)e;
    ++files;
  }
  EXPECT_EQ(files, 1);
}

TEST(LevelFile, OnlyTheExactLineFalseIsFalse) {
  struct Case {
    std::string line;
    bool value;
  } cases[] = {{"FALSE", false}, {"TRUE", true},   {"true", true}, {"false", true},
               {"TRUE ", true},  {"FALSE ", true}, {" FALSE", true}, {"", true},
               {"0", true}};
  for (const Case& c : cases) {
    for (const std::string eol : {"\r\n", "\n", "\r"}) {
      TempFolder tmp;
      std::vector<std::string> lines = baseLines();
      lines[19] = c.line;  // house 0's shadow
      writeText("kentät/arvot.sce", joinLines(lines, eol));
      TestGame t;
      ASSERT_TRUE(luemap(t.g, "arvot")) << t.g.lvl.lastError;
      EXPECT_EQ(t.g.lvl.houses[0].shadow, c.value) << "'" << c.line << "'";
      EXPECT_FALSE(t.g.lvl.houses[0].turned);
    }
  }
}

TEST(LevelFile, PitMarkersDependOnTheMatchType) {
  TempFolder tmp;
  // Houses of looks 0, 1, 2, 0, 1; the working entry has look 1.
  std::vector<std::string> lines = {"5", "2000", "2000", "-1", "0", "0", "0", "0", "0", "0", "0"};
  const int looks[] = {0, 1, 2, 0, 1, 1};
  for (int i = 0; i < 6; ++i) {
    for (const std::string& v : {std::to_string(i * 100), std::to_string(i * 10 + 5),
                                 std::to_string(looks[i]), std::string("FALSE"),
                                 std::string("FALSE"), std::string("TRUE"), std::string("0")})
      lines.push_back(v);
  }
  writeText("kentät/varikot.sce", joinLines(lines));

  TestGame race(MatchType::kilpa);
  ASSERT_TRUE(luemap(race.g, "varikot"));
  const LevelState& r = race.g.lvl;
  ASSERT_EQ(r.npit0, 2);
  ASSERT_EQ(r.npit1, 2);
  EXPECT_EQ((std::vector<int>{r.pit0x[0], r.pit0y[0], r.pit0x[1], r.pit0y[1]}),
            (std::vector<int>{0, 5, 300, 35}));
  EXPECT_EQ((std::vector<int>{r.pit1x[0], r.pit1y[0], r.pit1x[1], r.pit1y[1]}),
            (std::vector<int>{0, 5, 300, 35}));
  EXPECT_EQ(race.g.t.nhenki, -1);

  for (const MatchType type : {MatchType::deathmatch, MatchType::teurastus}) {
    TestGame dm(type);
    ASSERT_TRUE(luemap(dm.g, "varikot"));
    const LevelState& d = dm.g.lvl;
    // The look-1 working entry (index 5) counts as well.
    ASSERT_EQ(d.npit0, 3) << type;
    EXPECT_EQ((std::vector<int>{d.pit0x[0], d.pit0x[1], d.pit0x[2]}),
              (std::vector<int>{100, 400, 500}));
    ASSERT_EQ(d.npit1, 1) << type;
    EXPECT_EQ(d.pit1x[0], 200);
    EXPECT_EQ(d.pit1y[0], 25);
  }
}

TEST(LevelFile, ABrokenFileIsRejectedWithFileLineAndReasonAndTheLevelStaysAsItWas) {
  using Lines = std::vector<std::string>;
  struct Case {
    const char* what;
    std::function<void(Lines&)> breakIt;
    int line;
    const char* reason;
  } cases[] = {
      {"word for a number", [](Lines& l) { l[1] = "leveä"; }, 2, "ei ole kokonaisluku"},
      {"number with junk", [](Lines& l) { l[11] = "100px"; }, 12, "ei ole kokonaisluku"},
      {"empty number line", [](Lines& l) { l[36] = ""; }, 37, "ei ole kokonaisluku"},
      {"too big a number", [](Lines& l) { l[17] = "99999999999"; }, 18, "ei ole kokonaisluku"},
      {"ends in the gates", [](Lines& l) { l.resize(14); }, 15, "tiedosto loppuu kesken"},
      {"no working entry", [](Lines& l) { l.resize(30); }, 31, "tiedosto loppuu kesken"},
      {"ends on a flag", [](Lines& l) { l.resize(33); }, 34, "tiedosto loppuu kesken"},
      {"empty file", [](Lines& l) { l.clear(); }, 1, "tiedosto loppuu kesken"},
      {"too many houses", [](Lines& l) { l[0] = "501"; }, 1, "liikaa taloja 501"},
      {"negative houses", [](Lines& l) { l[0] = "-1"; }, 1, "talojen määrä -1"},
      {"too many gates", [](Lines& l) { l[5] = "101"; }, 6, "liikaa portteja 101"},
      {"negative gates", [](Lines& l) { l[5] = "-2"; }, 6, "porttien määrä -2"},
      {"negative width", [](Lines& l) { l[1] = "-5"; }, 2, "kentän leveys -5"},
      {"zero height", [](Lines& l) { l[2] = "0"; }, 3, "kentän korkeus 0"},
      {"absurd width", [](Lines& l) { l[1] = "2000000"; }, 2, "kentän leveys 2000000"},
      {"width past the largest map", [](Lines& l) { l[1] = "8193"; }, 2, "kentän leveys 8193 ei kelpaa (1 - 8192)"},
      {"height past the largest map", [](Lines& l) { l[2] = "10000"; }, 3, "kentän korkeus 10000 ei kelpaa (1 - 8192)"},
      {"too many persons", [](Lines& l) { l[3] = "501"; }, 4, "ihmisten määrä 501"},
      {"no such picture", [](Lines& l) { l[25] = "39"; }, 26, "talon kuvaa 39"},
  };
  for (const Case& c : cases) {
    TempFolder tmp;
    TestGame t;
    writeText("kentät/hyvä.sce", joinLines(baseLines()));
    ASSERT_TRUE(luemap(t.g, "hyvä"));
    const std::string before = snapshot(t.g);
    Lines lines = baseLines();
    c.breakIt(lines);
    writeText("kentät/rikki.sce", joinLines(lines));
    testing::internal::CaptureStderr();
    EXPECT_FALSE(luemap(t.g, "rikki")) << c.what;
    const std::string err = testing::internal::GetCapturedStderr();
    const std::string expected =
        "kentät/rikki.sce rivi " + std::to_string(c.line) + " " + c.reason;
    EXPECT_EQ(t.g.lvl.lastError.substr(0, expected.size()), expected) << c.what;
    EXPECT_NE(err.find(t.g.lvl.lastError), std::string::npos) << c.what;
    EXPECT_EQ(snapshot(t.g), before) << c.what;
  }
}

TEST(LevelFile, MissingFileAndFullPitListAreRejectedToo) {
  TempFolder tmp;
  TestGame t;
  writeText("kentät/hyvä.sce", joinLines(baseLines()));
  ASSERT_TRUE(luemap(t.g, "hyvä"));
  const std::string before = snapshot(t.g);

  testing::internal::CaptureStderr();
  EXPECT_FALSE(luemap(t.g, "puuttuu"));
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(t.g.lvl.lastError, "kentät/puuttuu.sce tiedostoa ei löydy");
  EXPECT_EQ(snapshot(t.g), before);

  // 102 pits of player 0 do not fit the 101 places of the list; in a race
  // the same file has no pits at all and loads.
  std::vector<std::string> lines = {"102", "2000", "2000", "0", "0", "0", "0", "0", "0", "0", "0"};
  for (int i = 0; i <= 102; ++i)
    for (const char* v : {"10", "10", i < 102 ? "1" : "4", "FALSE", "FALSE", "TRUE", "0"})
      lines.push_back(v);
  writeText("kentät/täynnä.sce", joinLines(lines));
  testing::internal::CaptureStderr();
  EXPECT_FALSE(luemap(t.g, "täynnä"));
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(t.g.lvl.lastError, "kentät/täynnä.sce rivi " + std::to_string(11 + 101 * 7 + 3) +
                                   " liikaa varikkoja enintään 101");
  EXPECT_EQ(snapshot(t.g), before);
  t.g.app.matchtype = MatchType::kilpa;
  EXPECT_TRUE(luemap(t.g, "täynnä"));
  EXPECT_TRUE(t.g.lvl.lastError.empty());
}

TEST(LevelFile, HousesAndGatesBeyondTheFileKeepTheirValues) {
  TempFolder tmp;
  TestGame t;
  t.g.lvl.houses[10] = House{1, 2, 3, true, true, 4, true};
  t.g.lvl.gates[7] = Gate{5, 6, 0, 0, 7, 8, 9};
  writeText("kentät/pieni.sce", joinLines(baseLines()));
  ASSERT_TRUE(luemap(t.g, "pieni"));
  EXPECT_EQ(t.g.lvl.houses[10].turn, 4);
  EXPECT_EQ(t.g.lvl.gates[7].id, 9);
}

TEST(LevelFile, FoundWithoutRegardToCaseAndSavedOverTheSameFile) {
  TempFolder tmp;
  writeText("Kentät/KauPunki.SCE", joinLines(baseLines()));
  TestGame t;
  ASSERT_TRUE(luemap(t.g, "kaupunki")) << t.g.lvl.lastError;
  EXPECT_EQ(t.g.lvl.mapw, 1200);
  t.g.lvl.mapw = 1300;
  ASSERT_TRUE(savemap(t.g, "kaupunki"));
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator("Kentät")) names.push_back(e.path().filename());
  EXPECT_EQ(names, std::vector<std::string>{"KauPunki.SCE"});
  EXPECT_FALSE(fs::exists("kentät"));
  TestGame u;
  ASSERT_TRUE(luemap(u.g, "KAUPUNKI"));
  EXPECT_EQ(u.g.lvl.mapw, 1300);
}

TEST(LevelFile, NamesThatCouldLeaveTheFolderAreRefused) {
  TempFolder tmp;
  fs::create_directory("kentät");
  for (const std::string name : {"", "../pois", "..", "a/b", "a\\b", "/tmp/x", "x..y", "a\tb"}) {
    TestGame t;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(savemap(t.g, name)) << name;
    EXPECT_FALSE(luemap(t.g, name)) << name;
    testing::internal::GetCapturedStderr();
    EXPECT_FALSE(t.g.lvl.lastError.empty()) << name;
  }
  EXPECT_TRUE(fs::is_empty("kentät"));
  EXPECT_FALSE(fs::exists("pois.sce"));
  // Ordinary names, Finnish letters and blanks included, are fine.
  TestGame t;
  for (const std::string name : {"satama", "Iso kylä", "a.b", "x-1"})
    EXPECT_TRUE(savemap(t.g, name)) << name << t.g.lvl.lastError;
}

// On a full disk the editor says why its save failed, in words its font
// shows. The disk is a small tmpfs over the level folder, in a mount
// namespace of a child of its own (root only; skipped elsewhere).
TEST(LevelFile, OnAFullDiskTheSaveSaysTheDiskIsFull) {
  TempFolder tmp;
  fs::create_directory("kentät");
  const pid_t pid = fork();
  if (pid == 0) {
    if (unshare(CLONE_NEWNS) != 0 || mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        mount("tmpfs", "kentät", "tmpfs", 0, "size=16k") != 0)
      _exit(77);
    {
      std::ofstream fill("kentät/täyte", std::ios::binary);
      const std::string block(4096, 'x');
      for (int i = 0; i < 64 && fill; ++i) fill << block << std::flush;
    }
    TestGame t;
    const bool saved = savemap(t.g, "täysi");
    std::fprintf(stderr, "%s\n", t.g.lvl.lastError.c_str());
    _exit(!saved && t.g.lvl.lastError == "kentät/täysi.sce tallennus epäonnistui - levy on täynnä" ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "no tmpfs of our own here";
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(LevelFile, SavingMakesTheFolderWhenItIsMissing) {
  TempFolder tmp;
  TestGame t;
  ASSERT_TRUE(savemap(t.g, "uusi"));
  EXPECT_TRUE(fs::is_regular_file("kentät/uusi.sce"));
}

TEST(LevelList, SortedWithoutRegardToCaseWithoutDefault) {
  TempFolder tmp;
  for (const char* f : {"Default.SCE", "Kaupunki.sce", "a.sce", "Bb.SCE", "ab.sce", "ÄLä.sce"})
    writeText(fs::path("kentät") / f, "0\r\n");
  writeText("kentät/muistio.txt", "x");
  writeText("kentät/sce", "x");
  fs::create_directories("kentät/kansio.sce");
  TestGame t;
  luekent(t.g);
  ASSERT_EQ(t.g.lvl.lastlevel, 4);
  std::vector<std::string> got(t.g.lvl.levelnames.begin(), t.g.lvl.levelnames.begin() + 5);
  EXPECT_EQ(got, (std::vector<std::string>{"a", "ab", "bb", "kaupunki", "älä"}));
}

TEST(LevelList, EmptyOrMissingFolderGivesNoLevels) {
  TempFolder tmp;
  TestGame t;
  t.g.lvl.lastlevel = 3;
  luekent(t.g);
  EXPECT_EQ(t.g.lvl.lastlevel, -1);
  fs::create_directory("kentät");
  writeText("kentät/default.sce", "0\r\n");
  t.g.lvl.lastlevel = 3;
  luekent(t.g);
  EXPECT_EQ(t.g.lvl.lastlevel, -1);
}

TEST(LevelList, HoldsTheFirst101Names) {
  TempFolder tmp;
  for (int i = 0; i < 130; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "kentät/k%03d.sce", 129 - i);
    writeText(name, "0\r\n");
  }
  TestGame t;
  luekent(t.g);
  ASSERT_EQ(t.g.lvl.lastlevel, 100);
  EXPECT_EQ(t.g.lvl.levelnames[0], "k000");
  EXPECT_EQ(t.g.lvl.levelnames[100], "k100");
}
