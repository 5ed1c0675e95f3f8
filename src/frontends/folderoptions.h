// The --data, --home and --lang options both programs take, and the game's folders
// chosen from them.
#pragma once
#include <CLI/CLI.hpp>

#include <cstdio>
#include <optional>
#include <string>

#include "files/folders.h"
#include "lang/tr.h"

inline void addFolderOptions(CLI::App& app, FolderRequest& folders) {
  app.add_option("--data", folders.data, "read the game's data from DIR (the player's files then go to his own folder)")
      ->type_name("DIR")
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  app.add_option("--home", folders.home, "write settings, prices and levels to DIR (made when missing)")
      ->type_name("DIR")
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
}

// --lang fi|en: the language of this run, over the settings file's.
inline void addLanguageOption(CLI::App& app, std::optional<Language>& lang) {
  app.add_option_function<std::string>(
         "--lang",
         [&lang](const std::string& code) {
           lang = languagecode(code);
           if (!lang) throw CLI::ValidationError("--lang", "the language is fi or en, not '" + code + "'");
         },
         "show the texts in this language (fi or en; default: the settings page's, at first the system's)")
      ->type_name("fi|en")
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
}

// The folders for what the command line named; false, with the reason on
// stderr after "program: ", when a named folder cannot be used.
inline bool chooseFolderOptions(const FolderRequest& folders, const char* program, GameFolders& out) {
  try {
    out = chooseFolders(folders, systemPlaces());
    return true;
  } catch (const FolderError& e) {
    std::fprintf(stderr, "%s: %s\n", program, e.what());
    return false;
  }
}
