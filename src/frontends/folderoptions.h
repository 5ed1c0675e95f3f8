// The --data and --home options both programs take, and the game's folders
// chosen from them.
#pragma once
#include <CLI/CLI.hpp>

#include <cstdio>
#include <string>

#include "files/folders.h"

inline void addFolderOptions(CLI::App& app, FolderRequest& folders) {
  app.add_option("--data", folders.data, "read the game's data from DIR (the player's files then go to his own folder)")
      ->type_name("DIR")
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  app.add_option("--home", folders.home, "write settings, prices and levels to DIR (made when missing)")
      ->type_name("DIR")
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
