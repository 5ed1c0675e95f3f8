#include "files/folders.h"

#include <SDL.h>
#include <unistd.h>

#include <system_error>

#ifndef ZARVO_DATA_RELATIVE
#define ZARVO_DATA_RELATIVE "../share/games/zarvo"
#endif

namespace fs = std::filesystem;

namespace {

bool isFolder(const fs::path& p) {
  std::error_code ec;
  return fs::is_directory(p, ec);
}

// A named home folder is made when missing, as the player's folder is.
fs::path namedHome(const std::string& dir) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (!isFolder(dir)) throw FolderError("--home " + dir + ": cannot make the folder" + (ec ? ": " + ec.message() : ""));
  if (!isWritableFolder(dir)) throw FolderError("--home " + dir + ": the folder cannot be written");
  return dir;
}

fs::path playerHome(const FolderPlaces& places) {
  std::optional<fs::path> p = places.playerFolder ? places.playerFolder() : std::nullopt;
  if (!p || p->empty())
    throw FolderError("no folder of the player's own for the settings (is HOME set?); name one with --home DIR");
  return *p;
}

}  // namespace

bool isGameFolder(const fs::path& dir) {
  if (dir.empty() || !isFolder(dir)) return false;
  for (const char* sub : {"kuvat", "kentät"}) {
    const auto found = findFileIn(dir, sub);
    if (!found || !isFolder(*found)) return false;
  }
  return true;
}

bool isWritableFolder(const fs::path& dir) { return !dir.empty() && ::access(dir.c_str(), W_OK | X_OK) == 0; }

GameFolders chooseFolders(const FolderRequest& req, const FolderPlaces& places) {
  GameFolders f;
  if (!req.data.empty()) {
    if (!isFolder(req.data)) throw FolderError("--data " + req.data + ": no such folder");
    if (!isGameFolder(req.data))
      throw FolderError("--data " + req.data + ": no game data there (the folders kuvat and kentät are missing)");
    f.data = req.data;
    // A data folder named on its own is read only; the player's files go to
    // his own folder.
    f.home = req.home.empty() ? playerHome(places) : namedHome(req.home);
    return f;
  }

  // A game folder run as it is: the current one first, as the game always has.
  bool local = true;
  if (isGameFolder(places.current)) {
    f.data = places.current;
  } else if (isGameFolder(places.program)) {
    f.data = places.program;
  } else if (isGameFolder(places.installedData)) {
    f.data = places.installedData;
    local = false;
  } else {
    // Nothing found: the current folder, whose missing files the loader
    // names.
    f.data = places.current;
  }
  if (!req.home.empty())
    f.home = namedHome(req.home);
  else if (local && (places.writable ? places.writable(f.data) : isWritableFolder(f.data)))
    f.home = f.data;
  else
    f.home = playerHome(places);
  return f;
}

FolderPlaces systemPlaces() {
  FolderPlaces p;
  if (char* base = SDL_GetBasePath()) {
    p.program = fs::path(base);
    SDL_free(base);
    p.installedData = (p.program / ZARVO_DATA_RELATIVE).lexically_normal();
  }
  p.playerFolder = []() -> std::optional<fs::path> {
    char* pref = SDL_GetPrefPath("", "zarvo");
    if (!pref) return std::nullopt;
    fs::path out(pref);
    SDL_free(pref);
    return out;
  };
  return p;
}
