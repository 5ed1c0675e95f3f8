// The forms in which the load turns a picture file into a surface: plain,
// keyed with the transparent colour, keyed with the picture's own pixel,
// drawn into an existing surface, and turned into a 37-frame rotated set.
#pragma once
#include <string>

#include "state/assets.h"

struct Game;

// The file of a numbered series: stem + index + ".bmp" ("kuvat\talot\talo-1.bmp").
std::string numbered(const std::string& stem, int index);

// A surface of the picture's size holding the picture; colour key 0.
SurfacePtr loadplain(Game& g, const std::string& file);
// A surface of the picture's size filled with 51503 and keyed with it before
// the picture is drawn: the picture's pixels of that colour are transparent.
SurfacePtr loadkeyed(Game& g, const std::string& file);
// As plain, then keyed with the picture's own pixel (1, 1).
SurfacePtr loadownkey(Game& g, const std::string& file);
// The picture drawn at (0, 0) onto an existing surface.
void loadinto(Game& g, const std::string& file, Surface& dst);
// The picture, loaded into s_temp, turned into frames k = 0 ... 36 of w x h,
// frame k turned by -10 k degrees; s_temp is released afterwards. With w or
// h 0 the frames are half the picture's width and height.
void loadrotated(Game& g, const std::string& file, RotSet& set, int w, int h);
// Frame k = 0 ... 36 of an existing set is filled with 51503, keyed with it
// and receives src turned by -10 k degrees.
void rotateset(Game& g, Surface& src, RotSet& set);
// The picture with words in the player's language: "kuvat\en\X" for
// "kuvat\X" while the texts are English and the game has that picture;
// otherwise the name as it is. Only for pictures that stay out of the
// game's state (menus, the pause window, the editor's tools).
std::string localized(const std::string& file);
// The English picture of a Finnish one that lies in the game's state (the
// shop's backdrop, victory and defeat), for drawing over it on screen; null
// while the texts are Finnish or when there is none.
SurfacePtr loadoverlay(Game& g, const std::string& file);
// As plain, or null when the picture cannot be read: the reason goes to
// stderr and the caller goes on without it.
SurfacePtr loadoptional(Game& g, const std::string& file);
