// The war: the levels of the series, the battle counter, the result of the
// match, its start time and the message a broken war leaves for the menus;
// the start of a war (aloita) and of each match (alusta).
#pragma once
#include <string>

#include "state/war.h"

struct Game;

// Start of a war: both bikes, the shop stock (one pistol each), the wins
// and the starting money from the gangs' economy and the setting rahat.
void aloita(Game& g);
// Start of a match, right after its level has loaded: empties the tables,
// readies both bikes and places them, and draws new wind targets.
void alusta(Game& g);
// The war is over before its time: the reason goes to stderr and is kept
// for the menus, and the game returns to the main menu.
void endwar(Game& g, const std::string& why);
