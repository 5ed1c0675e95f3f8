// What the parts of the picture generator share: the list of pictures being
// made, the players' colours, and the part routines that fill the list.
#pragma once
#include <string>
#include <vector>

#include "raster.h"

namespace gen {

struct Picture {
  std::string file;  // path under the game folder, "/" separated, UTF-8
  Image8 img;
};
using PictureList = std::vector<Picture>;

// The colours that tell the two riders apart: player 0 rides on the right
// half (arrow keys), player 1 on the left half (letter keys).
Col playerColour(int player);

void addHousePictures(PictureList& out);
void addSpritePictures(PictureList& out);   // bikes, persons, shots, items, effects
void addUiPictures(PictureList& out);       // menus, shop, fonts, status bars, results
void addGroundPictures(PictureList& out);   // street textures, grids
void addEmblemPictures(PictureList& out);   // the gang emblem strip
void addIconPictures(PictureList& out);     // the shop item pictures

// The bike (112 x 112, facing right) on a transparent canvas, for pictures
// that show it (the shop's backdrop).
Canvas bikeCanvas(bool wreck);

// Civilian look 0..5 or the fighter 6 (30 x 30, facing right), as the
// game turns it into its sets of frames.
Image8 makePerson(int look);

// A street texture katu0..katu5 (256 x 256, seamless).
Image8 streetTexture(int k);

// One review sheet of every picture, as the game shows them (5-6-5).
Image8 makeContactSheet(const PictureList& pics);

}  // namespace gen
