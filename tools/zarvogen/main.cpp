// zarvogen OUTDIR: writes every picture, sound, music module, level and the
// price file of the game into OUTDIR. Deterministic: the same bytes every run.
#include <cstdio>
#include <exception>

#include "common.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: zarvogen OUTDIR\n");
    return 2;
  }
  try {
    std::filesystem::path root = argv[1];
    gen::genPictures(root);
    gen::genSounds(root);
    gen::genMusic(root);
    gen::genLevels(root);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zarvogen: %s\n", e.what());
    return 1;
  }
  return 0;
}
