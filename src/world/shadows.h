// The ground picture of a level: the street texture, the cleared wall layer
// at the level's size, the shadows of the houses and, in the editor, the
// alignment grid.
#pragma once
#include "gfx/surface.h"

struct Game;
struct LevelState;

// Everything a new ground needs that can fail to be made: the street
// texture and both map-sized layers. Made before the old layers are let go,
// so a missing picture or a map too large leaves them as they were.
struct GroundParts {
  SurfacePtr katu;    // "kuvat\katu<n>.bmp"
  SurfacePtr ground;  // mapw x maph
  SurfacePtr walls;   // mapw x maph
};

// Throws std::runtime_error or DisplayError naming what could not be made.
GroundParts groundparts(Game& g);
// Rebuilds s_ground and s_walls for the level in memory (groundparts first).
void varjotetc(Game& g);
void varjotetc(Game& g, GroundParts parts);

// True when a picture of w x h placed at (x, y) leaves no mark on a map of
// the level's size, its 20-pixel shadow to the upper left included.
bool offmap(const LevelState& lv, int x, int y, int w, int h);
