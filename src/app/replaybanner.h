// The line a replay being watched shows on its picture while it is paused
// or has ended: what it is doing and the keys that go on from there.
#pragma once
#include <string>

struct Game;
class Surface;

// The line for the state (speed in halves: 1 half, 2 the recorded speed, 4
// twice, 8 four times); empty while it plays on.
std::string replaybannertext(int halves, bool paused, bool ended);
// Draws the text across the bottom of dst on a darkened band, centred, in
// the game's font.
void replaybanner(Game& g, Surface& dst, const std::string& text);
