// Choosing the game's two folders at start (see paths.h): the data folder
// the game reads its shipped files from and the home folder it writes the
// player's files to.
//
// Unless named on the command line:
// - the current folder, when it is a game folder, then the program's own
//   folder, when that is one: a game run where it was built or unpacked. The
//   home folder is then the same folder when it can be written, as the game
//   has always kept everything in its folder;
// - else the data folder of an install, found from the program's own folder
//   (../share/games/zarvo beside /usr/games), with the home folder the
//   player's own ($XDG_DATA_HOME/zarvo, normally ~/.local/share/zarvo).
#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include "files/paths.h"

// What the command line named; empty: not named.
struct FolderRequest {
  std::string data;  // --data DIR
  std::string home;  // --home DIR
};

// Where the choice looks: the current folder, the program's own folder, the
// install's data folder relative to the program's folder, and the player's
// own folder (made when first asked for; empty when there is none).
struct FolderPlaces {
  std::filesystem::path current{"."};
  std::filesystem::path program;
  std::filesystem::path installedData;
  std::function<std::optional<std::filesystem::path>()> playerFolder;
  // Whether a folder can be written; isWritableFolder when not set.
  std::function<bool(const std::filesystem::path&)> writable;
};

// Refused: a named folder that cannot be used, or no player folder; the
// message names the folder and what is wrong.
struct FolderError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A folder holding the game's data: "kuvat" and "kentät" in it (any case).
bool isGameFolder(const std::filesystem::path& dir);
// A folder this process may write in.
bool isWritableFolder(const std::filesystem::path& dir);

GameFolders chooseFolders(const FolderRequest& req, const FolderPlaces& places);
// The places of this process: the program's folder from the system, the
// install's data folder relative to it as built, the player's folder from
// the system's per-user data folder.
FolderPlaces systemPlaces();
