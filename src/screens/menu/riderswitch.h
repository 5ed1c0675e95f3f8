// The set-up page's rider switch: the right end of each gang line's name
// band says who rides that bike ("ihminen", or the strength and
// "tietokone"; "verkko" for the joiner of a network war), and a click on
// that text goes on to the next choice.
#pragma once
#include <string>

#include "gfx/surface.h"

struct Game;
struct menuitem;

// Where a click turns player p's switch on gang line `e`: the text as
// drawn, its row and width, and a few pixels round it.
Rect riderswitcharea(const Game& g, int p, const menuitem& e);
// The switch's text for player p: "ihminen" or "<strength> tietokone"
// (at 320 x 240, where the line is narrow, "<strength> kone").
std::string riderswitchtext(const Game& g, int p);
// The left edge of the switch's text on gang line `e`; the gang's name is
// cut to end before it.
int riderswitchleft(const Game& g, int p, const menuitem& e);
// Draws player p's switch on gang line `e`, in the row of its value.
void drawriderswitch(Game& g, int p, const menuitem& e);
// A click on gang line `code` (7 or 8) at the pointer: when it is on the
// switch, player p's rider goes on from "ihminen" to "tietokone" "helppo",
// "normaali", "vaikea" and back to "ihminen"; true then.
bool riderswitchclick(Game& g, int code);
