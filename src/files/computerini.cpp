/*
 * Carries the two riders' settings between ComputerState and one section of the settings file.
 * Reading puts each rider on its defaults first and lays accepted values over them, so a missing
 * or refused value affects that one setting alone. Writing goes through the same key builders and
 * word table, so both directions agree on the spelling.
 */
#include "files/computerini.h"

#include <iostream>
#include <optional>
#include <string>

#include "files/inifile.h"

namespace {

constexpr const char* kSection = "tietokone";
// Kept in the order of Strength's values: reading casts the index to Strength and writing indexes
// by it, so "vaikea" is 2 both ways.
constexpr const char* kStrengths[] = {"helppo", "normaali", "vaikea", "mukautuva"};

std::string riderkey(int p) { return "pelaaja" + std::to_string(p); }
std::string strengthkey(int p) { return "taso" + std::to_string(p); }
std::string stepkey(int p) { return "mukautus" + std::to_string(p); }

void bad(const std::filesystem::path& file, const std::string& key, const std::string& v, const char* want) {
  std::cerr << "zarvo: " << file.string() << ": [tietokone] " << key << "=" << v << " is not " << want
            << "; the default is used\n";
}

}  // namespace

void readcomputer(ComputerState& c, const IniFile& ini, const std::filesystem::path& file) {
  for (int p = 0; p < 2; ++p) {
    ComputerRider& r = c.riders[p];
    r.on = false;
    r.strength = Strength::Normaali;
    r.step = 0;
    if (const auto v = ini.value(kSection, riderkey(p))) {
      if (*v == "tietokone") r.on = true;
      else if (*v != "ihminen") bad(file, riderkey(p), *v, "ihminen or tietokone");
    }
    if (const auto v = ini.value(kSection, strengthkey(p))) {
      bool found = false;
      for (int s = 0; s < 4; ++s)
        if (*v == kStrengths[s]) {
          r.strength = static_cast<Strength>(s);
          found = true;
        }
      if (!found) bad(file, strengthkey(p), *v, "helppo, normaali, vaikea or mukautuva");
    }
    if (const auto v = ini.value(kSection, stepkey(p))) {
      // "mukautuva"'s steps from "normaali": a whole number within the steps.
      const std::optional<int32_t> k = parseIniInteger(*v);
      // Text that is no integer and a number out of range both leave the step at 0.
      if (k && *k >= -kAdaptSteps && *k <= kAdaptSteps) r.step = *k;
      else bad(file, stepkey(p), *v, ("a whole number from -" + std::to_string(kAdaptSteps) + " to " + std::to_string(kAdaptSteps)).c_str());
    }
  }
}

void writecomputer(const ComputerState& c, IniFile& ini) {
  for (int p = 0; p < 2; ++p) {
    const ComputerRider& r = c.riders[p];
    // The demonstration's riders are not the players' choice.
    const bool on = c.demo ? c.demosaved[p] : r.on;
    // A key already in the file is rewritten even for a person, or an old "tietokone" would switch
    // the rider on again at the next read.
    if (on || ini.value(kSection, riderkey(p))) ini.writeString(kSection, riderkey(p), on ? "tietokone" : "ihminen");
    if (r.strength != Strength::Normaali || ini.value(kSection, strengthkey(p)))
      ini.writeString(kSection, strengthkey(p), kStrengths[static_cast<int>(r.strength)]);
    // Under another strength the step is still updated where its key exists.
    if (r.strength == Strength::Mukautuva || ini.value(kSection, stepkey(p)))
      ini.writeString(kSection, stepkey(p), std::to_string(r.step));
  }
}
