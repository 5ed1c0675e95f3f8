// Finding the catalogue of a language beside the game's data: the game's own
// is found and used; a missing or broken one leaves the texts Finnish and
// says which file and why.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "files/language.h"
#include "files/paths.h"
#include "support/catalogue.h"
#include "support/tempdir.h"

namespace fs = std::filesystem;

namespace {

struct DataIn {
  explicit DataIn(const fs::path& data) { setGameFolders(GameFolders{data, data}); }
  ~DataIn() { setGameFolders(GameFolders{}); }
};

}  // namespace

TEST(SwitchLanguage, TheGamesOwnCatalogueIsFoundBesideItsData) {
  FinnishAfter after;
  DataIn in(ZARVO_GAME_DIR);
  EXPECT_EQ(switchlanguage(Language::english), "");
  EXPECT_EQ(currentlanguage(), Language::english);
  EXPECT_EQ(_("takaisin"), "back");
  EXPECT_EQ(switchlanguage(Language::suomi), "");
  EXPECT_EQ(_("takaisin"), "takaisin");
}

TEST(SwitchLanguage, AMissingOrBrokenCatalogueLeavesFinnishNamingTheFile) {
  FinnishAfter after;
  TempDir dir("language");
  DataIn in(dir.dir);
  std::string why = switchlanguage(Language::english);
  EXPECT_NE(why.find((dir.dir / "locale" / "en" / "LC_MESSAGES" / "zarvo.mo").string()), std::string::npos) << why;
  EXPECT_NE(why.find("stay Finnish"), std::string::npos) << why;
  EXPECT_EQ(currentlanguage(), Language::suomi);

  const fs::path mo = dir.dir / "locale" / "en" / "LC_MESSAGES" / "zarvo.mo";
  fs::create_directories(mo.parent_path());
  writeBytes(mo, "not a catalogue at all, but long enough");
  why = switchlanguage(Language::english);
  EXPECT_NE(why.find(mo.string() + ": not a message catalogue"), std::string::npos) << why;
  EXPECT_EQ(currentlanguage(), Language::suomi);
  EXPECT_EQ(_("takaisin"), "takaisin");
}
