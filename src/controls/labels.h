// The names the screens give a rider's controls: from the keys bound on the
// page "näppäimet", or the pad's buttons when a pad rides the bike; in a
// network war from this machine's own keys for its rider.
#pragma once
#include <string>

#include "state/controls.h"

struct Game;

// A key's name as the screens show it, in the player's language where the
// key has a common name ("nuoli ylös", "ykkösen vasen"), else its short name.
std::string keyword(int code);
// True when this machine's keys or pad work player p: false for the other
// machine's rider in a network war and for a computer rider.
bool ridenhere(const Game& g, int p);
// The names below are in the player's language.
// The name of control k of player p ("ctrl", "tab", "a" on a pad); empty
// when the player is not ridden here.
std::string controlname(const Game& g, int p, Control k);
// The four keys that move player p's shop cursor and steer ("nuolet" for
// the arrows, "e d s f", "ristiohjain" on a pad); empty as above.
std::string movenames(const Game& g, int p);
