// What the frame benchmarks share: a war of their own in a private game
// folder at 640 x 480, the clock, the median, and the floor no frame can
// beat (the whole back buffer copied twice) measured in the same run and
// reported beside the frame time.
#pragma once
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "frontends/headless/headless.h"

namespace bench {

// Seconds on the steady clock.
double now();
double median(std::vector<double> v);

// A game folder of its own (the data linked in, no settings file), so the
// default 640 x 480 mode is used and nothing is written to the build's.
struct BenchDir {
  explicit BenchDir(const std::string& tag);
  ~BenchDir();
  BenchDir(const BenchDir&) = delete;
  BenchDir& operator=(const BenchDir&) = delete;
  std::filesystem::path dir;
};

// The headless game at 100 frames a second in its own folder; the working
// folder is put back when it ends.
class BenchWar {
 public:
  explicit BenchWar(const std::string& tag);
  ~BenchWar();
  BenchWar(const BenchWar&) = delete;
  BenchWar& operator=(const BenchWar&) = delete;
  // Starts the game and the war of `order`. False, with the benchmark
  // skipped, when there is no match on its first level at 640 x 480.
  bool start(benchmark::State& st, const WarOrder& order);
  HeadlessDriver& driver() { return d_; }
  Game& game() { return d_.game(); }

 private:
  BenchDir dir_;
  std::filesystem::path old_;
  HeadlessDriver d_;
};

// One frame run and presented; its time in seconds.
double timedStep(HeadlessDriver& d);
// The riders' script of a frame: both on the throttle, weaving, now and
// then braking; with `fire`, both firing in bursts as well.
void ridingkeys(HeadlessPlatform& p, int frame, bool fire);

// The floor's work: n pixels from a to b, then from b to c.
void copyTwice(const uint16_t* a, uint16_t* b, uint16_t* c, size_t n);

// frame_us, floor_us (the median of 2000 double copies of the back buffer,
// measured now), their ratio, and still_peli; pair_us and pair_ratio, the
// median of the means of consecutive frame pairs (an odd and an even
// frame), and odd_ratio and even_ratio, each half's median.
void reportFrames(benchmark::State& st, const std::vector<double>& frames, Game& g);

// A total spread over the frames run.
double perFrame(long long total, int frames);

}  // namespace bench
