// The message catalogue and the texts shown through it: a damaged catalogue
// is refused, a composed Finnish text finds its template, and the
// environment chooses the first language.
#include <gtest/gtest.h>

#include <string>

#include "lang/catalogue.h"
#include "lang/tr.h"
#include "support/catalogue.h"

namespace {

// Overwrites four bytes of b from at on, lowest byte first: 7 << 16 becomes 00 00 07 00. The
// string must already reach at + 3, as nothing is appended.
void putword(std::string& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

}  // namespace

// Three messages go in and two are counted, because the empty translation of "valmis" is dropped.
// Only a message with a placeholder is listed among the patterns as well. read returns an empty
// string on success and the reason on failure.
TEST(Catalogue, ReadsWhatMsgfmtWritesInEitherByteOrder) {
  for (const bool big : {false, true}) {
    Catalogue c;
    ASSERT_EQ(c.read(mofile({{"takaisin", "back"}, {"valmis", ""}, {"{1} voitti", "{1} won"}}, big)), "") << big;
    ASSERT_NE(c.find("takaisin"), nullptr);
    EXPECT_EQ(*c.find("takaisin"), "back");
    EXPECT_EQ(c.find("valmis"), nullptr) << "an empty translation is none";
    EXPECT_EQ(c.find(""), nullptr) << "the header is no message";
    EXPECT_EQ(c.size(), 2u);
    ASSERT_EQ(c.patterns().size(), 1u);
    EXPECT_EQ(c.patterns()[0], "{1} voitti");
  }
}

// Each case damages one thing in a file that otherwise reads well, so the reason given can be tied
// to that damage.
TEST(Catalogue, ADamagedFileIsRefusedWithTheReasonAndLeavesNothing) {
  const std::string good = mofile({{"takaisin", "back"}});
  struct Case {
    const char* what;
    std::string bytes;
    const char* says;
  };
  std::string badmagic = good, many = good, tablepast = good, strpast = good, nonul = good, rev = good;
  badmagic[0] = 'x';
  // The word at offset 8 is the number of strings.
  putword(many, 8, 5000000);
  // The word at offset 16 says where the table of translations starts. Four bytes before the end
  // there is no room for even one entry of eight bytes.
  putword(tablepast, 16, static_cast<uint32_t>(good.size()) - 4);
  // The header takes 28 bytes and the table of originals two entries of 8, for the empty header
  // message and "takaisin". Skipping the header's translation entry (8) and the length word (4)
  // gives 28 + 16 + 8 + 4 = 56, the offset word of "back".
  putword(strpast, 28 + 8 * 2 + 8 + 4, static_cast<uint32_t>(good.size()) + 100);  // takaisin's translation
  nonul.back() = 'x';                                                               // "back" without its NUL
  // The major revision is the upper half of the word at offset 4.
  putword(rev, 4, 7u << 16);
  const Case cases[] = {
      {"empty", "", "too short"},
      {"cut header", good.substr(0, 20), "too short"},
      {"bad magic", badmagic, "no .mo magic"},
      {"revision", rev, "revision 7"},
      {"too many", many, "more than"},
      {"table past end", tablepast, "past the end"},
      {"string past end", strpast, "past the end"},
      {"no NUL", nonul, "past the end"},
      {"cut strings", good.substr(0, good.size() - 3), "past the end"},
  };
  for (const Case& c : cases) {
    Catalogue cat;
    // A good file is read first, so that empty() below proves the failed read threw away the
    // earlier messages. A new catalogue would be empty anyway.
    ASSERT_EQ(cat.read(good), "");
    const std::string why = cat.read(c.bytes);
    EXPECT_NE(why.find(c.says), std::string::npos) << c.what << ": " << why;
    EXPECT_TRUE(cat.empty()) << c.what;
  }
}

TEST(Shown, AComposedTextFindsItsTemplateAndItsPiecesMove) {
  // Declared before en and therefore destroyed after it.
  FinnishAfter after;
  EnglishFor en({{"takaisin", "back"},
                 {"{1} voitti matsin", "{1} won the match"},
                 {"tilanne {1} - {2}", "score {2} to {1}"},
                 {"verkkopeli ei käynnisty - {1}", "the network war does not start - {1}"},
                 {"levy on täynnä", "the disk is full"},
                 {"{1} rivi {2} {3}", "{1} line {2} {3}"},
                 {"nimi puuttuu", "the name is missing"},
                 {"{1} {2}", "{1} {2}"},
                 {"{1} - {2}", "{2} - {1}"}});
  // For "tilanne 3 - 1" the template gives {1} = 3 and {2} = 1, and "score {2} to {1}" turns them
  // into "score 1 to 3". If the bare "{1} - {2}" were allowed to match, "vasen - oikea" would come
  // out as "oikea - vasen".
  struct Case {
    const char* fi;
    const char* en;
    const char* catches;
  } cases[] = {
      {"takaisin", "back", "a plain text"},
      {"Kaahaajat voitti matsin", "Kaahaajat won the match", "a name in a placeholder"},
      {"tilanne 3 - 1", "score 1 to 3", "placeholders the translation moves"},
      {"verkkopeli ei käynnisty - levy on täynnä", "the network war does not start - the disk is full",
       "a composed piece shown in turn"},
      {"satama rivi 4 talo puuttuu", "satama line 4 talo puuttuu", "an untranslated piece stays Finnish"},
      {"voitti matsin", "voitti matsin", "a placeholder takes at least one character"},
      {"Kaahaajat voitti matsin!", "Kaahaajat voitti matsin!", "the template's end must match"},
      {"satama", "satama", "anything else as it is"},
      {"kentät/a.sce nimi puuttuu", "kentät/a.sce the name is missing", "a word before a message"},
      {"vasen - oikea", "vasen - oikea", "a template of separators alone matches nothing"},
      {"Moottoritien Kauhut", "Moottoritien Kauhut", "a name with a space"},
      {"", "", "nothing"},
  };
  for (const Case& c : cases) EXPECT_EQ(shown(c.fi), c.en) << c.catches;
  // trf is given the template and its pieces apart, so no matching is needed: {2} is 5 and comes
  // first in the English.
  EXPECT_EQ(trf("tilanne {1} - {2}", {"2", "5"}), "score 5 to 2");
  EXPECT_EQ(tr("ei käännöstä"), "ei käännöstä");
}

TEST(Shown, FinnishShowsTheKeptTextAsItIs) {
  FinnishAfter after;
  // With Finnish chosen and an empty catalogue, the text that became "score 1 to 3" in English
  // comes back unchanged.
  uselanguage(Language::suomi, Catalogue{});
  EXPECT_EQ(shown("tilanne 3 - 1"), "tilanne 3 - 1");
  EXPECT_EQ(_("takaisin"), "takaisin");
  EXPECT_EQ(fill("tilanne {1} - {2}", {"3", "1"}), "tilanne 3 - 1");
  // Placeholders count from 1, so {3} needs a third argument and only one is given.
  EXPECT_EQ(fill("{1} ja {3}", {"a"}), "a ja {3}") << "a placeholder without an argument stays";
}

// The columns stand in order of precedence: LANGUAGE, LC_ALL, LC_MESSAGES, LANG. A null is an
// unset variable, and an empty one is passed over in the same way. LANGUAGE is a list: in
// "de:en_US:fi" the unknown de is skipped and en_US wins before fi is reached.
TEST(Language, TheEnvironmentChoosesTheFirstStartsLanguage) {
  struct Case {
    const char *language, *lcall, *lcmessages, *lang;
    Language want;
    const char* catches;
  } cases[] = {
      {nullptr, nullptr, nullptr, nullptr, Language::suomi, "nothing set"},
      {nullptr, nullptr, nullptr, "en_GB.UTF-8", Language::english, "an English LANG"},
      {nullptr, nullptr, nullptr, "en", Language::english, "a bare en"},
      {nullptr, nullptr, nullptr, "fi_FI.UTF-8", Language::suomi, "a Finnish LANG"},
      {nullptr, nullptr, nullptr, "de_DE.UTF-8", Language::suomi, "another language"},
      {nullptr, nullptr, nullptr, "C.UTF-8", Language::suomi, "the C locale"},
      {nullptr, nullptr, nullptr, "eng", Language::suomi, "en must end the code"},
      {"de:en_US:fi", nullptr, nullptr, "fi_FI.UTF-8", Language::english, "LANGUAGE's first known entry"},
      {"fi:en", nullptr, nullptr, "en_US.UTF-8", Language::suomi, "LANGUAGE over LANG"},
      {"de", nullptr, nullptr, "en_US.UTF-8", Language::english, "LANGUAGE with none known"},
      {"", nullptr, nullptr, "en_US.UTF-8", Language::english, "an empty LANGUAGE"},
      {nullptr, "fi_FI.UTF-8", nullptr, "en_US.UTF-8", Language::suomi, "LC_ALL over LANG"},
      {nullptr, "", "en_IE.UTF-8", "fi_FI.UTF-8", Language::english, "LC_MESSAGES over LANG"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(languagefromlocale(c.language, c.lcall, c.lcmessages, c.lang), c.want) << c.catches;
}

// Names and codes are looked up by separate functions. Names must match in case too, and an
// unknown word gives no value instead of falling back to Finnish, so the caller can tell it from a
// real choice.
TEST(Language, NamesAndCodes) {
  EXPECT_EQ(languagenamed("suomi"), Language::suomi);
  EXPECT_EQ(languagenamed("english"), Language::english);
  EXPECT_EQ(languagenamed("English"), std::nullopt);
  EXPECT_EQ(languagecode("en"), Language::english);
  EXPECT_EQ(languagecode("fi"), Language::suomi);
  EXPECT_EQ(languagecode("sv"), std::nullopt);
  EXPECT_STREQ(languagename(Language::english), "english");
}
