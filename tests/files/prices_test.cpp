// The price file "data.dat": its 23-character number form, reading with
// clamping and its faults, the prices, and saving only when the text changes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "files/prices.h"
#include "match/weapons/weapon.h"
#include "support/fresh.h"
#include "support/tempdir.h"

namespace fs = std::filesystem;

namespace {

// The base is built first, so g is ready when the weapon table is filled; the tests then set
// factors on top of it.
struct Fixture : FreshGame {
  Fixture() { fillweapons(g); }
};

// The last line gets its end too, so thirteen 23-character lines with the default end make 13 * 25
// = 325 bytes.
std::string lines(const std::vector<std::string>& ls, const char* end = "\r\n") {
  std::string out;
  for (const std::string& l : ls) out += l + end;
  return out;
}

// One line for each of weapons 0 to 12, alike, so a single check value serves the whole file.
std::string thirteen(const std::string& l) { return lines(std::vector<std::string>(13, l)); }

}  // namespace

TEST(PriceFile, FactorsAreWrittenIn23CharacterScientificForm) {
  struct Case {
    double v;
    const char* want;
  };
  // The width is a sign column (blank or minus), one digit, the point, fourteen decimals, E, the
  // exponent's sign and four digits: 1+1+1+14+1+1+4 = 23. So 0.0999 becomes 9.99 with exponent
  // -0002.
  const Case cases[] = {
      {1.0, " 1.00000000000000E+0000"},
      {1.25, " 1.25000000000000E+0000"},
      {0.5, " 5.00000000000000E-0001"},
      {1.5, " 1.50000000000000E+0000"},
      {1.001, " 1.00100000000000E+0000"},
      {0.0999, " 9.99000000000000E-0002"},
      {0.0, " 0.00000000000000E+0000"},
      {-1.5, "-1.50000000000000E+0000"},
      {12345.678, " 1.23456780000000E+0004"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(hintaluku(c.v), c.want);
    EXPECT_EQ(hintaluku(c.v).size(), 23u);
  }
}

TEST(PriceFile, ReadsAnyDecimalNotationAndClampsInto05To15) {
  struct Case {
    const char* line;
    double want;
  };
  // A number out of range is still a good number: 3 becomes 1.5, and 0.1 and -1 become 0.5,
  // without a message. Reading stops at the first character that cannot belong to the number.
  const Case cases[] = {
      {" 1.25000000000000E+0000", 1.25},
      {" 5.00000000000000E-0001", 0.5},
      {"1.1", 1.1},
      {"   0.75 and the rest of the line", 0.75},
      {"\t1.2", 1.2},
      {".6", 0.6},
      {"+1.3e0", 1.3},
      {"1", 1.0},
      {"3", 1.5},
      {"0.1", 0.5},
      {"-1", 0.5},
      {"1,4", 1.0},  // a comma ends the number
  };
  for (const Case& c : cases) {
    TempDir tmp("prices");
    writeBytes(tmp / "data.dat", thirteen(c.line));
    Fixture f;
    testing::internal::CaptureStderr();
    luehinta(f.g, tmp / "data.dat");
    // The silence matters for "1" and "1,4": their 1.0 is also what an unreadable line gives, and
    // just the missing message tells the two apart.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << c.line;
    for (int i = 0; i <= 12; ++i) EXPECT_DOUBLE_EQ(f.g.weapons[i].pricefactor, c.want) << c.line;
  }
}

TEST(PriceFile, LineEndsOfAnyKindRead) {
  // Thirteen different values, none outside 0.5 to 1.5, so clamping hides nothing and a line read
  // into the wrong slot shows. "\r\n" taken as two ends would shift them.
  const std::vector<std::string> ls = {"0.6", "0.7", "0.8", "0.9", "1.0", "1.1", "1.2",
                                       "1.3", "1.4", "1.5", "0.5", "0.55", "0.65"};
  for (const char* end : {"\r\n", "\n", "\r"}) {
    TempDir tmp("prices");
    std::string text = lines(ls, end);
    text.resize(text.size() - std::string(end).size());  // no end after the last line
    writeBytes(tmp / "data.dat", text);
    Fixture f;
    luehinta(f.g, tmp / "data.dat");
    for (int i = 0; i <= 12; ++i) EXPECT_DOUBLE_EQ(f.g.weapons[i].pricefactor, std::stod(ls[i]));
  }
}

TEST(PriceFile, AMissingShortOrBrokenFileGivesOneForWhatIsNotReadAndSaysSo) {
  struct Case {
    const char* what;
    std::optional<std::string> file;  // nothing: no file
    std::vector<double> want;
    const char* told;
  };
  const std::vector<double> ones(13, 1.0);
  std::vector<double> shortWant(13, 1.0);
  shortWant[0] = 0.6;
  shortWant[1] = 0.7;
  std::vector<double> brokenWant(13, 0.8);
  brokenWant[4] = 1.0;
  brokenWant[12] = 1.0;
  std::vector<std::string> broken(13, "0.8");
  broken[4] = "kahdeksan";
  broken[12] = "";
  const Case cases[] = {
      {"no file", std::nullopt, ones, "data.dat"},
      {"empty file", std::string(), ones, "lines 1, 2"},
      {"two lines", lines({"0.6", "0.7"}), shortWant, "lines 3, 4"},
      {"words on lines 5 and 13", lines(broken), brokenWant, "lines 5, 13 of 13"},
  };
  for (const Case& c : cases) {
    TempDir tmp("prices");
    if (c.file) writeBytes(tmp / "data.dat", *c.file);
    Fixture f;
    f.g.weapons[3].pricefactor = 0.9;  // every factor is set by the read
    testing::internal::CaptureStderr();
    luehinta(f.g, tmp / "data.dat");
    const std::string err = testing::internal::GetCapturedStderr();
    for (int i = 0; i <= 12; ++i)
      EXPECT_DOUBLE_EQ(f.g.weapons[i].pricefactor, c.want[i]) << c.what << " " << i;
    EXPECT_NE(err.find("data.dat"), std::string::npos) << c.what << ": " << err;
    EXPECT_NE(err.find(c.told), std::string::npos) << c.what << ": " << err;

    // The next save writes the file whole, even when no factor changed.
    savehinta(f.g, tmp / "data.dat");
    EXPECT_EQ(readBytes(tmp / "data.dat"), hintatext(f.g.weapons)) << c.what;
    // The defaults are now in the file as real lines, so a second read gives the same factors.
    luehinta(f.g, tmp / "data.dat");
    for (int i = 0; i <= 12; ++i)
      EXPECT_DOUBLE_EQ(f.g.weapons[i].pricefactor, c.want[i]) << c.what;
  }
}

TEST(PriceFile, PricesAreBasePriceTimesFactorRoundedHalfToEven) {
  Fixture f;
  // These factors are exact in binary, so the products are true ties. 62.5 goes down to 62 and
  // 112.5 to 112, where rounding half up would give 63 and 113; 37.5 below goes up to 38, which
  // cutting off would miss.
  f.g.weapons[1].pricefactor = 1.25;  // pistol 50: 62.5
  f.g.weapons[2].pricefactor = 0.75;  // minigun 500: 375
  f.g.weapons[6].pricefactor = 1.125; // engine 100: 112.5
  f.g.weapons[8].pricefactor = 1.0;
  f.g.weapons[0].pricefactor = 1.5;   // valmis costs nothing
  setprices(f.g);
  EXPECT_EQ(f.g.weapons[1].price, 62);
  EXPECT_EQ(f.g.weapons[2].price, 375);
  EXPECT_EQ(f.g.weapons[6].price, 112);
  EXPECT_EQ(f.g.weapons[8].price, 150);
  EXPECT_EQ(f.g.weapons[0].price, 0);
  f.g.weapons[1].pricefactor = 0.75;  // 37.5
  // Prices do not follow a factor by themselves; they must be set again after it changes.
  setprices(f.g);
  EXPECT_EQ(f.g.weapons[1].price, 38);
}

TEST(PriceFile, SavingClampsTheFactorsAndSetsThePrices) {
  TempDir tmp("prices");
  Fixture f;
  f.g.weapons[1].pricefactor = 1.6;
  f.g.weapons[2].pricefactor = 0.3;
  f.g.weapons[3].pricefactor = 1.25;
  f.g.weapons[-1].pricefactor = 7;  // the shrapnel is no shop item
  // Clamping comes before pricing and changes the factors in the game itself: 1.6 becomes 1.5 and
  // 50 * 1.5 = 75; 0.3 becomes 0.5 and 500 * 0.5 = 250.
  savehinta(f.g, tmp / "data.dat");
  EXPECT_DOUBLE_EQ(f.g.weapons[1].pricefactor, 1.5);
  EXPECT_DOUBLE_EQ(f.g.weapons[2].pricefactor, 0.5);
  EXPECT_EQ(f.g.weapons[1].price, 75);
  EXPECT_EQ(f.g.weapons[2].price, 250);
  EXPECT_EQ(f.g.weapons[3].price, 500);
  EXPECT_DOUBLE_EQ(f.g.weapons[-1].pricefactor, 7);
  const std::string text = readBytes(tmp / "data.dat");
  // Thirteen lines of 23 characters and two for the end. Index -1 is left out: with it there would
  // be a fourteenth line.
  EXPECT_EQ(text.size(), 13u * 25u);
  EXPECT_EQ(text.substr(0, 50), " 1.00000000000000E+0000\r\n 1.50000000000000E+0000\r\n");
}

TEST(PriceFile, TheShopSavesOnlyWhenTheTextChanges) {
  TempDir tmp("prices");
  const fs::path file = tmp / "data.dat";
  Fixture f;
  f.g.weapons[4].pricefactor = 1.1;
  savehinta(f.g, file);
  luehinta(f.g, file);
  // Frames without a change write nothing: the file, taken away, stays away.
  fs::remove(file);
  // The new text is compared with the one last read or written, not with the disk, so a file that
  // has gone is not noticed.
  for (int i = 0; i < 5; ++i) savehinta(f.g, file);
  EXPECT_FALSE(fs::exists(file));
  // A purchase moves a factor: the next frame writes.
  f.g.weapons[4].pricefactor += 0.042;
  savehinta(f.g, file);
  ASSERT_TRUE(fs::exists(file));
  EXPECT_NE(readBytes(file).find(" 1.14200000000000E+0000\r\n"), std::string::npos);
  // A factor pushed past 1.5 for one frame is clamped back, and the text
  // is what it was: no write.
  f.g.weapons[5].pricefactor = 1.5;
  savehinta(f.g, file);
  fs::remove(file);
  f.g.weapons[5].pricefactor = 1.55;
  // This holds because the factor is clamped before the texts are compared; 1.55 compared first
  // would count as a change.
  savehinta(f.g, file);
  EXPECT_FALSE(fs::exists(file));
  EXPECT_DOUBLE_EQ(f.g.weapons[5].pricefactor, 1.5);
}

TEST(PriceFile, AFailedSaveKeepsTheOldFileIsToldOnceAndIsTriedAgain) {
  TempDir tmp("prices");
  const fs::path file = tmp / "data.dat";
  Fixture f;
  savehinta(f.g, file);
  const std::string old = readBytes(file);
  // A folder under the very name the save uses for its temporary file makes the write fail, even
  // for root. The name must match the writer's, process id included, or nothing is blocked.
  const fs::path blocker = fs::path(file.string() + "." + std::to_string(getpid()) + ".tmp");
  fs::create_directory(blocker);
  f.g.weapons[9].pricefactor = 1.2;
  testing::internal::CaptureStderr();
  savehinta(f.g, file);
  savehinta(f.g, file);
  savehinta(f.g, file);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(readBytes(file), old);
  EXPECT_NE(err.find("data.dat"), std::string::npos) << err;
  // The first mention of the file must also be the start of the last message; a second message
  // would move the right-hand side further on.
  EXPECT_EQ(err.find("data.dat"), err.rfind("data.dat: prices")) << err;  // one message
  fs::remove(blocker);
  // No factor has changed since the failures, so this write shows that a failed text is not
  // remembered as saved.
  savehinta(f.g, file);
  EXPECT_EQ(readBytes(file), hintatext(f.g.weapons));
}

TEST(PriceFile, TheGameFolderFileIsFoundWithoutRegardToCase) {
  TempDir tmp("prices");
  writeBytes(tmp / "DATA.DAT", thirteen("0.9"));
  const fs::path old = fs::current_path();
  // Without a path the file is looked up in the game's folders, here the current one, so the test
  // moves there and must move back before the temporary folder goes.
  fs::current_path(tmp.dir);
  Fixture f;
  luehinta(f.g);
  f.g.weapons[0].pricefactor = 1.4;
  savehinta(f.g);
  // Where the file system ignores case, both names reach one file and exists() is true for either;
  // it counts as a second file just when the two are not equivalent.
  const bool lower = fs::exists(tmp / "data.dat") && !fs::equivalent(tmp / "data.dat", tmp / "DATA.DAT");
  fs::current_path(old);
  EXPECT_DOUBLE_EQ(f.g.weapons[1].pricefactor, 0.9);
  EXPECT_FALSE(lower);
  EXPECT_EQ(readBytes(tmp / "DATA.DAT").substr(0, 23), " 1.40000000000000E+0000");
}
