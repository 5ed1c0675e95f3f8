// The gang record and the table of gangs stored in the settings file.
#pragma once
#include <array>
#include <cstdint>
#include <string>

struct Gang {
  std::string nimi;
  int32_t kuva = 0;
  int32_t mekaanikot = 0;
  int32_t talous = 0;
  int32_t nopeutta = 0;
  int32_t kestoa = 0;
  int32_t points = 0;
};

using GangTable = std::array<Gang, 51>;
