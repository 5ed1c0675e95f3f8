// The race ("kilpa"): checkpoints, laps, reviving destroyed bikes and the
// finish, and which levels can hold a race at all.
#pragma once
#include <cstdint>
#include <string>

struct Game;
struct LevelState;

// The race rules of one frame.
void racerules(Game& g);

// Draws bike p's next checkpoint as its collision mask (marksurf): the
// gate's line, one pixel wide, on a transparent surface the size of its
// bounding box; the gate learns the box's corner (left, top).
void checkpointmask(Game& g, int p);

// Laps of a race: the setting kierroksia, at least 1.
int32_t racelaps(const Game& g);

// A race needs a start line and at least one other gate: with a single gate
// the next checkpoint goes from 1 back to 1, no lap is ever counted and the
// race could never end.
constexpr int32_t kMinRaceGates = 2;
bool raceready(const LevelState& lv);
// The same for level `name` of the folder "kentät", read from its file
// without touching the level in memory; false when it cannot be read.
bool raceready(const std::string& name);
// Reads level `name` of the folder "kentät" into `lv` (a fresh record) for
// a look at it, leaving the level in memory alone; false when it cannot be
// read.
bool peeklevel(const std::string& name, LevelState& lv);
