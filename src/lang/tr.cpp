/*
 * Turns the game's Finnish texts into the language in use, by whole lookup or by taking a composed
 * text apart. tr() and trf() go forward from a text or template. shown() goes backward: it finds
 * the template a finished text fits, recovers the pieces, shows each in turn and fills the
 * translated template with them. All three read one process-wide catalogue, which uselanguage()
 * replaces together with the language.
 */
#include "lang/tr.h"

#include <vector>

namespace {

Language g_language = Language::suomi;
Catalogue g_catalogue;
std::optional<Language> g_asked;
Language g_system = Language::suomi;

// A template cut at its placeholders: texts[0] {n[0]} texts[1] ... texts[k].
struct Cut {
  // Views into the pattern given to cut(), which must outlive the Cut. There is one more text than
  // slots, empty where placeholders meet or stand at an end.
  std::vector<std::string_view> texts;
  std::vector<int> slots;
};

Cut cut(std::string_view p) {
  Cut c;
  size_t from = 0;
  for (size_t i = 0; i + 2 < p.size(); ++i)
    if (p[i] == '{' && p[i + 1] >= '1' && p[i + 1] <= '9' && p[i + 2] == '}') {
      c.texts.push_back(p.substr(from, i - from));
      c.slots.push_back(p[i + 1] - '0');
      from = i + 3;
      i += 2;
    }
  c.texts.push_back(p.substr(from));
  return c;
}

// Matches text[at ...] against the pieces from slot k on; each placeholder
// takes at least one character.
bool matchfrom(const Cut& c, std::string_view text, size_t at, size_t k, std::vector<std::string>& got) {
  if (k == c.slots.size()) return at == text.size();
  const std::string_view next = c.texts[k + 1];
  const bool last = k + 1 == c.slots.size();
  // The shortest piece is tried first and lengthened only when the rest fails to match, so "{1} ja
  // {2}" on "a ja b ja c" gives "a" and "b ja c".
  for (size_t end = at + 1; end <= text.size(); ++end) {
    if (last) {
      if (text.size() - end != next.size() || text.substr(end) != next) continue;
    } else if (text.compare(end, next.size(), next) != 0) {
      continue;
    }
    got[k] = std::string(text.substr(at, end - at));
    if (matchfrom(c, text, end + next.size(), k + 1, got)) return true;
  }
  return false;
}

std::optional<std::vector<std::string>> match(const std::string& pattern, std::string_view text) {
  const Cut c = cut(pattern);
  if (c.slots.empty() || text.substr(0, c.texts[0].size()) != c.texts[0]) return std::nullopt;
  std::vector<std::string> got(c.slots.size());
  if (!matchfrom(c, text, c.texts[0].size(), 0, got)) return std::nullopt;
  // The pieces in placeholder order.
  std::vector<std::string> args(9);
  // Numbers the pattern lacks keep an empty string, so a translation that uses one gets nothing
  // there.
  for (size_t k = 0; k < c.slots.size(); ++k) args[c.slots[k] - 1] = got[k];
  return args;
}

std::string fillv(std::string_view pattern, const std::vector<std::string>& args) {
  std::string out;
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (i + 2 < pattern.size() && pattern[i] == '{' && pattern[i + 1] >= '1' && pattern[i + 1] <= '9' &&
        pattern[i + 2] == '}') {
      const size_t n = static_cast<size_t>(pattern[i + 1] - '1');
      if (n < args.size()) {
        // The inserted argument is not scanned again, so a "{2}" inside it stays as text.
        out += args[n];
        i += 2;
        continue;
      }
    }
    out += pattern[i];
  }
  return out;
}

std::string shownat(const std::string& fi, int depth) {
  if (g_catalogue.empty() || fi.empty()) return fi;
  if (const std::string* t = g_catalogue.find(fi)) return *t;
  // Deeper than this only whole texts are looked up, which bounds the recursion; pieces within
  // pieces and leading words use up the same levels.
  if (depth > 3) return fi;
  for (const std::string& p : g_catalogue.patterns()) {
    std::optional<std::vector<std::string>> args = match(p, fi);
    if (!args) continue;
    for (std::string& a : *args) a = shownat(a, depth + 1);
    // Each pattern must have a translation in this same catalogue, since the pointer is followed
    // directly.
    return fillv(*g_catalogue.find(p), *args);
  }
  // A name or a file put before a message ("kentät/satama.sce nimi puuttuu").
  if (const size_t space = fi.find(' '); space != std::string::npos && space > 0) {
    const std::string rest = fi.substr(space + 1);
    // One word is peeled off per level, and it is joined to the tail again only when the tail
    // changed; otherwise the text is returned whole.
    if (std::string t = shownat(rest, depth + 1); t != rest) return fi.substr(0, space + 1) + t;
  }
  return fi;
}

bool isenglish(std::string_view v) {
  return v.size() >= 2 && v.substr(0, 2) == "en" && (v.size() == 2 || v[2] == '_' || v[2] == '.' || v[2] == '@');
}
bool isfinnish(std::string_view v) {
  return v.size() >= 2 && v.substr(0, 2) == "fi" && (v.size() == 2 || v[2] == '_' || v[2] == '.' || v[2] == '@');
}

}  // namespace

const char* languagename(Language l) { return l == Language::english ? "english" : "suomi"; }

std::optional<Language> languagenamed(std::string_view name) {
  if (name == "suomi") return Language::suomi;
  if (name == "english") return Language::english;
  return std::nullopt;
}

std::optional<Language> languagecode(std::string_view code) {
  if (code == "fi") return Language::suomi;
  if (code == "en") return Language::english;
  return std::nullopt;
}

Language languagefromlocale(const char* language, const char* lcall, const char* lcmessages, const char* lang) {
  if (language) {
    std::string_view list(language);
    while (!list.empty()) {
      const size_t colon = list.find(':');
      const std::string_view item = list.substr(0, colon);
      if (isenglish(item)) return Language::english;
      if (isfinnish(item)) return Language::suomi;
      if (colon == std::string_view::npos) break;
      list.remove_prefix(colon + 1);
    }
  }
  // The first variable that is set and not empty decides alone: with LC_ALL "C" and LANG "en_US"
  // the answer is Finnish.
  for (const char* v : {lcall, lcmessages, lang})
    if (v && *v) return isenglish(v) ? Language::english : Language::suomi;
  return Language::suomi;
}

void setlanguagerequest(std::optional<Language> asked, Language system) {
  g_asked = asked;
  g_system = system;
}
std::optional<Language> languageasked() { return g_asked; }
Language systemlanguage() { return g_system; }

void uselanguage(Language l, Catalogue cat) {
  g_language = l;
  // Finnish drops whatever catalogue it is handed, so every lookup misses and the keys show as
  // they are.
  g_catalogue = l == Language::suomi ? Catalogue{} : std::move(cat);
}

Language currentlanguage() { return g_language; }
const Catalogue& currentcatalogue() { return g_catalogue; }

std::string tr(std::string_view fi) {
  if (const std::string* t = g_catalogue.find(fi)) return *t;
  return std::string(fi);
}

std::string fill(std::string_view pattern, std::initializer_list<std::string> args) {
  return fillv(pattern, std::vector<std::string>(args));
}

std::string trf(const char* pattern, std::initializer_list<std::string> args) {
  return fillv(tr(pattern), std::vector<std::string>(args));
}

std::string shown(const std::string& fi) { return shownat(fi, 0); }
