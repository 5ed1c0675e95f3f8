// The demonstration: after a minute on the main page without a key, a
// click, a pointer move or a pad button, a war starts with both riders on
// the computer and plays itself; any input ends it and the riders' own
// settings come back.
#pragma once

struct Game;

// Once a frame, before the keyboard routine's blocks: counts the idle time,
// starts and ends the demonstration. True while the input that ended one
// is still held, so that no block acts on it.
bool demostep(Game& g);
// True when some key, the pointer, a mouse button or a pad button moved or
// is held this frame.
bool anyinput(Game& g);
