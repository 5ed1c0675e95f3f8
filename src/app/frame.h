// The frame loop: one idle pass draws and presents one frame.
#pragma once

struct Game;

// Runs one frame (errors inside it are reported and the rest of the frame
// skipped) and presents it.
void AppIdle(Game& g);
// Builds one frame in the back buffer and runs the per-frame logic.
void DGCScreen1Flip(Game& g);
