// The war: the levels of the series, the battle counter, the result of the
// match, its start time and the message a broken war leaves for the menus;
// the start of a war (aloita) and of each match (alusta).
#pragma once
#include <array>
#include <cstdint>
#include <string>

struct Game;

constexpr int32_t kMaxWarLevels = 100;  // entries of warlevels

struct War {
  // 1-based: entries 1 .. warlen are indices into levelnames, played in order.
  std::array<int32_t, kMaxWarLevels + 1> warlevels{};
  int32_t warlen = 0;    // entries in warlevels
  int32_t battleno = 0;  // matches of this war begun so far
  int32_t winner = -1;   // -1 undecided, 0 or 1 the winner, 2 a draw
  uint32_t starttick = 0;  // tick count (ms) when the map of the match was built
  // Why the last war ended before its time (a level or picture that could
  // not be loaded); empty otherwise. The menus show it.
  std::string menumessage;
};

// Start of a war: both bikes, the shop stock (one pistol each), the wins
// and the starting money from the gangs' economy and the setting rahat.
void aloita(Game& g);
// Start of a match, right after its level has loaded: empties the tables,
// readies both bikes and places them, and draws new wind targets.
void alusta(Game& g);
// The war is over before its time: the reason goes to stderr and is kept
// for the menus, and the game returns to the main menu.
void endwar(Game& g, const std::string& why);
