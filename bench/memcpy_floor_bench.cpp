// The floor no frame can beat: copying a 640 x 480 back buffer twice.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

static void BM_BackBufferCopyTwice(benchmark::State& st) {
  std::vector<uint16_t> a(640 * 480, 1), b(640 * 480), c(640 * 480);
  for (auto _ : st) {
    std::memcpy(b.data(), a.data(), a.size() * 2);
    std::memcpy(c.data(), b.data(), b.size() * 2);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_BackBufferCopyTwice);

BENCHMARK_MAIN();
