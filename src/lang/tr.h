// The player's language: the marks that put a Finnish text through the
// message catalogue, and composed texts whose pieces a translation may move.
//
// The game's texts are Finnish in the code and the Finnish text is the key
// of its translation, so a text the catalogue lacks shows in Finnish. What
// the game keeps (its state, its files, a replay) stays Finnish: a text
// kept for later is marked with N_() and put through shown() where it is
// drawn or printed, so the language changes pictures and never state.
#pragma once
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "lang/catalogue.h"

enum class Language { suomi, english };

// The language's name in the settings file and on the settings page.
const char* languagename(Language l);
// "suomi" or "english"; nothing for anything else.
std::optional<Language> languagenamed(std::string_view name);
// The command line's "fi" or "en"; nothing for anything else.
std::optional<Language> languagecode(std::string_view code);
// The language of the environment for a first start: the first of LANGUAGE's
// colon-separated entries that is English or Finnish, else LC_ALL,
// LC_MESSAGES and LANG in that order; English for an "en" locale, Finnish for
// anything else. Null pointers are unset variables.
Language languagefromlocale(const char* language, const char* lcall, const char* lcmessages, const char* lang);

// What the front end knows before the settings are read, for the whole
// process: the language the command line asked for (--lang), which rules
// over the settings file's, and the system's, for a start that has
// neither. Unset and Finnish until set.
void setlanguagerequest(std::optional<Language> asked, Language system);
std::optional<Language> languageasked();
Language systemlanguage();

// The language texts are shown in, and its catalogue (empty for Finnish).
void uselanguage(Language l, Catalogue cat = {});
Language currentlanguage();
const Catalogue& currentcatalogue();

// A Finnish text in the language in use.
std::string tr(std::string_view fi);
// A marked text drawn at once.
inline std::string _(const char* fi) { return tr(fi); }
// A mark for texts kept in tables or state and translated where shown.
#define N_(s) s

// The template with {1} ... {9} replaced by the arguments (a placeholder
// without an argument is left as it is).
std::string fill(std::string_view pattern, std::initializer_list<std::string> args);
// A composed text shown at once: the template's translation, filled.
std::string trf(const char* pattern, std::initializer_list<std::string> args);
// A kept Finnish text as the player reads it: its translation, or, for a
// text composed from a marked template, the template's translation filled
// with its pieces (each shown in turn), or for a word before a message
// ("kentät/satama.sce nimi puuttuu") the word and the message shown;
// anything else as it is.
std::string shown(const std::string& fi);
