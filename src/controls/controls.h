// The riders' controls, whatever the source: each player's keys (bound on
// the page "näppäimet") and the pad riding the player's bike. The match, the
// shop, the pause and the result screen ask here whether a control is held;
// the rules of each (key timers, the start lock) stay theirs.
#pragma once
#include <string>

#include "state/controls.h"
#include "state/net.h"

struct Game;
class Platform;

// True while player p (0 or 1) holds the control on the keyboard or on the
// pad riding the bike.
bool controlheld(Game& g, int p, Control c);
// True while either player holds the shared control.
bool sharedheld(Game& g, Shared s);
// True while the player's pad holds the control (the keyboard not asked).
bool padcontrolheld(const ControlsState& c, int p, Control k);

// Once a frame, before any control is asked: reads every pad slot, keeps the
// sticks' held state, gives a pad whose button went down to the first
// player without one, releases pads that are gone and writes the menus'
// message about who rides with which pad. True when a pad riding a bike was
// removed during a match (the caller pauses it).
bool padstep(Game& g);
// The same over any controls record and platform: the lockstep reads the
// local machine's pads this way for its own rider in a network war.
bool padstep(ControlsState& c, Platform& plat, ScreenMode mode);

// What the local machine's rider holds now, as one network frame's bits:
// player 0's keys of `c` and the pad riding as player 0, the shared keys
// (Esc, Enter, F10 or the pad's Start, A, Back) and P.
NetBits localcontrols(const ControlsState& c, Platform& plat);

// The pad of player p shakes: short on a hit, long on a death; nothing when
// the player has no pad or the setting "tärinä" is off.
enum class Rumble { Hit, Death };
void rumble(Game& g, int p, Rumble kind);

// The key of control k of player p on the keyboard (the shop's controls on
// their riding keys).
int controlkey(const ControlsState& c, int p, Control k);
