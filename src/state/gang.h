// The gang record and the table of gangs stored in the settings file.
// Gangs 0 .. jenginum (a setting) exist.
#pragma once
#include <array>
#include <cstdint>
#include <string>

struct Gang {
  std::string nimi;        // name (UTF-8)
  int32_t kuva = 0;        // emblem number 0 .. 9
  int32_t mekaanikot = 0;  // repair rate trait
  int32_t talous = 0;      // money trait
  int32_t nopeutta = 0;    // top speed trait
  int32_t kestoa = 0;      // durability trait
  int32_t points = 0;      // trait points not spent
};

using GangTable = std::array<Gang, 51>;

// The longest gang name, in characters: what the gang page takes while
// typing, and what the settings file gives and gets.
constexpr int kMaxGangName = 24;

// The highest gang index the table holds.
constexpr int32_t lastgang = 50;
