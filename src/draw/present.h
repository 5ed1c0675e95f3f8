// Presenting a finished frame: the back buffer goes to the platform's screen.
// The visible buffer is not kept in step (a copy a frame): the loader, the
// one reader of it, copies the logo there itself.
#pragma once

struct Game;

// Presents the back buffer.
void flip(Game& g);
