// Names of keys and pad controls as the settings file and the scripts write
// them: a physical key by SDL's scancode name ("Left", "E", "Left Ctrl",
// "`"), the aliases by names of their own ("Enter" for either Enter, "Ctrl"
// for either Ctrl, "Mouse" for the left mouse button); pad buttons and axes by
// SDL's game controller names ("a", "start", "dpup", "leftx", "lefttrigger",
// also "triggerleft").
#pragma once
#include <string>

// The name of a key code; "Scancode N" for a physical key SDL has no name
// for, or whose name SDL gives an earlier key too.
std::string keyname(int code);
// The key code of a name (any letter case), or -1.
int keybyname(const std::string& name);
// The key's name as the game's font can show it: lower case, the marks the
// font lacks spelled out ("grave", "comma").
std::string keylabel(int code);

// A pad button or axis (platform/pad.h) by name, or -1.
int padbuttonbyname(const std::string& name);
int padaxisbyname(const std::string& name);
