// Draws every picture of the game into the folder kuvat/ of the game folder.
#include <stdexcept>

#include "bmp.h"
#include "common.h"
#include "files/png_write.h"
#include "pictures_art.h"
#include "pictures_houses.h"
#include "pictures_sheet.h"

namespace gen {

namespace {
// One list for the whole run, shared by the two functions below: the sheet shows the very pictures
// that were written, without drawing them again.
PictureList& made() {
  static PictureList list;
  return list;
}
}  // namespace

Col playerColour(int player) { return player == 0 ? hex(0x38A8FF) : hex(0xFF6A30); }

void addHousePictures(PictureList& out) {
  for (const HouseInfo& h : houseCatalogue())
    out.push_back({"kuvat/talot/talo" + std::to_string(h.look) + ".bmp", drawHouse(h.look)});
}

void genPictures(const std::filesystem::path& root) {
  PictureList& list = made();
  // Without this a second call would add each picture again and the sheet would show doubles.
  list.clear();
  addUiPictures(list);
  addSpritePictures(list);
  addHousePictures(list);
  addGroundPictures(list);
  addEmblemPictures(list);
  addIconPictures(list);
  for (const Picture& p : list) writeFile(root, p.file, encodeBmp24(p.img));
}

void writePictureSheet(const std::filesystem::path& pngFile) {
  // The sheet has nothing to draw from until genPictures has run.
  if (made().empty()) throw std::runtime_error("no pictures made before the sheet");
  Image8 sheet = makeContactSheet(made());
  // A bare file name has an empty parent path, so there is no folder to make.
  if (pngFile.has_parent_path()) std::filesystem::create_directories(pngFile.parent_path());
  writePngRgb(pngFile.string(), sheet.w, sheet.h, sheet.rgb);
}

}  // namespace gen
