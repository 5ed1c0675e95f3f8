/*
 * Fills the players' riding keys from the settings file and writes them back. Reading lays the
 * file's keys over the defaults in two passes: the first accepts or refuses each line, the second
 * takes away defaults that clash with another control. Both passes number the controls of the two
 * players in one row, player times ridingcontrols plus control, and bindingclash returns the same
 * numbers.
 */
#include "files/keybindings.h"

#include <array>
#include <iostream>

#include "files/inifile.h"
#include "files/keynames.h"
#include "files/paths.h"

namespace {

const char* const kSection = "näppäimet";
constexpr std::array<const char*, ridingcontrols> kNames = {"vasemmalle", "oikealle", "kaasu",
                                                             "jarru",      "ammu",     "ase"};

// The problem on stderr, and in short on the binding page (in the letters
// the game's font has).
void tell(ControlsState& c, const std::filesystem::path& file, const std::string& what, const std::string& shown) {
  std::cerr << "zarvo: " << file.string() << ": " << what << "\n";
  // Each call replaces the text before it, so the page shows the last problem while stderr has
  // them all.
  c.bindmessage = shown;
}

std::string defaultname(int p, int i) { return keyname(defaultkeys[p][i]); }

}  // namespace

std::string bindingkey(int p, int i) { return std::string(kNames[i]) + std::to_string(p); }

int bindingclash(const ControlsState& c, int key, int except) {
  // Controls without a key never clash, so several may be unbound at once.
  if (key <= 0) return -1;
  for (int n = 0; n < 2 * ridingcontrols; ++n) {
    if (n == except) continue;
    const int k = c.keys[n / ridingcontrols][n % ridingcontrols];
    if (k > 0 && vk::overlaps(k, key)) return n;
  }
  return -1;
}

void readbindings(ControlsState& c, const IniFile& ini, const std::filesystem::path& file) {
  c.keys = defaultkeys;
  c.rumble = ini.readBool(kSection, "tärinä", true);
  // Marks the controls whose key was accepted from the file; the others still hold their default.
  std::array<bool, 2 * ridingcontrols> fromfile{};
  // In the order of the file, so the first of two lines naming one key keeps it.
  for (const std::string& key : ini.keys(kSection)) {
    int n = -1;
    for (int i = 0; i < 2 * ridingcontrols && n < 0; ++i)
      if (foldCase(bindingkey(i / ridingcontrols, i % ridingcontrols)) == key) n = i;
    if (n < 0 || fromfile[n]) continue;  // not a binding, or a second line for one
    const int p = n / ridingcontrols, i = n % ridingcontrols;
    const std::string v = ini.readString(kSection, key, "");
    // An empty value is a choice, no key, and is accepted as code 0 instead of being reported.
    int code = v.empty() ? 0 : keybyname(v);
    if (code < 0 || code >= vk::LButton) {
      tell(c, file, key + ": no key is called '" + v + "'; " + defaultname(p, i) + " used",
           "tiedoston " + key + " ei ole näppäin - oletus käytössä");
      continue;
    }
    fromfile[n] = true;
    c.keys[p][i] = code;
    for (int m = 0; m < 2 * ridingcontrols; ++m) {
      // Only keys accepted from the file count here. A clash with a default is left to the second
      // pass, where the default gives way.
      if (m == n || !fromfile[m] || code == 0) continue;
      if (!vk::overlaps(c.keys[m / ridingcontrols][m % ridingcontrols], code)) continue;
      tell(c, file,
           key + ": " + v + " is " + bindingkey(m / ridingcontrols, m % ridingcontrols) + "'s already; " +
               defaultname(p, i) + " used",
           "tiedoston " + key + " on jo käytössä - oletus käytössä");
      c.keys[p][i] = defaultkeys[p][i];
      // Unmarked again, so the second pass checks the restored default as well.
      fromfile[n] = false;
      break;
    }
  }
  // A default left in place that the file gave to another control: that
  // control has no key.
  for (int n = 0; n < 2 * ridingcontrols; ++n) {
    if (fromfile[n]) continue;
    int& k = c.keys[n / ridingcontrols][n % ridingcontrols];
    const int other = bindingclash(c, k, n);
    if (other < 0) continue;
    const std::string name = bindingkey(n / ridingcontrols, n % ridingcontrols);
    tell(c, file,
         name + ": its key " + keyname(k) + " is " + bindingkey(other / ridingcontrols, other % ridingcontrols) +
             "'s; no key",
         name + " jäi ilman näppäintä");
    // Cleared at once, so the controls checked later no longer clash with this one.
    k = 0;
  }
}

void writebindings(const ControlsState& c, IniFile& ini) {
  for (int p = 0; p < 2; ++p) {
    for (int i = 0; i < ridingcontrols; ++i) {
      const std::string key = bindingkey(p, i);
      const int code = c.keys[p][i];
      // A default needs no line, but an existing line must be overwritten or its old key would
      // return at the next read.
      if (code == defaultkeys[p][i] && !ini.value(kSection, key)) continue;
      // No key is written as an empty value, which readbindings takes as code 0.
      ini.writeString(kSection, key, code > 0 ? keyname(code) : "");
    }
  }
  if (!c.rumble || ini.value(kSection, "tärinä")) ini.writeBool(kSection, "tärinä", c.rumble);
}
