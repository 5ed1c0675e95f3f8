// The frame loop: one idle pass draws and presents one frame.
#pragma once
#include <cstdint>

struct Game;

// Runs one frame (errors inside it are reported and the rest of the frame
// skipped) and presents it.
void AppIdle(Game& g);
// Builds one frame in the back buffer and runs the per-frame logic.
void DGCScreen1Flip(Game& g);
// The frame counters from their start, as both machines of a network war
// begin: 60 frames a second, the animation phases at 0, the last tick `now`.
void restartframes(Game& g, uint32_t now);
