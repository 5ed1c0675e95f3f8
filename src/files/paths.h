// Finding the game's files: names are matched without regard to letter case
// and with "/" or "\" between folders, as players who repaint pictures or
// copy levels from elsewhere expect.
//
// The files live in two folders: the data folder holds what the game ships
// (pictures, sounds, music, the shipped levels, the default price file) and
// is only read; the home folder holds what the game writes (zarvo.INI,
// data.dat, the player's own levels, later replays). Both are the current
// folder unless set, as when the game runs in a writable game folder.
#pragma once
#include <filesystem>
#include <optional>
#include <string>

struct GameFolders {
  std::filesystem::path data{"."};
  std::filesystem::path home{"."};
  // One folder for everything: no second place to look.
  bool same() const;
};

// The folders every lookup below uses, for the whole process; the front
// ends set them at start.
void setGameFolders(const GameFolders& f);
const GameFolders& gameFolders();

// The path on disk of a game file named relative to the game's folders
// (for example "kuvat\talot\talo5.bmp"), matching each part of the name
// without regard to case (ASCII letters and å, ä, ö). An exact match is
// preferred. The home folder is looked in first, then the data folder, so a
// player's file wins over a shipped one of the same name. Empty when no such
// file or folder exists.
std::optional<std::filesystem::path> findGameFile(const std::string& name);
// The same lookup in one folder only.
std::optional<std::filesystem::path> findFileIn(const std::filesystem::path& root, const std::string& name);
// Where the game writes its own file or folder `name` (one part, such as
// "zarvo.INI" or "kentät"): the one already in the home folder whatever the
// case of its letters, else a new one there.
std::filesystem::path userFile(const std::string& name);
// Lower-cases ASCII letters and the Finnish letters Å, Ä, Ö of a UTF-8 text.
std::string foldCase(const std::string& s);
