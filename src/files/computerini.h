// The computer riders in the settings file: section "tietokone", per player
// "pelaaja0=ihminen" or "tietokone" and "taso0=helppo", "normaali" or
// "vaikea". Lines are written only when they differ from the default (a
// person, "normaali") or were in the file already.
#pragma once
#include <filesystem>

#include "state/computer.h"

class IniFile;

// Reads the section; a value that is none of the words leaves that setting
// on its default and is told on stderr naming the file.
void readcomputer(ComputerState& c, const IniFile& ini, const std::filesystem::path& file);
void writecomputer(const ComputerState& c, IniFile& ini);
