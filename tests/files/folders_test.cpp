// The game's two folders: which ones a start chooses, lookups that read the
// player's folder before the shipped data, and every file the game writes
// landing in the player's folder, never in the data folder.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "files/folders.h"
#include "files/ini.h"
#include "files/paths.h"
#include "files/prices.h"
#include "frontends/headless/headless.h"
#include "support/fresh.h"
#include "support/gamedir.h"
#include "support/tempdir.h"
#include "world/level.h"

namespace fs = std::filesystem;

namespace {

// The folders put back to the current folder after a test.
struct FoldersSet {
  explicit FoldersSet(const GameFolders& f) { setGameFolders(f); }
  ~FoldersSet() { setGameFolders(GameFolders{}); }
};

void makeGameFolder(const fs::path& dir) {
  fs::create_directories(dir / "kuvat");
  fs::create_directories(dir / "kentät");
}

// Every file below dir with its bytes: what a run must leave as it was.
std::map<std::string, std::string> contents(const fs::path& dir) {
  std::map<std::string, std::string> out;
  for (const auto& e : fs::recursive_directory_iterator(dir, fs::directory_options::follow_directory_symlink))
    if (e.is_regular_file()) out[fs::relative(e.path(), dir).string()] = readBytes(e.path());
  return out;
}

struct Places {
  TempDir root{"folders"};
  fs::path cwd = root / "cwd", program = root / "bin", installed = root / "share", player = root / "player";
  int playerAsked = 0;
  Places() {
    for (const fs::path& p : {cwd, program, installed}) fs::create_directories(p);
  }
  FolderPlaces places() {
    FolderPlaces p;
    p.current = cwd;
    p.program = program;
    p.installedData = installed;
    p.playerFolder = [this]() -> std::optional<fs::path> {
      ++playerAsked;
      fs::create_directories(player);
      return player;
    };
    return p;
  }
};

}  // namespace

TEST(GameFolders, AGameFolderIsOneWithPicturesAndLevelsInAnyCase) {
  TempDir d("gamefolder");
  EXPECT_FALSE(isGameFolder(d.dir));
  fs::create_directories(d / "KUVAT");
  EXPECT_FALSE(isGameFolder(d.dir));
  writeBytes(d / "Kentät", "not a folder");
  EXPECT_FALSE(isGameFolder(d.dir));
  fs::remove(d / "Kentät");
  fs::create_directories(d / "KENTÄT");
  EXPECT_TRUE(isGameFolder(d.dir));
  EXPECT_FALSE(isGameFolder(d / "missing"));
}

// Which folder is which, for each place the game may find its data.
TEST(GameFolders, TheChoiceFollowsWhereTheDataIs) {
  struct Case {
    const char* what;
    bool cwd, program, installed;  // which places hold game data
    const char* data;               // "cwd", "program", "installed"
    const char* home;               // the same, or "player"
  };
  const Case cases[] = {
      {"run in a game folder", true, true, true, "cwd", "cwd"},
      {"run from an unpacked game folder elsewhere", false, true, true, "program", "program"},
      {"installed", false, false, true, "installed", "player"},
      {"no data anywhere: the current folder, as always", false, false, false, "cwd", "cwd"},
  };
  for (const Case& c : cases) {
    Places p;
    if (c.cwd) makeGameFolder(p.cwd);
    if (c.program) makeGameFolder(p.program);
    if (c.installed) makeGameFolder(p.installed);
    const std::map<std::string, fs::path> name{
        {"cwd", p.cwd}, {"program", p.program}, {"installed", p.installed}, {"player", p.player}};
    const GameFolders f = chooseFolders({}, p.places());
    EXPECT_EQ(f.data, name.at(c.data)) << c.what;
    EXPECT_EQ(f.home, name.at(c.home)) << c.what;
    // The player's folder is made only when it is used.
    EXPECT_EQ(p.playerAsked > 0, std::string(c.home) == "player") << c.what;
  }
}

TEST(GameFolders, AGameFolderThatCannotBeWrittenSendsThePlayersFilesHome) {
  for (const bool inCurrent : {true, false}) {
    Places p;
    makeGameFolder(inCurrent ? p.cwd : p.program);
    FolderPlaces places = p.places();
    places.writable = [](const fs::path&) { return false; };
    const GameFolders f = chooseFolders({}, places);
    EXPECT_EQ(f.data, inCurrent ? p.cwd : p.program);
    EXPECT_EQ(f.home, p.player);
  }
}

TEST(GameFolders, AFolderWithoutWritePermissionIsNotWritable) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes in any folder";
  TempDir d("readonly");
  EXPECT_TRUE(isWritableFolder(d.dir));
  fs::permissions(d.dir, fs::perms::owner_write, fs::perm_options::remove);
  EXPECT_FALSE(isWritableFolder(d.dir));
  fs::permissions(d.dir, fs::perms::owner_write, fs::perm_options::add);
}

TEST(GameFolders, FoldersNamedOnTheCommandLine) {
  Places p;
  makeGameFolder(p.cwd);
  const fs::path data = p.root / "data", home = p.root / "home" / "new";
  makeGameFolder(data);
  {
    // A data folder named alone is only read: the player's files go home.
    const GameFolders f = chooseFolders({data.string(), ""}, p.places());
    EXPECT_EQ(f.data, data);
    EXPECT_EQ(f.home, p.player);
  }
  {
    const GameFolders f = chooseFolders({data.string(), home.string()}, p.places());
    EXPECT_EQ(f.data, data);
    EXPECT_EQ(f.home, home);
    EXPECT_TRUE(fs::is_directory(home)) << "a named home folder is made";
  }
  {
    // A home named alone: the data is found as always.
    const GameFolders f = chooseFolders({"", home.string()}, p.places());
    EXPECT_EQ(f.data, p.cwd);
    EXPECT_EQ(f.home, home);
  }
  EXPECT_EQ(p.playerAsked, 1);
}

TEST(GameFolders, UnusableFoldersAreRefusedByName) {
  Places p;
  makeGameFolder(p.installed);
  writeBytes(p.root / "file", "x");
  struct Bad {
    FolderRequest req;
    std::string says;
  };
  const std::string empty = p.cwd.string(), missing = (p.root / "missing").string(),
                    file = (p.root / "file").string();
  const Bad cases[] = {
      {{missing, ""}, "--data " + missing + ": no such folder"},
      {{empty, ""}, "--data " + empty + ": no game data there"},
      {{"", (p.root / "file" / "home").string()}, "--home " + file + "/home: cannot make the folder"},
  };
  for (const Bad& c : cases) {
    try {
      chooseFolders(c.req, p.places());
      ADD_FAILURE() << c.says << ": accepted";
    } catch (const FolderError& e) {
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
    }
  }
  // Installed, with no folder of the player's own to be had.
  FolderPlaces none = p.places();
  none.playerFolder = [] { return std::optional<fs::path>(); };
  try {
    chooseFolders({}, none);
    ADD_FAILURE() << "no player folder: accepted";
  } catch (const FolderError& e) {
    EXPECT_NE(std::string(e.what()).find("--home DIR"), std::string::npos) << e.what();
  }
}

namespace {

// A shipped data folder and a player's folder, set as the game's folders.
struct TwoFolders {
  TempDir root{"two"};
  fs::path data = root / "data", home = root / "home";
  TwoFolders() {
    makeGameFolder(data);
    fs::create_directories(home);
  }
  FoldersSet set{GameFolders{data, home}};
};

struct TestGame : FreshGame {
};

}  // namespace

TEST(TwoFolders, LookupsReadThePlayersFileFirstThenTheShippedOne) {
  TwoFolders t;
  writeBytes(t.data / "kentät" / "rengas.sce", "shipped");
  writeBytes(t.data / "kentät" / "satama.sce", "shipped");
  fs::create_directories(t.home / "Kentät");
  writeBytes(t.home / "Kentät" / "Rengas.SCE", "mine");
  EXPECT_EQ(readBytes(findGameFile("kentät\\rengas.sce").value()), "mine");
  EXPECT_EQ(readBytes(findGameFile("kentät/satama.sce").value()), "shipped");
  EXPECT_FALSE(findGameFile("kentät\\muu.sce"));
  // What the game writes goes home, into a file of any case already there.
  EXPECT_EQ(userFile("zarvo.INI"), t.home / "zarvo.INI");
  writeBytes(t.home / "ZARVO.ini", "");
  EXPECT_EQ(userFile("zarvo.INI"), t.home / "ZARVO.ini");
  EXPECT_EQ(settingsFile(), t.home / "ZARVO.ini");
}

TEST(TwoFolders, TheLevelListShowsEachNameOnce) {
  TwoFolders t;
  for (const char* f : {"rengas.sce", "satama.sce", "default.sce"}) writeBytes(t.data / "kentät" / f, "0\r\n");
  fs::create_directories(t.home / "kentät");
  for (const char* f : {"Rengas.sce", "oma.sce"}) writeBytes(t.home / "kentät" / f, "0\r\n");
  TestGame g;
  luekent(g.g);
  ASSERT_EQ(g.g.lvl.lastlevel, 2);
  std::vector<std::string> got(g.g.lvl.levelnames.begin(), g.g.lvl.levelnames.begin() + 3);
  EXPECT_EQ(got, (std::vector<std::string>{"oma", "rengas", "satama"}));
}

TEST(TwoFolders, ASavedLevelGoesHomeEvenOverAShippedName) {
  TwoFolders t;
  writeBytes(t.data / "kentät" / "rengas.sce", "shipped");
  TestGame g;
  ASSERT_TRUE(savemap(g.g, "rengas")) << g.g.lvl.lastError;
  EXPECT_EQ(readBytes(t.data / "kentät" / "rengas.sce"), "shipped");
  ASSERT_TRUE(fs::is_regular_file(t.home / "kentät" / "rengas.sce"));
  EXPECT_EQ(readBytes(findGameFile("kentät\\rengas.sce").value()), readBytes(t.home / "kentät" / "rengas.sce"));
}

TEST(TwoFolders, PricesAreReadFromTheShippedFileAndSavedHome) {
  TwoFolders t;
  std::string shipped;
  for (int i = 0; i < 13; ++i) shipped += hintaluku(i == 3 ? 1.25 : 1.0) + "\r\n";
  writeBytes(t.data / "data.dat", shipped);
  TestGame g;
  luehinta(g.g);
  EXPECT_DOUBLE_EQ(g.g.weapons[3].pricefactor, 1.25);
  // Unchanged factors: nothing to write.
  savehinta(g.g);
  EXPECT_FALSE(fs::exists(t.home / "data.dat"));
  g.g.weapons[3].pricefactor = 1.5;
  savehinta(g.g);
  EXPECT_EQ(readBytes(t.data / "data.dat"), shipped);
  ASSERT_TRUE(fs::exists(t.home / "data.dat"));
  // From now on the player's own file is the one read.
  EXPECT_EQ(priceFile(), t.home / "data.dat");
  TestGame again;
  luehinta(again.g);
  EXPECT_DOUBLE_EQ(again.g.weapons[3].pricefactor, 1.5);
}

// A whole war on the shipped data: settings in the player's folder, the data
// folder as it was.
TEST(TwoFolders, AWarWritesOnlyInThePlayersFolder) {
  TempGameDir game("two-folders");
  TempDir home("two-home");
  const auto before = contents(game.dir);
  InDirectory keep(fs::current_path());
  HeadlessOptions opt;
  opt.folders = GameFolders{game.dir, home.dir};
  {
    FoldersSet reset{GameFolders{}};
    HeadlessDriver d(opt);
    d.start();
    ASSERT_TRUE(d.startWar(WarOrder{MatchType::deathmatch, {"rengas"}, {}}));
    d.runTo(120);
    d.finish();
  }
  EXPECT_TRUE(fs::is_regular_file(home / "zarvo.INI"));
  EXPECT_EQ(contents(game.dir), before);
}

namespace {

int runShell(const std::string& cmd) {
  const int rc = std::system(cmd.c_str());
  return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

}  // namespace

// The headless program laid out as installed, in a folder of its own: it
// finds its data beside itself and keeps the player's files in his home.
TEST(TwoFolders, AnInstalledProgramRunsWhereverItIsUnpacked) {
  TempDir root("installed");
  const fs::path bin = root / "usr/games", data = root / "usr/share/games/zarvo", home = root / "home",
                 cwd = root / "elsewhere";
  for (const fs::path& p : {bin, data, home, cwd}) fs::create_directories(p);
  fs::copy_file(ZARVO_HEADLESS_EXE, bin / "zarvo-headless");
  const fs::path game = ZARVO_GAME_DIR;
  for (const char* sub : {"kuvat", "äänet", "kentät"}) fs::create_directory_symlink(game / sub, data / sub);
  fs::copy_file(game / "data.dat", data / "data.dat");
  const std::string cmd = "cd '" + cwd.string() + "' && env -u XDG_DATA_HOME HOME='" + home.string() +
                          "' timeout 120 '" + (bin / "zarvo-headless").string() +
                          "' --war deathmatch:rengas --frames 60 2>'" + (root / "err.txt").string() + "'";
  EXPECT_EQ(runShell(cmd), 0) << readBytes(root / "err.txt");
  EXPECT_TRUE(fs::is_regular_file(home / ".local/share/zarvo/zarvo.INI"));
  EXPECT_FALSE(fs::exists(data / "zarvo.INI"));
  EXPECT_TRUE(fs::is_empty(cwd));
}

TEST(TwoFolders, ABadDataFolderStopsTheProgramsWithStatusTwo) {
  TempDir dir("baddata");
  for (const char* exe : {ZARVO_HEADLESS_EXE, ZARVO_EXE}) {
    const std::string cmd = "cd '" + dir.dir.string() + "' && SDL_VIDEODRIVER=dummy timeout 60 '" +
                            std::string(exe) + "' --data nowhere 2>err.txt";
    EXPECT_EQ(runShell(cmd), 2) << exe;
    EXPECT_NE(readBytes(dir / "err.txt").find("--data nowhere: no such folder"), std::string::npos)
        << readBytes(dir / "err.txt");
  }
}
