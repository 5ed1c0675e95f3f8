// The game in a window: start-up, the paced frame loop and the end.
#pragma once
#include <cstdint>
#include <string>

#include "files/paths.h"

struct RunOptions {
  bool fullscreen = true;  // full screen on the desktop; false: in a window
  GameFolders folders;     // where the data is read and the player's files go
  // A network war: host on `port`, or join `joinhost` at `port`.
  bool nethost = false;
  std::string joinhost;
  uint16_t port = 0;
  // >= 0: the war runs ahead on a guess of the other rider and goes back
  // when it was wrong; as the host, with this input delay (0 .. 2).
  int32_t rollback = -1;
  bool upnp = true;        // the host asks the home router to forward its port
  std::string replay;      // a replay to watch instead of playing
};

// Runs the game until it shuts down. Returns the exit code: 0 after an
// orderly end, 1 when the game could not start (the reason on stderr and,
// once the window is open, in a message box).
int runZarvo(const RunOptions& opt = {});
