/*
 * Finds a language's message catalogue and makes it the one in use. Each way out of switchlanguage
 * calls uselanguage, so a failed switch ends in Finnish and not in the language shown before.
 */
#include "files/language.h"

#include "files/paths.h"
#include "files/savefile.h"

#ifndef ZARVO_LOCALE_RELATIVE
#define ZARVO_LOCALE_RELATIVE "../../locale"
#endif

namespace fs = std::filesystem;

namespace {

const char* code(Language l) { return l == Language::english ? "en" : "fi"; }

}  // namespace

std::vector<fs::path> catalogueplaces(Language l) {
  const fs::path rest = fs::path(code(l)) / "LC_MESSAGES" / "zarvo.mo";
  const fs::path data = gameFolders().data;
  // Normalizing works on the path's text alone: "/usr/share/games/zarvo/../../locale/en" becomes
  // "/usr/share/locale/en", which also reads better in messages.
  return {data / "locale" / rest, (data / ZARVO_LOCALE_RELATIVE / rest).lexically_normal()};
}

std::string switchlanguage(Language l) {
  if (l == Language::suomi) {
    uselanguage(l);
    return "";
  }
  const std::vector<fs::path> places = catalogueplaces(l);
  for (const fs::path& p : places) {
    std::string err;
    bool missing = false;
    const std::optional<std::string> bytes = readFileWhole(p, err, missing, 16u << 20);
    if (!bytes) {
      // Only an absent file sends the search on. One that is there but unreadable or broken ends
      // it, so the message names that file.
      if (missing) continue;
      uselanguage(Language::suomi);
      return p.string() + ": " + err + "; the texts stay Finnish";
    }
    Catalogue cat;
    if (std::string why = cat.read(*bytes); !why.empty()) {
      uselanguage(Language::suomi);
      return p.string() + ": " + why + "; the texts stay Finnish";
    }
    uselanguage(l, std::move(cat));
    return "";
  }
  uselanguage(Language::suomi);
  return "no catalogue for " + std::string(languagename(l)) + " in " + places[0].string() + " or " + places[1].string() +
         "; the texts stay Finnish";
}
