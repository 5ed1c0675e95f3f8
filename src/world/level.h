// The level in memory (houses, race gates, pits, the level list), and
// loading, saving and listing the level files of the folder "kentät".
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "state/level.h"

struct Game;

// Loads level `name` from "kentät\<name>.sce" (found without regard to case),
// fills the pit lists for the current match type and sets the pedestrian
// counter. A file that cannot be read leaves the level as it was, and the
// reason (file, line, what is wrong) goes to stderr and lastError.
bool luemap(Game& g, const std::string& name);
// Saves the level in memory as "kentät\<name>.sce", replacing the file in one
// step. A name that is empty or could leave the folder is refused.
bool savemap(Game& g, const std::string& name);
// The text of level `name`'s file; false when it cannot be read.
bool leveltext(const std::string& name, std::string& text);
// Rebuilds the level list from the level files present: sorted without
// regard to case, "default" left out, at most 101 names.
void luekent(Game& g);
// The level list is the levels sent (name, file text), read in place of the
// level folder until lvl.sent is emptied.
void sendlevels(LevelState& lvl, const std::vector<std::pair<std::string, std::string>>& levels);
// Removes the temporary files that a save killed half-way left in the
// level folder.
void removeleveltemps();
// The war's levels are kept by name when the level list changes (a level
// saved from the editor sorts in among them): each chosen level gets its
// place in the new list `names`; one that has left the folder leaves the war
// and the menus say so. The list in g.lvl is still the old one here.
void keepwarlevels(Game& g, const std::vector<std::string>& names);

// Empty when `name` may be used as a level name; otherwise why not.
std::string levelNameProblem(const std::string& name);
