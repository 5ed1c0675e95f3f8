// Recording every match to "replays" in the home folder: it begins as the
// map of a match is begun, the header is written once the map stands, and
// it ends with the frame that leaves the match (the result screen, the
// menus) or with the shutdown.
#pragma once
#include <string>

struct Game;

// The build written into each recording.
std::string replaybuild();

// The map of a match is begun: its starting state is kept and the tap
// records from here (nothing when recording is off or a replay plays).
void replaybegin(Game& g);
// The map stands: the recording's file is begun with its header.
void replaystarted(Game& g, const std::string& levelname);
// The map could not be built: nothing is recorded.
void replayfailed(Game& g);
// The recording ends now (the shutdown): the file is finished as it stands.
void replayclose(Game& g);
// Whether a match is being recorded.
bool replayrecording(const Game& g);
// Whether the result screen offers to watch the match again ("r").
bool replayoffered(const Game& g);
