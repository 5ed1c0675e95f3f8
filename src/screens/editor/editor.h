// The level editor's state (pointer, selection, drags, gate drawing, the
// look and flags of new houses, the view's scroll position) and the
// operations its mouse handling and keys carry out on the level.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "state/editor.h"

struct Game;

// A map coordinate snapped to the grid when it is on: (v div 20) * 20.
int32_t snapgrid(const Game& g, int32_t v);
// The map point under the pointer.
int32_t mapx(const Game& g);
int32_t mapy(const Game& g);

// True when editsel names a house of the level (0 .. nhouse - 1).
bool househit(const Game& g);

// Tool window buttons 2 and 3: the selected house drawn last or first.
void bringtofront(Game& g);
void sendtoback(Game& g);
// A new house with the new look and flags at map point (x, y) (snapped);
// false when the table is full.
bool placehouse(Game& g, int32_t x, int32_t y);
// A new gate from (gatex, gatey) to map point (x, y), selected by its first
// end point; false when the table is full.
bool addgate(Game& g, int32_t x, int32_t y);
// The Delete key: the selected gate or house leaves the level.
void removeselected(Game& g);
// The turn keys: the selected house's turn by delta degrees, wrapping
// below 0 to 360 and above 360 to 0.
void turnselected(Game& g, int32_t delta);

// Page "kysymys": line 0 .. 3 (width, height, persons, texture) one step
// down (dir -1) or up (dir 1). True when the ground must be redrawn.
bool kysymysstep(Game& g, int line, int dir);

// The working view's scrolling at the screen edges, and its window rc kept
// inside the map.
void editorview(Game& g);
// The house picker's scrolling at the top and bottom edges.
void taloscrollstep(Game& g);

// Shows a message on the working view for a few seconds.
void editornotice(Game& g, const std::string& text);
// The text warning that the level cannot hold a race, or empty.
std::string racewarning(const Game& g);
// Saves the level under levelfile from the page "tallenna", with the race
// warning or the reason of a failure shown on the working view.
void editorsave(Game& g);
// True when the level list (read again) has a level of that name, the
// player's or a shipped one.
bool levelexists(Game& g, const std::string& name);
// Loads the level levelfile and redraws its ground; a failure is shown.
void editorload(Game& g);

// The editor block of the keyboard routine.
void editorkeys(Game& g);
// The editor overlay of its page and the mouse pointer.
void draweditor(Game& g);
// Where the working view shows a notice: the text as the font can draw it,
// in rows that fit the screen (three at most, a cut one ending in "..."),
// the last row where a one-row notice stands.
struct NoticeLine {
  int x, y;
  std::string text;
};
std::vector<NoticeLine> noticelines(const Game& g, const std::string& notice);
// The working view's help while F1 is held: the mouse buttons and the keys,
// in rows of the small font that fit the screen (from the top left).
std::vector<NoticeLine> editorhelp(const Game& g);
