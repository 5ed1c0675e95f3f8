// The computer rider: a source of held controls behind the same seam as the
// keyboard and the pads. Once a frame it looks at the world (positions,
// walls, gates, the weapon table) and decides what each computer-driven
// player holds; it never changes the game's state itself, so the match's
// rules (reload, the start lock, the pits, the key timers) bind it as they
// bind a person.
#pragma once
#include <string>

#include "state/computer.h"
#include "state/controls.h"

struct Game;

// Once a frame, after the pads and before any block asks a control: every
// computer rider decides what it holds this frame.
void computerstep(Game& g);
// True when player p is driven by the computer.
bool computerrider(const Game& g, int p);
// The control computer rider p holds this frame (false for a person).
bool computerheld(const Game& g, int p, Control c);
// True on the result screen once both riders are the computer's and the
// picture has been shown a while: the war goes on by itself.
bool computercontinues(const Game& g);

// At map build: the navigation grid of the wall layer and the distance
// fields of the match type (toward each gate, or each player's pits); the
// riders' memory starts afresh, their generators seeded from the game's
// seed (without drawing from the game's generator).
void computermap(Game& g);

// "helppo", "normaali", "vaikea".
const char* strengthname(Strength s);
// The strength of a name (also 0, 1, 2); false for another.
bool strengthbyname(const std::string& name, Strength& s);
