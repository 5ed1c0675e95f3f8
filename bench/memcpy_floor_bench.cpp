// The floor no frame can beat: copying a 640 x 480 back buffer twice.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "bench_support.h"

static void BM_BackBufferCopyTwice(benchmark::State& st) {
  std::vector<uint16_t> a(640 * 480, 1), b(640 * 480), c(640 * 480);
  for (auto _ : st) {
    bench::copyTwice(a.data(), b.data(), c.data(), a.size());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_BackBufferCopyTwice);

BENCHMARK_MAIN();
