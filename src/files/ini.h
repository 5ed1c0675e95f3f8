// The settings globals and the settings file "zarvo.INI" (settings and the
// gang roster): read at start-up, written by the settings page, the editor's
// grid toggle and shutdown.
#pragma once
#include <filesystem>

#include "state/settings.h"

struct Game;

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
