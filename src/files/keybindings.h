// The riders' keys in the settings file: section "näppäimet", one line per
// control and player ("kaasu0=Up", "ammu1=Tab") by the key's name, and
// "tärinä" (pads shake). Lines are written only for a key that differs from
// its default or was in the file already, so a file that never had the
// section gets none.
#pragma once
#include <filesystem>
#include <string>

#include "state/controls.h"

class IniFile;

// The file's name of control i (0 .. 5) of player p, "vasemmalle0" ...
std::string bindingkey(int p, int i);

// Reads the section over the defaults. A name that is no key leaves that
// control on its default; a key given to two controls stays with the one
// written first and the later one keeps its default, or has no key when
// that default is taken too. Each is told on stderr naming the file and in
// c.bindmessage.
void readbindings(ControlsState& c, const IniFile& ini, const std::filesystem::path& file);
void writebindings(const ControlsState& c, IniFile& ini);

// A key two controls of the table share, as (player * 6 + control) pairs;
// -1 when there is none. `except` is left out of the search.
int bindingclash(const ControlsState& c, int key, int except);
