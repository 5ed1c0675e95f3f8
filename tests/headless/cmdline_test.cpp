// The command lines of the window program and the headless driver: help
// and version, and a bad command line refused with a message and status 2
// before anything starts.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/gamedir.h"
#include "support/tempdir.h"

namespace fs = std::filesystem;

namespace {

struct Ran {
  int status = -1;  // the exit status; -1 when the program did not exit
  std::string out, err;
};

// Runs `exe args` in `dir` with no display and a time limit, so that a
// command line taken by mistake cannot start a game that runs on.
Ran run(const std::string& exe, const std::string& args, const fs::path& dir) {
  const std::string cmd = "cd '" + dir.string() + "' && SDL_VIDEODRIVER=dummy timeout 60 '" + exe + "' " +
                          args + " >out.txt 2>err.txt";
  const int rc = std::system(cmd.c_str());
  Ran r;
  if (WIFEXITED(rc)) r.status = WEXITSTATUS(rc);
  r.out = readBytes(dir / "out.txt");
  r.err = readBytes(dir / "err.txt");
  return r;
}

struct BadLine {
  const char* args;
  const char* says;  // part of the message on stderr
};

}  // namespace

TEST(ZarvoArgs, HelpAndVersion) {
  TempDir dir("args");
  const Ran help = run(ZARVO_EXE, "--help", dir.dir);
  EXPECT_EQ(help.status, 0);
  for (const char* opt : {"--help", "--version", "--windowed", "--fullscreen", "--lang fi|en"})
    EXPECT_NE(help.out.find(opt), std::string::npos) << opt << " not in\n" << help.out;
  const Ran version = run(ZARVO_EXE, "--version", dir.dir);
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, std::string("zarvo ") + ZARVO_VERSION + "\n");
}

// Run in an empty folder: a line accepted by mistake would fail to load the
// game and end with status 1, not 2.
TEST(ZarvoArgs, ABadCommandLineIsRefusedWithStatusTwo) {
  TempDir dir("args");
  const BadLine cases[] = {
      {"--bogus", "--bogus"},
      {"extra", "extra"},
      {"--windowed --fullscreen", "excludes"},  // which one was meant?
      {"--windowed=no", "windowed"},
      {"-w", "-w"},
      {"--lang sv", "the language is fi or en, not 'sv'"},
      {"--lang", "--lang"},
      {"--host --no-upnp --rollback 3", "not '3'"},  // the input delay is at most 2
      {"--host --no-upnp --rollback one", "not 'one'"},
  };
  for (const BadLine& c : cases) {
    const Ran r = run(ZARVO_EXE, c.args, dir.dir);
    EXPECT_EQ(r.status, 2) << c.args << "\n" << r.err;
    EXPECT_NE(r.err.find("zarvo: "), std::string::npos) << c.args << "\n" << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << c.args << "\n" << r.err;
  }
}

TEST(HeadlessArgs, HelpListsEveryOption) {
  TempDir dir("args");
  const Ran help = run(ZARVO_HEADLESS_EXE, "--help", dir.dir);
  EXPECT_EQ(help.status, 0);
  for (const char* opt : {"--help", "--fps N", "--seed N", "--frames N", "--script FILE", "--shot FRAME=FILE",
                          "--state FRAME=FILE", "--mapshot FRAME=FILE", "--wallshot FRAME=FILE",
                          "--war TYPE:LEVEL[,LEVEL...]", "--stock PLAYER:ITEM=COUNT", "--lang fi|en"})
    EXPECT_NE(help.out.find(opt), std::string::npos) << opt << " not in\n" << help.out;
  EXPECT_EQ(run(ZARVO_HEADLESS_EXE, "-h", dir.dir).status, 0);
}

TEST(HeadlessArgs, ABadCommandLineIsRefusedWithStatusTwo) {
  TempDir dir("args");
  const BadLine cases[] = {
      {"--fps 0", "'0' is not a whole number from 1 to 10000"},
      {"--fps 10001", "from 1 to 10000"},
      {"--fps 0x10", "'0x10'"},  // decimal only
      {"--fps", "--fps"},        // the value missing
      {"--seed -1", "from 0 to 4294967295"},
      {"--seed 4294967296", "from 0 to 4294967295"},
      {"--frames 1e3", "'1e3'"},
      {"--frames 100000001", "from 0 to 100000000"},
      {"--shot 5", "'5' wants FRAME=FILE"},
      {"--state 5=", "'5=' wants FRAME=FILE"},
      {"--mapshot =map.png", "wants FRAME=FILE"},
      {"--wallshot -1=w.png", "--wallshot"},
      {"--shot 1=a.png 2=b.png", "2=b.png"},  // one value to each --shot
      {"--war bogus", "wants TYPE:LEVEL"},
      {"--war kilpa:rengas --war ralli:rengas", "deathmatch, kilpa or teurastus"},
      {"--stock 0:3=2", "--stock requires --war"},
      {"--war kilpa:rengas --stock 2:3=1", "the player is 0 or 1"},
      {"--war kilpa:rengas --stock 0:13=1", "the item is 0 to 12"},
      {"--nosuch", "--nosuch"},
      {"script.txt", "script.txt"},
      {"--lang english", "the language is fi or en, not 'english'"},
  };
  for (const BadLine& c : cases) {
    const Ran r = run(ZARVO_HEADLESS_EXE, c.args, dir.dir);
    EXPECT_EQ(r.status, 2) << c.args << "\n" << r.err;
    EXPECT_NE(r.err.find("zarvo-headless: "), std::string::npos) << c.args << "\n" << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << c.args << "\n" << r.err;
  }
}

// Numbers are read as decimals even with a leading zero, and the last of a
// repeated number counts.
TEST(HeadlessArgs, NumbersAreDecimalAndTheLastCounts) {
  TempGameDir game("args");
  const Ran r = run(ZARVO_HEADLESS_EXE, "--frames 3 --frames 010 --state 10=s.json --state 09=t.json", game.dir);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(fs::exists(game.dir / "s.json"));
  EXPECT_TRUE(fs::exists(game.dir / "t.json"));
}

// --lang changes the words on the pictures and nothing of the game: the
// same war in English has the same state and another picture, and a locale
// of the machine does not reach the driver.
TEST(HeadlessArgs, TheLanguageChangesThePictureAndNotTheState) {
  TempDir dir("args-lang");
  const std::string war = "--war deathmatch:kortteli --shop --frames 30 --data '" + std::string(ZARVO_GAME_DIR) + "'";
  const struct {
    const char* name;
    const char* args;
  } runs[] = {{"fi", ""}, {"en", "--lang en"}, {"locale", "LANG=en_US.UTF-8 LANGUAGE=en"}};
  for (const auto& r : runs) {
    const std::string env = std::string(r.name) == "locale" ? std::string(r.args) + " " : "";
    const std::string lang = env.empty() ? std::string(r.args) : "";
    const std::string cmd = "cd '" + dir.dir.string() + "' && " + env + "SDL_VIDEODRIVER=dummy timeout 60 '" +
                            ZARVO_HEADLESS_EXE + "' " + war + " " + lang + " --home home-" + r.name + " --shot 30=" +
                            r.name + ".png --state 30=" + r.name + ".json >/dev/null 2>" + r.name + ".err";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << r.name << ": " << readBytes(dir.dir / (std::string(r.name) + ".err"));
  }
  EXPECT_EQ(readBytes(dir.dir / "en.json"), readBytes(dir.dir / "fi.json"));
  EXPECT_TRUE(readBytes(dir.dir / "en.png") != readBytes(dir.dir / "fi.png")) << "the shop's words are English";
  EXPECT_TRUE(readBytes(dir.dir / "locale.png") == readBytes(dir.dir / "fi.png")) << "the locale reached the driver";
}
