// The game's state that a match reads as it begins, written into a replay's
// header and put back before the replay plays: the settings, the gangs, the
// weapon table (stock, rounds and reload timers carry over between
// matches), both bikes, the war, the random generator, the frame timing,
// the tables of moving things, the riders' controls, the music drawn last
// and who rides on the computer. The level comes in the header apart.
#pragma once
#include <cstdint>
#include <string>

#include "files/replayfile.h"

struct Game;

// As a replay of `version` holds it (an older version holds less).
std::string savematchstart(Game& g, uint32_t version = kReplayVersion);
// Puts the state back; ReplayError names `what` when the bytes are broken.
// What an older version lacks keeps the value the game has.
void loadmatchstart(Game& g, const std::string& bytes, const std::string& what, uint32_t version = kReplayVersion);
// Only the settings of it (before the load: they choose the display and
// whether there is sound).
void loadreplaysettings(Game& g, const std::string& bytes, const std::string& what,
                        uint32_t version = kReplayVersion);

// The bytes of one part of the state (kHashPartNames of files/replayfile.h),
// for its hash; empty for the pictures, which are hashed as they lie.
std::string statepart(Game& g, int part);
