// The settings globals and the settings file "zarvo.INI" (settings and the
// gang roster): read at start-up, written by the settings page, the editor's
// grid toggle and shutdown.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

struct Game;

struct Settings {
  bool savutukset = true;               // smoke drawn with additive blending
  bool varjot = true;                   // houses cast shadows
  bool grid = true;                     // the level editor's grid
  std::string tarkkuus = "dm640x480x8"; // display mode name
  int32_t loppuaika = 60000;            // "teurastus" time limit, ms
  int32_t rahat = 100000;               // base money of a war
  int32_t lataus = 100;                 // reload-time setting
  bool musiikit = true;                 // music plays
  int32_t mvoima = 63;                  // music volume
  int32_t seteli = 25;                  // money per banknote
  bool äänet = true;                    // the stored sound setting (next start)
  bool soundon = true;                  // sound in this run: äänet as read at start
  int32_t jenginum = 1;                 // highest gang index in use
  int32_t kentt = 1;                    // kept through the file, used by nothing
  int32_t kierroksia = 2;               // laps of a race
};

// The settings file in the game folder (found without regard to case).
std::filesystem::path settingsFile();

// Reads the settings file into the settings globals, the players' gangs and
// the gang roster. A missing file, section or key gives the defaults;
// reading never fails.
void lueini(Game& g);
void lueini(Game& g, const std::filesystem::path& file);
// Writes every setting and the gangs 0 .. jenginum into the settings file,
// keeping all its other lines. Replaces the file whole; on failure the old
// file stays and the fault is told on stderr.
void writeini(Game& g);
void writeini(Game& g, const std::filesystem::path& file);
