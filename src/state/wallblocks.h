// Which square blocks of the wall layer hold any wall pixel, so that the
// wall tests of small pictures out in the open are passed over unread.
// Made from the wall layer when a test first needs it, and made again after
// any change to that layer not brought into it (walldamage brings its own);
// it never decides a test on its own, it only leaves out tests that cannot
// touch a wall.
#pragma once
#include <cstdint>
#include <vector>

struct WallBlocks {
  static constexpr int32_t kBlock = 16;  // block side, px

  bool enabled = true;   // false: every test reads the pixels, as a check of the blocks
  uint64_t surface = 0;  // the id of the wall layer they were made of (0: none)
  uint64_t version = 0;  // and its version then
  int32_t cols = 0, rows = 0;
  std::vector<uint8_t> any;  // block (c, r) at r * cols + c: 1 where it holds a wall pixel
};
