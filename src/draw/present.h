// Presenting a finished frame: the back buffer goes to the platform's screen
// and becomes the visible buffer.
#pragma once

struct Game;

// Presents the back buffer; the visible buffer then shows it.
void flip(Game& g);
