// The menu pages one by one, drawn over their backdrop on the back buffer,
// and the small drawing steps they share.
#pragma once
#include <string>
#include <vector>

struct Game;
class Surface;

// An eased value v takes one frame's step toward the target t.
void easetoward(double& v, double t, int fps);
// A glow: pic added onto the back buffer, centred at (x, y), clipped to it.
void glow(Game& g, Surface* pic, int x, int y);

void drawmainpage(Game& g);      // "pää"
void drawgangpage(Game& g);      // "jengit"
void drawsetuppage(Game& g);     // "kysely"
void drawsettingspage(Game& g);  // "asetus"
void drawinfopage(Game& g);      // "tietoa"

// The mouse pointer, its top-left corner at the mouse position, in both
// modes (the menus are worked with the mouse at 320 x 240 too).
void drawmenupointer(Game& g);

// Writes the set-up page's level buttons 14 ... 14 + lastlevel into the menu
// item table: one column to the right of the gang buttons.
void placelevelbuttons(Game& g);

// Why the last war ended early, written along the foot of the menu pages in
// lines that fit the screen (a reason too long for them is cut and ends in
// "..."); nothing when there is no such reason.
void drawmenumessage(Game& g);
// The reason as the font can show it, in lines: characters the font lacks
// become spaces (rather than a row of "a"), capital Å, Ä and Ö become small,
// and the words (runs without spaces) are set into lines of at most `width`
// characters, one space apart; a word longer than a line is cut.
std::vector<std::string> messagelines(const std::string& text, int width);
