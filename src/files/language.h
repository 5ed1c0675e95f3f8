// The catalogue of a language found in the game's folders and made the one
// texts are shown in.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "lang/tr.h"

// Where the catalogue of a language may lie, in the order looked in: beside
// the data (the game folder, "locale/en/LC_MESSAGES/zarvo.mo"), then the
// system's message folder of an install (/usr/share/locale beside
// /usr/share/games/zarvo).
std::vector<std::filesystem::path> catalogueplaces(Language l);
// Shows texts in l from now on. Finnish needs no catalogue; for another
// language a missing or broken catalogue leaves the texts Finnish and the
// result says why, naming the file ("" when the language is in use).
std::string switchlanguage(Language l);
