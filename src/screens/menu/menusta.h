// The actions of the menu items (menusta, run by a click on the main and
// set-up pages) and the rules of the gang page's lines.
#pragma once
#include <cstdint>

struct Game;
struct Gang;

// Performs the action code of a clicked menu item: page changes, the start
// of a war, laps, time limit, the players' gangs, a new gang and the war's
// level list.
void menusta(Game& g, int code);

// Left and Right on line `line` of the gang page (0 the name, 1 the emblem,
// 2 .. 5 mekaanikot, talous, nopeutta, kestoa). Trait points only move
// between the traits and `points`.
void gangleft(Gang& j, int32_t line);
void gangright(Gang& j, int32_t line);

// The gang page's gang, or null when gangsel is no gang of the table.
Gang* gangpagegang(Game& g);

// The click of a menu key or item: sample 18, 19 or 20 at volume 100, only
// while sound is on.
void menuclick(Game& g, int sample);
