// The settings globals, as the settings file "zarvo.INI" and the settings
// page hold them.
#pragma once
#include <cstdint>
#include <string>

// The most laps a race can have.
constexpr int32_t kMaxLaps = 999;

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
  bool osoitin = true;                  // a race's views point to the rider's next gate
  std::string kieli;                    // "suomi" or "english"; empty: the system's language
};
