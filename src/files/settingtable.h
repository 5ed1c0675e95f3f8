// The settings record and the gang record, one line per field: where the
// settings file keeps it, the range it is kept in, how the settings page
// steps it and whether a network war's host sends it. Reading and writing
// "zarvo.INI", the settings and gang pages, the network war's start record
// and a replay's state all go over these tables, and a value that arrives
// from outside (another machine, a replay) is checked by them.
#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "state/gang.h"
#include "state/settings.h"

// One setting. Exactly one of flag, number and text is set, or player for
// a player's gang (kept in the settings file beside the settings).
struct SettingRow {
  const char* section = nullptr;  // in the settings file; null: not kept there
  const char* key = "";           // its name in the file, in messages and in zarvo.doc
  bool Settings::*flag = nullptr;
  int32_t Settings::*number = nullptr;
  std::string Settings::*text = nullptr;
  int32_t player = -1;    // 0 or 1: the gang that player rides for (a bike's, not a setting)
  int32_t lo = 0, hi = 0; // number: the range the reader keeps it in
  // The settings page (number): Left takes step off while the value is
  // above pagelo, Right adds it while below pagehi.
  int32_t step = 0, pagelo = 0, pagehi = 0;
  int32_t pageid = -1;    // its setting id on the settings page (arranged); -1: not there
  int32_t column = 0;     // number: its value drawn this many line steps right of the label
  bool travels = false;   // a network war's host sends it; both machines play with his
  uint32_t since = 1;     // the first replay format version that keeps it
  bool omitempty = false; // text: an empty value is not written (left to a later start to choose)
};

// In the order the settings file writes them and a replay keeps them. The
// defaults are the record's own (Settings{}).
std::span<const SettingRow> settingrows();
// The row of the settings page's setting id, or null.
const SettingRow* settingonpage(int32_t pageid);
// The row named key, or null.
const SettingRow* settingrow(const std::string& key);

// The settings a network war sends, from `from` into `to`.
void usetravelling(Settings& to, const Settings& from);

// One field of a gang: its name, or a number kept within lo .. hi.
struct GangRow {
  const char* key = "";
  std::string Gang::*text = nullptr;
  int32_t Gang::*number = nullptr;
  int32_t lo = 0, hi = 0;
  int32_t pageline = -1;  // the gang page's line (menusel) that changes it; -1: none
};

// In the order of the settings file, the start record and the replay.
std::span<const GangRow> gangrows();
// The row of gang page line `line`, or null.
const GangRow* gangonpage(int32_t line);
// A gang name within the name limit (kMaxGangName characters), cut there.
std::string gangname(const std::string& s);

// Checks a value that came from outside as the settings reader would keep
// it: "" when it is within the row's range, else a message naming the field
// and the range ("lataus 9999 outside 0 .. 509").
std::string settingproblem(const SettingRow& row, int32_t v);
// The first setting of s outside its range ("" when none); travelling: only
// the settings a network war sends.
std::string settingsproblem(const Settings& s, bool travelling);
// The first field of gang j outside its range or a name over the limit,
// named "<what> <key>" ("" when none).
std::string gangproblem(const Gang& j, const std::string& what);
// Every gang 0 .. lastgang of a table, named "jengi<i>".
std::string gangsproblem(const GangTable& gangs);
