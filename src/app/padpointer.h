// The menus are mouse pages: on them a pad's left stick moves the pointer
// and its A is the left mouse button, so a pad player needs no mouse.
#pragma once

struct Game;

// Once a frame, after padstep: moves the pointer and presses or lets go of
// the button, through the same handlers as the mouse, while the menus show.
void padpointer(Game& g);
