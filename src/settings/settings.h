// The settings globals and the settings file "zarvo.INI": read at start-up,
// written at shutdown.
#pragma once
#include <cstdint>
#include <string>

struct Game;

struct Settings {
  std::string tarkkuus = "dm640x480x8";
  int32_t soundon = 1;
};

// Reads "zarvo.INI" from the game folder into the settings globals.
void lueini(Game& g);
// Writes the settings globals into "zarvo.INI".
void writeini(Game& g);
