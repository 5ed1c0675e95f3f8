// Watching a replay in the window: a game of its own plays the recording
// with the match's picture and sound. Space pauses and goes on, Right (or
// ".") steps one frame while paused, 5 plays at half speed, 1 at the
// recorded speed, 2 and 4 at twice and four times it, Up and Down step
// through those speeds, Esc leaves.
#pragma once
#include <string>

class SdlPlatform;

struct WatchOptions {
  bool openWindow = false;  // the window is not open yet (zarvo --replay)
  bool fullscreen = true;
};

// Plays the replay FILE; returns 0 when it was watched to the end or left,
// 1 when it cannot be read or played (the reason on stderr and, with the
// window open, in a message box), 2 when the window was closed.
int watchReplay(SdlPlatform& plat, const std::string& file, const WatchOptions& opt);

// The speed after key (1, 2, 4, 5 for half; Up, Down), in halves: 1 is
// half speed, 2 the recorded speed, 4 twice, 8 four times.
int replayspeed(int halves, int scancode);
