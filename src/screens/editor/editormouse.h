// The editor's mouse: the left button places houses and presses the tool
// window's buttons, the right one selects and drags houses and gate ends;
// either draws a gate in gate mode.
#pragma once
#include "platform/mouse.h"

struct Game;

// A press on the editor's page (its working view or the house picker).
void editorpress(Game& g, MouseButton b);
// The pointer moved to (x, y) with a drag on: the grabbed house or gate end
// follows it, snapped to the grid.
void editordrag(Game& g, int x, int y);
// A release on the working view: the drag ends, a gate drawn in gate mode
// is added.
void editorrelease(Game& g);
