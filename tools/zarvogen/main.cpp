// zarvogen OUTDIR [--sheet FILE.png]: writes every picture, sound, music
// module, level and the price file of the game into OUTDIR. Deterministic:
// the same bytes every run. With --sheet it also writes a PNG contact sheet
// of every picture, for review. zarvogen --icons OUTDIR writes only the
// program icon, for the package.
#include <cstdio>
#include <cstring>
#include <exception>

#include "common.h"
#include "pictures_sheet.h"

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--icons") == 0) {
    try {
      gen::genIcons(argv[2]);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "zarvogen: %s\n", e.what());
      return 1;
    }
    return 0;
  }
  const char* sheet = nullptr;
  if (argc == 4 && std::strcmp(argv[2], "--sheet") == 0) sheet = argv[3];
  if (argc != 2 && !sheet) {
    std::fprintf(stderr, "usage: zarvogen OUTDIR [--sheet FILE.png]\n       zarvogen --icons OUTDIR\n");
    return 2;
  }
  try {
    std::filesystem::path root = argv[1];
    gen::genPictures(root);
    if (sheet) gen::writePictureSheet(sheet);
    gen::genSounds(root);
    gen::genMusic(root);
    gen::genLevels(root);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zarvogen: %s\n", e.what());
    return 1;
  }
  return 0;
}
