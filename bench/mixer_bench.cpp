// The sound device's share of the machine: one 1024-frame buffer at
// 44100 Hz mixed from sixteen effect voices (the engine loop at changing
// rates), from the music module alone and from both, each beside copying
// the same buffer, the floor of any output, measured in the same run. The
// counter "of real time" is the part of the buffer's playing time its
// mixing takes.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <numbers>
#include <string>
#include <vector>

#include "audio/mixer.h"

namespace {

constexpr int kFrames = 1024, kRate = 44100;

std::vector<int16_t> tone() {
  std::vector<int16_t> s(16000);
  for (size_t i = 0; i < s.size(); ++i)
    s[i] = static_cast<int16_t>(12000 * std::sin(2 * std::numbers::pi * static_cast<double>(i) / 37.0));
  return s;
}

void addVoices(Mixer& m) {
  const uint32_t s = m.addSample(tone(), true);
  for (int i = 0; i < 16; ++i) m.playSample(s, 0, 16000 + 700 * i, 64, (i % 3 - 1) * 64);
}

bool addMusic(Mixer& m) {
  std::ifstream f(std::string(ZARVO_GAME_DIR) + "/äänet/musiikit/majesty.s3m", std::ios::binary);
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
  std::string err;
  const uint32_t mod = m.loadModule(bytes, err);
  return mod != 0 && m.playModule(mod, true) != 0;
}

void run(benchmark::State& st, Mixer& m) {
  std::vector<float> out(2 * kFrames);
  for (auto _ : st) {
    m.render(out.data(), kFrames, kRate);
    benchmark::DoNotOptimize(out.data());
  }
  st.counters["of real time"] = benchmark::Counter(
      static_cast<double>(st.iterations()) * kFrames / kRate, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace

static void BM_MixCopyFloor(benchmark::State& st) {
  std::vector<float> a(2 * kFrames, 0.25f), b(2 * kFrames);
  for (auto _ : st) {
    std::memcpy(b.data(), a.data(), a.size() * sizeof(float));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_MixCopyFloor);

static void BM_MixSixteenVoices(benchmark::State& st) {
  Mixer m;
  addVoices(m);
  run(st, m);
}
BENCHMARK(BM_MixSixteenVoices);

static void BM_MixMusic(benchmark::State& st) {
  Mixer m;
  if (!addMusic(m)) return st.SkipWithError("no music module in the game folder");
  run(st, m);
}
BENCHMARK(BM_MixMusic);

static void BM_MixVoicesAndMusic(benchmark::State& st) {
  Mixer m;
  addVoices(m);
  if (!addMusic(m)) return st.SkipWithError("no music module in the game folder");
  run(st, m);
}
BENCHMARK(BM_MixVoicesAndMusic);
