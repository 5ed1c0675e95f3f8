// The settings file "zarvo.INI": look-ups as the Windows profile functions
// make them, integers, defaults, writing back with every other line kept,
// the gang roster, and the rules of the settings page.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "files/ini.h"
#include "files/inifile.h"
#include "files/savefile.h"
#include "screens/menu/asetus.h"
#include "support/fresh.h"
#include "support/gamedir.h"
#include "support/tempdir.h"

namespace fs = std::filesystem;

namespace {

// Adds nothing to FreshGame. The tests reach the game through its member g. A test that needs two
// runs of the game builds two of these, one to write the file and one to read it, so that a value
// can pass from one to the other only through the file.
struct Fixture : FreshGame {
};

// What a first start writes: every setting at its default and two gangs.
const char* const kDefaultFile =
    "[asetukset]\r\n"
    "savutukset=1\r\n"
    "varjot=1\r\n"
    "grid=1\r\n"
    "tarkkuus=dm640x480x8\r\n"
    "loppuaika=60000\r\n"
    "rahat=100000\r\n"
    "lataus=100\r\n"
    "musiikit=1\r\n"
    "mvoima=63\r\n"
    "seteli=25\r\n"
    "äänet=1\r\n"
    "osoitin=1\r\n"
    "[muut]\r\n"
    "jenginum=1\r\n"
    "jengi0=0\r\n"
    "jengi1=1\r\n"
    "kentt=1\r\n"
    "kierroksia=2\r\n"
    "[jengi0]\r\n"
    "nimi=Kaahaajat\r\n"
    "kuva=0\r\n"
    "mekaanikot=0\r\n"
    "talous=0\r\n"
    "nopeutta=0\r\n"
    "kestoa=0\r\n"
    "points=0\r\n"
    "[jengi1]\r\n"
    "nimi=Rautakourat\r\n"
    "kuva=0\r\n"
    "mekaanikot=0\r\n"
    "talous=0\r\n"
    "nopeutta=0\r\n"
    "kestoa=0\r\n"
    "points=0\r\n";

}  // namespace

// ---- Look-ups ---------------------------------------------------------------

struct LookupCase {
  const char* what;
  // The whole text of a settings file, line ends spelled out because they are themselves under
  // test. It need not be UTF-8: some rows hold single Latin-1 bytes.
  std::string file;
  const char* section;
  const char* key;
  // nullopt means the key was not found. An empty string is a different answer: the key is there
  // and has no text, as in the rows "k=" and k="".
  std::optional<std::string> want;
};

TEST(IniLookup, ReadsValuesAsTheWindowsProfileFunctionsDo) {
  // The limit is 1023 characters, and the two-byte letter tells characters from bytes. 1023 of "ä"
  // take 2046 bytes in UTF-8, so a cut at 1023 bytes would keep only 511 letters and half of the
  // next one.
  const std::string a1023(1023, 'a');
  std::string ae1023;
  for (int i = 0; i < 1023; ++i) ae1023 += "ä";
  std::string ae2000;
  for (int i = 0; i < 2000; ++i) ae2000 += "ä";
  const LookupCase cases[] = {
      {"section and key without regard to case", "[ASETUKSET]\r\nSavuTukset=0\r\n", "asetukset",
       "savutukset", "0"},
      {"Finnish capitals fold too", "[asetukset]\r\nÄÄNET=0\r\n", "asetukset", "äänet", "0"},
      {"blanks around key and value", "[s]\r\n \t key \t=  v  x \t\r\n", "s", "key", "v  x"},
      {"blanks inside the brackets", "  [ s ]  \r\nk=1\r\n", "s", "k", "1"},
      {"double quotes", "[s]\r\nk=\"  a b  \"\r\n", "s", "k", "  a b  "},
      {"single quotes", "[s]\r\nk='x'\r\n", "s", "k", "x"},
      {"one pair only", "[s]\r\nk=\"\"x\"\"\r\n", "s", "k", "\"x\""},
      {"unmatched quotes stay", "[s]\r\nk=\"x'\r\n", "s", "k", "\"x'"},
      {"a lone quote stays", "[s]\r\nk=\"\r\n", "s", "k", "\""},
      {"empty quotes", "[s]\r\nk=\"\"\r\n", "s", "k", ""},
      {"an empty value is there", "[s]\r\nk=\r\n", "s", "k", ""},
      {"value keeps further equals signs", "[s]\r\nk=a=b\r\n", "s", "k", "a=b"},
      {"first of two equal keys", "[s]\r\nk=1\r\nK=2\r\n", "s", "k", "1"},
      {"first of two equal sections", "[s]\r\nk=1\r\n[S]\r\nk=2\r\n", "s", "k", "1"},
      {"a key only in the second of two equal sections is not seen", "[s]\r\na=1\r\n[s]\r\nk=2\r\n",
       "s", "k", std::nullopt},
      {"keys of the next section are not this one's", "[s]\r\n[t]\r\nk=2\r\n", "s", "k",
       std::nullopt},
      {"keys before any section belong to none", "k=1\r\n[s]\r\n", "s", "k", std::nullopt},
      {"a comment is no key", "[s]\r\n;k=1\r\n", "s", "k", std::nullopt},
      {"a line without = is no key", "[s]\r\nk\r\n", "s", "k", std::nullopt},
      {"missing section", "[t]\r\nk=1\r\n", "s", "k", std::nullopt},
      {"missing key", "[s]\r\nj=1\r\n", "s", "k", std::nullopt},
      {"LF line ends", "[s]\nj=1\nk=2\n", "s", "k", "2"},
      {"CR line ends", "[s]\rj=1\rk=2\r", "s", "k", "2"},
      {"mixed line ends, no end on the last line", "[s]\r\nj=1\rx\nk=2", "s", "k", "2"},
      {"a byte-order mark before the first section", "\xEF\xBB\xBF[s]\r\nk=1\r\n", "s", "k", "1"},
      {"Latin-1 key", "[asetukset]\r\n\xE4\xE4net=0\r\n", "asetukset", "äänet", "0"},
      {"Latin-1 capitals", "[asetukset]\r\n\xC4\xC4NET=0\r\n", "asetukset", "äänet", "0"},
      {"Latin-1 text becomes UTF-8", "[jengi0]\r\nnimi=\xC4ij\xE4t\r\n", "jengi0", "nimi", "Äijät"},
      {"a Latin-1 line in a UTF-8 file", "[jengi0]\r\nnimi=\xC4ij\xE4t\r\nkuva=ä\r\n", "jengi0", "kuva",
       "ä"},
      {"and the other way", "[jengi0]\r\nnimi=\xC4ij\xE4t\r\nkuva=ä\r\n", "jengi0", "nimi", "Äijät"},
      {"text is cut at 1023 characters", "[s]\r\nk=" + std::string(2000, 'a') + "\r\n", "s", "k",
       a1023},
      {"characters, not bytes", "[s]\r\nk=" + ae2000 + "\r\n", "s", "k", ae1023},
  };
  for (const LookupCase& c : cases) {
    // Each row is parsed into a document of its own, so the order of the rows does not matter and
    // a new rule can be added as a new row.
    const IniFile f = IniFile::parse(c.file);
    EXPECT_EQ(f.value(c.section, c.key), c.want) << c.what;
  }
}

// The whole text has to be a number that fits in 32 bits; there is no reading up to the first bad
// character. Hex is taken as a bit pattern, so 0xFFFFFFFF is -1, while decimal 2147483648 is one
// too many and gives nothing. 0x100000000 needs a 33rd bit and is refused as well. A blank before
// the digits is accepted, one after them is not.
TEST(IniLookup, IntegersAreWholeNumbersInDecimalOrAfter0xInHex) {
  struct Case {
    const char* text;
    std::optional<int32_t> want;
  };
  const Case cases[] = {
      {"12", 12},
      {"-5", -5},
      {"+7", 7},
      {"007", 7},
      {" 12", 12},  // blanks kept inside quotes before the number
      {"0x1F", 31},
      {"0X1f", 31},
      {"0x0", 0},
      {"0xFFFFFFFF", -1},
      {"-0x10", -16},
      {"2147483647", 2147483647},
      {"-2147483648", INT32_MIN},
      {"2147483648", std::nullopt},
      {"-2147483649", std::nullopt},
      {"0x100000000", std::nullopt},
      {"99999999999999999999", std::nullopt},
      {"12abc", std::nullopt},
      {"12 ", std::nullopt},
      {"1 2", std::nullopt},
      {"1.5", std::nullopt},
      {"abc", std::nullopt},
      {"", std::nullopt},
      {"-", std::nullopt},
      {"0x", std::nullopt},
      {"0xg", std::nullopt},
      {"$10", std::nullopt},
  };
  // The text is printed between quotes because some rows differ only by a blank or are empty,
  // which would not show in the message otherwise.
  for (const Case& c : cases) EXPECT_EQ(parseIniInteger(c.text), c.want) << '"' << c.text << '"';
}

TEST(IniLookup, BadOrMissingIntegersAndBooleansGiveTheDefault) {
  // The default 77 used below equals no number in this text, so a result of 77 can only be the
  // fallback.
  const IniFile f = IniFile::parse(
      "[s]\r\nbad=12abc\r\nempty=\r\nhex=0x10\r\nquoted=\"42\"\r\n"
      "on=5\r\noff=0\r\nhexoff=0x0\r\nnotbool=yes\r\n");
  EXPECT_EQ(f.readInteger("s", "bad", 77), 77);
  // An empty value counts as a bad integer and gives the default, though the key exists. Read as a
  // string, at the end of this test, the same key gives its empty text and not the default.
  EXPECT_EQ(f.readInteger("s", "empty", 77), 77);
  EXPECT_EQ(f.readInteger("s", "missing", 77), 77);
  EXPECT_EQ(f.readInteger("s", "hex", 77), 16);
  // The quotes come off in the look-up, before the number is parsed, so "42" in quotes is still an
  // integer.
  EXPECT_EQ(f.readInteger("s", "quoted", 77), 42);
  // The default passed is the opposite of the expected answer here and in the next two lines, so a
  // fallback would fail the check. The value 5 shows that a number other than 1 can also mean
  // true.
  EXPECT_TRUE(f.readBool("s", "on", false));
  EXPECT_FALSE(f.readBool("s", "off", true));
  EXPECT_FALSE(f.readBool("s", "hexoff", true));
  // The same key is asked with both defaults. Only an answer that follows the default satisfies
  // both lines, which shows that "yes" is not understood as a boolean.
  EXPECT_TRUE(f.readBool("s", "notbool", true));
  EXPECT_FALSE(f.readBool("s", "notbool", false));
  EXPECT_EQ(f.readString("s", "missing", "-"), "-");
  EXPECT_EQ(f.readString("s", "empty", "-"), "");
}

// ---- Writing a document -------------------------------------------------------

TEST(IniWrite, ChangesOnlyTheValuesSetAndKeepsEveryOtherLineInOrder) {
  // The input mixes LF, CR and CRLF on purpose. The text that comes out has CRLF throughout, so
  // the line ends are the one thing that changes on lines nobody wrote to.
  IniFile f = IniFile::parse(
      "; my settings\n"
      "stray line before any section\n"
      "[Asetukset]\n"
      "  VARJOT = 0   \n"
      "something without equals\n"
      ";varjot=5\n"
      "oma=\"keep me\"\n"
      "\n"
      "[tuntematon]\r"
      "x = 1\r"
      "[muut]\r\n"
      "kentt=7\r\n");
  // The line is found although case and blanks differ, and ";varjot=5" is passed over as a
  // comment. A rewritten line loses the blanks around its key and value, so "  VARJOT = 0   "
  // becomes "VARJOT=1", while the untouched "x = 1" keeps its own.
  f.writeBool("asetukset", "varjot", true);     // replaced in place, its spelling kept
  // The new line goes in above the blank one, so the blank line still parts this section from the
  // next.
  f.writeBool("asetukset", "savutukset", false);  // new: after the last line that is not blank
  f.writeInteger("muut", "kentt", 3);
  f.writeString("uusi", "k", "v");  // new section at the end
  // The whole text is compared, not single values, so a line that is lost, moved or doubled fails
  // here too.
  EXPECT_EQ(f.text(),
            "; my settings\r\n"
            "stray line before any section\r\n"
            "[Asetukset]\r\n"
            "VARJOT=1\r\n"
            "something without equals\r\n"
            ";varjot=5\r\n"
            "oma=\"keep me\"\r\n"
            "savutukset=0\r\n"
            "\r\n"
            "[tuntematon]\r\n"
            "x = 1\r\n"
            "[muut]\r\n"
            "kentt=3\r\n"
            "[uusi]\r\n"
            "k=v\r\n");
}

// Writing has to pick the same line that a look-up picks, the first key in the first section of
// that name. A value put into a later duplicate would never be read back.
TEST(IniWrite, WritesTheFirstOfTwoEqualKeysAndSections) {
  IniFile f = IniFile::parse("[s]\r\nk=1\r\nk=2\r\n[S]\r\nk=3\r\n");
  f.writeInteger("s", "k", 9);
  EXPECT_EQ(f.text(), "[s]\r\nk=9\r\nk=2\r\n[S]\r\nk=3\r\n");
}

TEST(IniWrite, TextsReadBackAsTheyWereWritten) {
  // Most of these would be damaged if written bare. Reading strips the outer blanks and one pair
  // of matching quotes, so "  blanks around  " and a text with quotes of its own come back whole
  // only if the writer protects them.
  const std::string texts[] = {"plain", "  blanks around  ", "\"quoted\"", "'single'", "\"", "",
                               "a=b", "Äijät ja Öljyt", "; not a comment"};
  for (const std::string& t : texts) {
    // Starts from an empty document, so the write has to create both the section and the key.
    IniFile f;
    f.writeString("s", "k", t);
    EXPECT_EQ(IniFile::parse(f.text()).value("s", "k"), t) << t;
  }
  // A line end cannot be stored; it becomes a blank and breaks no line.
  IniFile f;
  // The CR and the LF are replaced one by one, hence the two blanks in the expected text. The key
  // written next shows that the following line was not disturbed.
  f.writeString("s", "k", "two\r\nlines");
  f.writeInteger("s", "after", 1);
  const IniFile back = IniFile::parse(f.text());
  EXPECT_EQ(back.value("s", "k"), "two  lines");
  EXPECT_EQ(back.value("s", "after"), "1");
}

// ---- lueini and writeini -----------------------------------------------------------

TEST(SettingsFile, AFirstStartReadsTheDefaultsAndShutdownWritesThemAll) {
  TempDir tmp("settings");
  // lueini and writeini are called without a path below and then use the current folder. Standing
  // in an empty one is what makes this a first start.
  InDirectory in(tmp.dir);
  Fixture f;
  f.g.cfg = Settings{};
  // These two are set to something other than their defaults before reading. With no file present
  // lueini still has to assign every setting, and one it merely left alone would show up here.
  f.g.cfg.tarkkuus = "something else";
  f.g.cfg.soundon = false;
  lueini(f.g);
  const Settings& c = f.g.cfg;
  EXPECT_TRUE(c.savutukset && c.varjot && c.grid && c.musiikit && c.äänet && c.soundon);
  EXPECT_EQ(c.tarkkuus, "dm640x480x8");
  EXPECT_EQ(c.loppuaika, 60000);
  EXPECT_EQ(c.rahat, 100000);
  EXPECT_EQ(c.lataus, 100);
  EXPECT_EQ(c.mvoima, 63);
  EXPECT_EQ(c.seteli, 25);
  EXPECT_EQ(c.jenginum, 1);
  EXPECT_EQ(c.kentt, 1);
  EXPECT_EQ(c.kierroksia, 2);
  EXPECT_EQ(f.g.bikes[0].gang, 0);
  EXPECT_EQ(f.g.bikes[1].gang, 1);
  // The two gangs of a first start have names, so the result screen does
  // not read "- voitti matsin".
  for (int i = 0; i <= 1; ++i) {
    const Gang& j = f.g.gangs[i];
    EXPECT_EQ(j.nimi, i == 0 ? "Kaahaajat" : "Rautakourat");
    EXPECT_EQ(j.kuva + j.mekaanikot + j.talous + j.nopeutta + j.kestoa + j.points, 0);
  }
  EXPECT_FALSE(fs::exists("zarvo.INI"));  // reading creates nothing
  writeini(f.g);
  // Compared byte for byte, so the order of sections and keys and the CRLF ends are part of what
  // is checked. A new setting, or a changed default, means changing kDefaultFile too.
  EXPECT_EQ(readBytes("zarvo.INI"), kDefaultFile);
}

TEST(SettingsFile, ReadsEveryValueFromTheFile) {
  TempDir tmp("settings");
  // The settings here differ from their defaults, so a key that was not read shows as its default.
  // The text also uses LF ends, a quoted value and a hex number: 0x100 is 256. Both players name
  // gang 2, which is allowed.
  writeBytes(tmp / "zarvo.INI",
             "[asetukset]\nsavutukset=0\nvarjot=0\ngrid=0\ntarkkuus=\"dm320x240x8\"\n"
             "loppuaika=120000\nrahat=0x100\nlataus=-5\nmusiikit=0\nmvoima=62\nseteli=99\näänet=0\n"
             "[muut]\njenginum=2\njengi0=2\njengi1=2\nkentt=9\nkierroksia=5\n"
             "[jengi2]\nnimi=Kolmas\nkuva=9\nmekaanikot=-7\ntalous=5\nnopeutta=-5\nkestoa=3\npoints=4\n");
  Fixture f;
  lueini(f.g, tmp / "zarvo.INI");
  const Settings& c = f.g.cfg;
  EXPECT_FALSE(c.savutukset || c.varjot || c.grid || c.musiikit || c.äänet);
  EXPECT_FALSE(c.soundon);  // a copy of äänet
  EXPECT_EQ(c.tarkkuus, "dm320x240x8");
  EXPECT_EQ(c.loppuaika, 120000);
  EXPECT_EQ(c.rahat, 256);
  EXPECT_EQ(c.lataus, 0);  // below the page's range: its lower end
  EXPECT_EQ(c.mvoima, 62);
  EXPECT_EQ(c.seteli, 99);
  EXPECT_EQ(c.jenginum, 2);
  EXPECT_EQ(f.g.bikes[0].gang, 2);
  EXPECT_EQ(f.g.bikes[1].gang, 2);
  EXPECT_EQ(c.kentt, 9);
  EXPECT_EQ(c.kierroksia, 5);
  const Gang& j = f.g.gangs[2];
  EXPECT_EQ(j.nimi, "Kolmas");
  EXPECT_EQ(j.kuva, 9);
  EXPECT_EQ(j.mekaanikot, -5);  // outside -5 .. 5: the nearer end
  EXPECT_EQ(j.talous, 5);
  EXPECT_EQ(j.nopeutta, -5);
  EXPECT_EQ(j.kestoa, 3);
  EXPECT_EQ(j.points, 4);
  // jenginum=2 takes in gangs 0 and 1 as well. Having no section is no error for them: each falls
  // back to its defaults on its own.
  EXPECT_EQ(f.g.gangs[0].nimi, "Kaahaajat");  // gangs 0 and 1 have no sections
}

TEST(SettingsFile, TheFileIsFoundWithoutRegardToCaseAndWrittenInPlace) {
  TempDir tmp("settings");
  InDirectory in(tmp.dir);
  writeBytes("ZARVO.ini", "[asetukset]\r\nmvoima=30\r\n");
  Fixture f;
  lueini(f.g);
  EXPECT_EQ(f.g.cfg.mvoima, 30);
  f.g.cfg.mvoima = 33;
  writeini(f.g);
  // The write must go to the file that was found, under its own spelling. Where the file system
  // tells case apart, a second file under the usual name would otherwise appear and compete with
  // the first at the next start.
  EXPECT_FALSE(fs::exists(tmp / "zarvo.INI"));
  EXPECT_NE(readBytes("ZARVO.ini").find("mvoima=33\r\n"), std::string::npos);
}

TEST(SettingsFile, GangSectionsAboveJenginumAreIgnoredAndStayUntouched) {
  TempDir tmp("settings");
  const fs::path ini = tmp / "zarvo.INI";
  std::string gangs;
  for (int i = 0; i <= 6; ++i)
    gangs += "[jengi" + std::to_string(i) + "]\nnimi = jengi nro " + std::to_string(i) + "  \nkuva=" +
             std::to_string(i) + "\n";
  // jenginum is the index of the last gang and not their number: 5 means gangs 0 to 5, so the
  // seventh section, [jengi6], lies just outside.
  writeBytes(ini, "[muut]\njenginum=5\n" + gangs);
  Fixture f;
  // A marker in memory: if the section above jenginum were read, this name would be replaced by
  // the one in the file.
  f.g.gangs[6].nimi = "before";
  lueini(f.g, ini);
  EXPECT_EQ(f.g.gangs[5].nimi, "jengi nro 5");
  EXPECT_EQ(f.g.gangs[5].kuva, 5);
  EXPECT_EQ(f.g.gangs[6].nimi, "before");
  f.g.gangs[5].nimi = "uusi";
  f.g.gangs[6].nimi = "never written";
  writeini(f.g, ini);
  const std::string text = readBytes(ini);
  // The file had only nimi and kuva for this gang. The keys it lacked are added after them, in the
  // order of a first start.
  EXPECT_NE(text.find("[jengi5]\r\nnimi=uusi\r\nkuva=5\r\nmekaanikot=0\r\n"), std::string::npos);
  // The section outside the roster keeps even the blanks around its name. Only its line ends have
  // become CRLF.
  EXPECT_NE(text.find("[jengi6]\r\nnimi = jengi nro 6  \r\nkuva=6\r\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("never written"), std::string::npos);
}

TEST(SettingsFile, AJenginumBeyondTheTableIsCutTo50) {
  TempDir tmp("settings");
  const fs::path ini = tmp / "zarvo.INI";
  // Sections on both sides of the limit: 50 is the last gang of the table and has to be read, 51
  // is one past it and has to survive the write as plain text.
  writeBytes(ini, "[muut]\r\njenginum=70\r\n[jengi50]\r\nnimi=viimeinen\r\n[jengi51]\r\nnimi=yli\r\n");
  Fixture f;
  testing::internal::CaptureStderr();
  lueini(f.g, ini);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(f.g.cfg.jenginum, 50);
  EXPECT_EQ(f.g.gangs[50].nimi, "viimeinen");
  EXPECT_NE(err.find("zarvo.INI"), std::string::npos) << err;
  writeini(f.g, ini);
  const std::string text = readBytes(ini);
  EXPECT_NE(text.find("jenginum=50\r\n"), std::string::npos);
  EXPECT_NE(text.find("[jengi51]\r\nnimi=yli\r\n"), std::string::npos);

  // Written with a count beyond the table (a caller's fault), the table's
  // end still bounds the loop.
  f.g.cfg.jenginum = 60;
  // The count was changed after reading, so the clamp in lueini does not help and writeini has to
  // stop at the table's end by itself. The check looks for [jengi52] because [jengi51] has been in
  // the file from the start.
  writeini(f.g, ini);
  EXPECT_EQ(readBytes(ini).find("[jengi52]"), std::string::npos);
}

TEST(SettingsFile, ANegativeJenginumReadsNoGang) {
  TempDir tmp("settings");
  const fs::path ini = tmp / "zarvo.INI";
  // -1 is the lowest value that is accepted and means an empty roster: going from gang 0 up to
  // jenginum then takes no step. The section below is neither read into memory nor overwritten, so
  // the two names stay different to the end.
  writeBytes(ini, "[muut]\r\njenginum=-1\r\n[jengi0]\r\nnimi=nolla\r\n");
  Fixture f;
  f.g.gangs[0].nimi = "as it was";
  lueini(f.g, ini);
  EXPECT_EQ(f.g.cfg.jenginum, -1);
  EXPECT_EQ(f.g.gangs[0].nimi, "as it was");
  writeini(f.g, ini);
  EXPECT_NE(readBytes(ini).find("[jengi0]\r\nnimi=nolla\r\n"), std::string::npos);
}

TEST(SettingsFile, APlayersGangOutsideTheTableFallsBackToItsDefault) {
  TempDir tmp("settings");
  const fs::path ini = tmp / "zarvo.INI";
  // One past the last gang, 50, and one before the first, 0. The number is used as an index into
  // the gang table, so it must not be kept. Each player gets his own default, 0 and 1, and not the
  // nearest end as an out-of-range setting does.
  writeBytes(ini, "[muut]\r\njengi0=51\r\njengi1=-1\r\n");
  Fixture f;
  testing::internal::CaptureStderr();
  lueini(f.g, ini);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(f.g.bikes[0].gang, 0);
  EXPECT_EQ(f.g.bikes[1].gang, 1);
  EXPECT_NE(err.find("jengi0"), std::string::npos) << err;
}

// Both ends of the table are gangs: the last, 50, and the first, 0 (player
// 1's default is 1, so a kept 0 shows).
TEST(SettingsFile, APlayersGangAtEitherEndOfTheTableIsKept) {
  TempDir tmp("settings");
  const fs::path ini = tmp / "zarvo.INI";
  writeBytes(ini, "[muut]\r\njenginum=50\r\njengi0=50\r\njengi1=0\r\n");
  Fixture f;
  testing::internal::CaptureStderr();
  lueini(f.g, ini);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(f.g.bikes[0].gang, 50);
  EXPECT_EQ(f.g.bikes[1].gang, 0);
  // No message may appear for values at the ends, or a valid file would cause complaints at each
  // start.
  EXPECT_EQ(err, "");
}

TEST(SettingsFile, SettingsAndGangsMakeTheRoundTrip) {
  TempDir tmp("settings");
  const fs::path ini = tmp / "zarvo.INI";
  Fixture a;
  // The file does not exist yet, so this only fills the game with the defaults that the lines
  // below depart from. Settings they leave alone, such as varjot, are checked at their default
  // after the round trip.
  lueini(a.g, ini);
  Settings& c = a.g.cfg;
  c.savutukset = false;
  c.grid = false;
  c.tarkkuus = "dm320x240x8";
  c.loppuaika = 3600000;
  c.rahat = -50;
  c.lataus = 0;
  c.mvoima = 65;
  c.seteli = 0;
  // äänet and soundon are set apart on purpose. Only äänet goes into the file, so the second game
  // must come up with both false, although soundon was true here.
  c.äänet = false;
  c.soundon = true;
  c.jenginum = 3;
  c.kentt = 4;
  c.kierroksia = 1;
  a.g.bikes[0].gang = 3;
  a.g.bikes[1].gang = 0;
  // Outer blanks, inner quotes and a letter of two bytes in one name: the writer's quoting has to
  // bring all of them through the file. The empty name of gang 2 below must come back empty as
  // well.
  a.g.gangs[3] = Gang{"  Öljyiset \"pojat\" ", 7, -5, 5, 2, -2, 11};
  a.g.gangs[2] = Gang{"", 1, 1, 1, 1, 1, 1};
  writeini(a.g, ini);

  Fixture b;
  lueini(b.g, ini);
  const Settings& d = b.g.cfg;
  EXPECT_FALSE(d.savutukset);
  EXPECT_TRUE(d.varjot);
  EXPECT_FALSE(d.grid);
  EXPECT_EQ(d.tarkkuus, "dm320x240x8");
  EXPECT_EQ(d.loppuaika, 3600000);
  EXPECT_EQ(d.rahat, -50);
  EXPECT_EQ(d.lataus, 0);
  EXPECT_EQ(d.mvoima, 65);
  EXPECT_EQ(d.seteli, 0);
  EXPECT_FALSE(d.äänet);
  EXPECT_FALSE(d.soundon);  // never written: the next start takes äänet
  EXPECT_EQ(d.jenginum, 3);
  EXPECT_EQ(d.kentt, 4);
  EXPECT_EQ(d.kierroksia, 1);
  EXPECT_EQ(b.g.bikes[0].gang, 3);
  EXPECT_EQ(b.g.bikes[1].gang, 0);
  for (int i = 0; i <= 3; ++i) {
    const Gang& x = a.g.gangs[i];
    const Gang& y = b.g.gangs[i];
    EXPECT_EQ(y.nimi, x.nimi) << i;
    EXPECT_EQ(y.kuva, x.kuva) << i;
    EXPECT_EQ(y.mekaanikot, x.mekaanikot) << i;
    EXPECT_EQ(y.talous, x.talous) << i;
    EXPECT_EQ(y.nopeutta, x.nopeutta) << i;
    EXPECT_EQ(y.kestoa, x.kestoa) << i;
    EXPECT_EQ(y.points, x.points) << i;
  }
  EXPECT_EQ(readBytes(ini).find("soundon"), std::string::npos);
}

TEST(SettingsFile, ALatin1FileIsRewrittenInUtf8WithoutDoublingItsKeys) {
  TempDir tmp("settings");
  const fs::path ini = tmp / "zarvo.INI";
  // Single Latin-1 bytes: E4 is ä, FF is ÿ and F6 is ö. None of them is valid UTF-8 where it
  // stands, so the lines have to be recognised and converted one at a time.
  writeBytes(ini, "[asetukset]\r\n\xE4\xE4net=0\r\n[jengi0]\r\nnimi=H\xE4j\xFF\r\n; kommentti \xF6\r\n");
  Fixture f;
  lueini(f.g, ini);
  EXPECT_FALSE(f.g.cfg.äänet);
  EXPECT_EQ(f.g.gangs[0].nimi, "Häjÿ");
  writeini(f.g, ini);
  const std::string text = readBytes(ini);
  EXPECT_NE(text.find("äänet=0\r\n"), std::string::npos);
  // The search starts one byte past the first hit, so finding nothing means the key occurs once.
  // If the Latin-1 key were not matched with its UTF-8 spelling, writing would add a second line,
  // and the next start would read the older one above it.
  EXPECT_EQ(text.find("äänet=", text.find("äänet=") + 1), std::string::npos);
  EXPECT_NE(text.find("nimi=Häjÿ\r\n; kommentti ö\r\n"), std::string::npos) << text;
}

TEST(SettingsFile, AFailedWriteLeavesTheOldFileWholeAndSaysSo) {
  TempDir tmp("settings");
  const fs::path ini = tmp / "zarvo.INI";
  const std::string old = "[asetukset]\r\nmvoima=30\r\n; mine\r\n";
  writeBytes(ini, old);
  // The temporary file cannot be made: a folder has its name.
  const fs::path blocker = fs::path(ini.string() + "." + std::to_string(getpid()) + ".tmp");
  fs::create_directory(blocker);
  Fixture f;
  lueini(f.g, ini);
  f.g.cfg.mvoima = 3;
  testing::internal::CaptureStderr();
  writeini(f.g, ini);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(readBytes(ini), old);
  EXPECT_NE(err.find("zarvo.INI"), std::string::npos) << err;
  // With the obstacle gone the same game writes again. The failed attempt must not have cost the
  // changed value in memory or the comment line in the file.
  fs::remove(blocker);
  writeini(f.g, ini);
  EXPECT_NE(readBytes(ini).find("mvoima=3\r\n; mine\r\n"), std::string::npos);
  // Nothing is left beside the file.
  int files = 0;
  // Folders are counted along with files, so a leftover of either kind shows. The one entry
  // expected is the settings file itself.
  for (const auto& e : fs::directory_iterator(tmp.dir)) files += e.is_regular_file() || e.is_directory();
  EXPECT_EQ(files, 1);
}

TEST(SettingsFile, ASettingsPathThatIsAFolderIsNeitherReadNorOverwritten) {
  TempDir tmp("settings");
  const fs::path ini = tmp / "zarvo.INI";
  fs::create_directory(ini);
  Fixture f;
  testing::internal::CaptureStderr();
  lueini(f.g, ini);
  writeini(f.g, ini);
  const std::string err = testing::internal::GetCapturedStderr();
  // The default: nothing could be read from a folder, and the game goes on with its own values.
  // The write that follows must leave the folder standing and not put a file in its place.
  EXPECT_EQ(f.g.cfg.mvoima, 63);
  EXPECT_TRUE(fs::is_directory(ini));
  EXPECT_NE(err.find("zarvo.INI"), std::string::npos);
}

// ---- The settings page ---------------------------------------------------------

namespace {

enum class Key { left, right, enter };

// One key press on the settings page. The test's starting settings are adjusted by before, the key
// is pressed on the line arranged, and then both the returned effect and the settings, judged by
// after, have to be right.
struct PageCase {
  const char* what;
  // The number of the page line, passed on as the id. In the rows below 6 is the money, 9 the
  // volume, 11 the reload time and 12 the banknote.
  int32_t arranged;
  Key key;
  std::function<void(Settings&)> before;
  std::function<bool(const Settings&)> after;
  // What the caller still has to do after the press, such as applying the new volume. The page
  // functions are given only the settings, so this return value is how they ask for it.
  AsetusEffect effect;
};

AsetusEffect press(Settings& s, Key k, int32_t id) {
  switch (k) {
    case Key::left: return asetusleft(s, id);
    case Key::right: return asetusright(s, id);
    // Enter is handled as the default so that every path returns a value. A new Key would end up
    // here without notice unless it gets a case of its own.
    default: return asetusenter(s, id);
  }
}

}  // namespace

TEST(SettingsPage, EachLineChangesItsSettingWithinItsRange) {
  using E = AsetusEffect;
  // The limit is tested before the step and the result is not clamped, so a value can pass the
  // limit by less than one step: money 999950 goes to 1000050, and 50 goes down to -50. The wider
  // ranges accepted from the file follow from this. The volume moves by 3, so 62 gives 65. It asks
  // for applyvolume even when it stops, but not when music or sound is off.
  const PageCase cases[] = {
      {"money steps down by 100", 6, Key::left, [](Settings& s) { s.rahat = 100000; },
       [](const Settings& s) { return s.rahat == 99900; }, E::none},
      {"money of 50 steps down to -50", 6, Key::left, [](Settings& s) { s.rahat = 50; },
       [](const Settings& s) { return s.rahat == -50; }, E::none},
      {"money of -50 stops", 6, Key::left, [](Settings& s) { s.rahat = -50; },
       [](const Settings& s) { return s.rahat == -50; }, E::none},
      {"money below a million steps past it", 6, Key::right, [](Settings& s) { s.rahat = 999950; },
       [](const Settings& s) { return s.rahat == 1000050; }, E::none},
      {"money at a million stops", 6, Key::right, [](Settings& s) { s.rahat = 1000000; },
       [](const Settings& s) { return s.rahat == 1000000; }, E::none},
      {"reload 10 steps down to 0", 11, Key::left, [](Settings& s) { s.lataus = 10; },
       [](const Settings& s) { return s.lataus == 0; }, E::none},
      {"reload 0 stays 0", 11, Key::left, [](Settings& s) { s.lataus = 0; },
       [](const Settings& s) { return s.lataus == 0; }, E::none},
      {"reload 15 steps to 5", 11, Key::left, [](Settings& s) { s.lataus = 15; },
       [](const Settings& s) { return s.lataus == 5; }, E::none},
      {"a reload below 2 becomes 0 on any line's Left", 0, Key::left,
       [](Settings& s) { s.lataus = -30; }, [](const Settings& s) { return s.lataus == 0; }, E::none},
      {"but not on Right", 0, Key::right, [](Settings& s) { s.lataus = -30; },
       [](const Settings& s) { return s.lataus == -30; }, E::none},
      {"reload 0 steps up to 10", 11, Key::right, [](Settings& s) { s.lataus = 0; },
       [](const Settings& s) { return s.lataus == 10; }, E::none},
      {"reload 500 stops", 11, Key::right, [](Settings& s) { s.lataus = 500; },
       [](const Settings& s) { return s.lataus == 500; }, E::none},
      {"banknote 0 stops", 12, Key::left, [](Settings& s) { s.seteli = 0; },
       [](const Settings& s) { return s.seteli == 0; }, E::none},
      {"banknote 99 steps to 100", 12, Key::right, [](Settings& s) { s.seteli = 99; },
       [](const Settings& s) { return s.seteli == 100; }, E::none},
      {"banknote 100 stops", 12, Key::right, [](Settings& s) { s.seteli = 100; },
       [](const Settings& s) { return s.seteli == 100; }, E::none},
      {"volume 62 steps to 65", 9, Key::right, [](Settings& s) { s.mvoima = 62; },
       [](const Settings& s) { return s.mvoima == 65; }, E::applyvolume},
      {"volume 65 stops", 9, Key::right, [](Settings& s) { s.mvoima = 65; },
       [](const Settings& s) { return s.mvoima == 65; }, E::applyvolume},
      {"volume 3 steps down to 0", 9, Key::left, [](Settings& s) { s.mvoima = 3; },
       [](const Settings& s) { return s.mvoima == 0; }, E::applyvolume},
      {"volume 2 stops", 9, Key::left, [](Settings& s) { s.mvoima = 2; },
       [](const Settings& s) { return s.mvoima == 2; }, E::applyvolume},
      {"no music: the volume is only stored", 9, Key::left, [](Settings& s) { s.musiikit = false; },
       [](const Settings& s) { return s.mvoima == 57; }, E::none},
      {"no sound: the volume is only stored", 9, Key::right, [](Settings& s) { s.soundon = false; s.mvoima = 60; },
       [](const Settings& s) { return s.mvoima == 63; }, E::none},
      {"Right on a heading does nothing", 7, Key::right,
       [](Settings&) {}, [](const Settings& s) { return s.rahat == 100000 && s.mvoima == 60; }, E::none},
      {"Enter on takaisin goes back", 0, Key::enter, [](Settings&) {},
       [](const Settings&) { return true; }, E::back},
      {"Enter toggles the effects", 2, Key::enter, [](Settings&) {},
       [](const Settings& s) { return !s.savutukset; }, E::none},
      {"Enter toggles the shadows", 3, Key::enter, [](Settings& s) { s.varjot = false; },
       [](const Settings& s) { return s.varjot; }, E::none},
      {"Enter stops the music", 8, Key::enter, [](Settings&) {},
       [](const Settings& s) { return !s.musiikit; }, E::musicoff},
      {"Enter starts the music", 8, Key::enter, [](Settings& s) { s.musiikit = false; },
       [](const Settings& s) { return s.musiikit; }, E::musicon},
      {"without sound Enter on music changes nothing", 8, Key::enter,
       [](Settings& s) { s.soundon = false; }, [](const Settings& s) { return s.musiikit; }, E::none},
      {"Enter on the sound line leaves this run's sound", 10, Key::enter, [](Settings&) {},
       [](const Settings& s) { return !s.äänet && s.soundon; }, E::none},
      {"and cannot bring sound to this run", 10, Key::enter,
       [](Settings& s) { s.äänet = false; s.soundon = false; },
       [](const Settings& s) { return s.äänet && !s.soundon; }, E::none},
      {"Enter on a value line does nothing", 6, Key::enter, [](Settings&) {},
       [](const Settings& s) { return s.rahat == 100000; }, E::none},
  };
  for (const PageCase& c : cases) {
    Settings s;
    // Set before the row's own changes, which may override it. Rows that leave the volume alone
    // count on 60: one step left gives the 57 of the "no music" row.
    s.mvoima = 60;
    c.before(s);
    EXPECT_EQ(press(s, c.key, c.arranged), c.effect) << c.what;
    EXPECT_TRUE(c.after(s)) << c.what;
  }
}

TEST(SettingsPage, TheReloadSettingWalksDownByTensToZeroAndUpTo500) {
  Settings s;
  std::vector<int32_t> down;
  // From the default of 100 ten presses reach 0. The last two show that it stays there and does
  // not turn negative.
  for (int i = 0; i < 12; ++i) {
    asetusleft(s, 11);
    down.push_back(s.lataus);
  }
  EXPECT_EQ(down, (std::vector<int32_t>{90, 80, 70, 60, 50, 40, 30, 20, 10, 0, 0, 0}));
  // Fifty presses lead from 0 to 500, and the remaining ten must change nothing.
  for (int i = 0; i < 60; ++i) asetusright(s, 11);
  EXPECT_EQ(s.lataus, 500);
}
