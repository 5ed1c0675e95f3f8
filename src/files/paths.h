// Finding the game's files: names are matched without regard to letter case
// and with "/" or "\" between folders, as players who repaint pictures or
// copy levels from elsewhere expect.
#pragma once
#include <filesystem>
#include <optional>
#include <string>

// The path on disk of a game file named relative to the working directory
// (for example "kuvat\talot\talo5.bmp"), matching each part of the name
// without regard to case (ASCII letters and å, ä, ö). An exact match is
// preferred. Empty when no such file or folder exists.
std::optional<std::filesystem::path> findGameFile(const std::string& name);
// Lower-cases ASCII letters and the Finnish letters Å, Ä, Ö of a UTF-8 text.
std::string foldCase(const std::string& s);
