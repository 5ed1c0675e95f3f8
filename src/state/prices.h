// What the price file "data.dat" holds now.
#pragma once
#include <string>

// What the price file holds now, so that the shop, which saves every frame,
// writes only when the text changes.
struct PriceFile {
  std::string written;  // the file's text as last read or written
  bool failing = false; // the last write failed (told once)
  // The factors in use are another machine's (a network war's joiner plays
  // with the host's): the shop does not save them.
  bool borrowed = false;
};
