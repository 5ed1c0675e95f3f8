// The benchmarks' heavy battle (bench/bench_battle.h) played frame by frame
// for tests that compare two ways of doing the same work (the person cells,
// the wall blocks): both riders firing miniguns and rockets across the
// street into a crowd kept at 300, twenty of them fighters with shotguns,
// the projectile table topped up to 900 every frame; and the whole state it
// leaves, written out in full and as a quick fingerprint, bit for bit.
#pragma once
#include <cstdint>
#include <string>

#include "bench_battle.h"
#include "support/battle.h"

// Every record a frame can change, written out in full.
std::string fullstate(Game& g);
// A quick fingerprint of the same records, bit for bit.
uint64_t fingerprint(Game& g);
// The first line where two dumps part ("" when they do not).
std::string firstdifference(const std::string& a, const std::string& b);

struct HeavyBattle : Battle {
  static constexpr int kMinigun = bench::kMinigun;
  // With the person cells on or off.
  HeavyBattle(const std::string& tag, bool cells);
  // Frame n: the riders armed and firing, the crowd and the table topped
  // up, one step of the game.
  void frame(int n);
};
