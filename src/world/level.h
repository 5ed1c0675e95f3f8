// The level in memory, and loading, saving and listing the level files of
// "kentät".
#pragma once
#include <string>

struct Game;

// Loads level `name`; on failure the level stays as it was and the reason is
// reported. Returns true on success.
bool luemap(Game& g, const std::string& name);
// Saves the level in memory as `name`. Returns true on success.
bool savemap(Game& g, const std::string& name);
// Lists the level files.
void luekent(Game& g);
