// The generated sounds and music in the game folder: every effect is a
// 16-bit PCM mono wave of a sensible length, the engine loop repeats without
// a click, and every music module loads, is long enough, sounds, loops and
// does not clip.
#include <SDL.h>
#include <gtest/gtest.h>
#include <libopenmpt/libopenmpt.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::vector<char> readAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::vector<char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

fs::path gamePath(const std::string& rel) { return fs::path(ZARVO_GAME_DIR) / fs::u8path(rel); }

uint32_t le32(const char* p) {
  return static_cast<uint8_t>(p[0]) | static_cast<uint8_t>(p[1]) << 8 |
         static_cast<uint8_t>(p[2]) << 16 | static_cast<uint32_t>(static_cast<uint8_t>(p[3])) << 24;
}
uint16_t le16(const char* p) { return static_cast<uint16_t>(static_cast<uint8_t>(p[0]) | static_cast<uint8_t>(p[1]) << 8); }

struct Wave {
  uint32_t rate = 0;
  std::vector<int16_t> samples;
};

// Reads a RIFF wave, insisting on the plain PCM 16-bit mono layout.
Wave readWave(const fs::path& p) {
  Wave w;
  std::vector<char> b = readAll(p);
  EXPECT_GE(b.size(), 44u) << p;
  if (b.size() < 44) return w;
  EXPECT_EQ(std::string(b.data(), 4), "RIFF");
  EXPECT_EQ(std::string(b.data() + 8, 4), "WAVE");
  EXPECT_EQ(le32(b.data() + 4), b.size() - 8) << "RIFF size";
  size_t at = 12;
  bool fmt = false;
  while (at + 8 <= b.size()) {
    std::string id(b.data() + at, 4);
    uint32_t size = le32(b.data() + at + 4);
    const char* body = b.data() + at + 8;
    if (at + 8 + size > b.size()) {
      ADD_FAILURE() << p << ": chunk " << id << " runs past the end";
      return w;
    }
    if (id == "fmt ") {
      fmt = true;
      EXPECT_EQ(le16(body), 1) << "PCM";
      EXPECT_EQ(le16(body + 2), 1) << "mono";
      w.rate = le32(body + 4);
      EXPECT_EQ(le32(body + 8), w.rate * 2) << "bytes per second";
      EXPECT_EQ(le16(body + 12), 2) << "block align";
      EXPECT_EQ(le16(body + 14), 16) << "bits";
    } else if (id == "data") {
      EXPECT_TRUE(fmt) << "fmt before data";
      w.samples.resize(size / 2);
      std::memcpy(w.samples.data(), body, size / 2 * 2);
    }
    at += 8 + size + (size & 1);
  }
  return w;
}

struct EffectCase {
  const char* file;
  double minSec, maxSec;
};

// The sample table of the game, in index order, with the length each use
// calls for (the minigun and flame thrower fire many times a second).
const EffectCase kEffects[] = {
    {"pum.wav", 0.8, 2.5},      {"9mm.wav", 0.15, 0.8},     {"kilkol.wav", 0.2, 1.0},
    {"moottori3.wav", 0.2, 2.0}, {"piu.wav", 0.1, 0.6},      {"pumppu.wav", 0.3, 1.2},
    {"piu2.wav", 0.1, 0.6},     {"raketti.wav", 0.4, 1.5},  {"kuolio.wav", 0.25, 1.5},
    {"kuolio2.wav", 0.25, 1.5}, {"kuolio3.wav", 0.25, 1.5}, {"kuolio4.wav", 0.25, 1.5},
    {"uzi.wav", 0.04, 0.2},     {"piu3.wav", 0.1, 0.6},     {"piu4.wav", 0.1, 0.6},
    {"piu5.wav", 0.1, 0.6},     {"kivaari.wav", 0.3, 1.2},  {"tyhja.wav", 0.03, 0.3},
    {"klak.wav", 0.02, 0.2},    {"klik.wav", 0.02, 0.2},    {"klok.wav", 0.02, 0.3},
    {"liekkari.wav", 0.1, 0.5}, {"liekkar2.wav", 0.15, 0.8}, {"raketti2.wav", 0.3, 1.5},
};

TEST(GenAudio, EveryEffectIsAShortPcmWave) {
  for (const EffectCase& e : kEffects) {
    SCOPED_TRACE(e.file);
    const fs::path p = gamePath(std::string("äänet/") + e.file);
    ASSERT_TRUE(fs::exists(p));
    Wave w = readWave(p);
    ASSERT_GT(w.rate, 0u);
    const double sec = static_cast<double>(w.samples.size()) / w.rate;
    EXPECT_GE(sec, e.minSec);
    EXPECT_LE(sec, e.maxSec);
    int peak = 0, clipped = 0;
    for (int16_t s : w.samples) {
      peak = std::max(peak, std::abs(static_cast<int>(s)));
      clipped += std::abs(static_cast<int>(s)) >= 32767;
    }
    EXPECT_GT(peak, 8000) << "too quiet";
    EXPECT_EQ(clipped, 0) << "clipped samples";
    // A one-shot starts and ends at rest, so it makes no click of its own.
    if (std::string(e.file) != "moottori3.wav") {
      EXPECT_LT(std::abs(w.samples.front()), 200);
      EXPECT_LT(std::abs(w.samples.back()), 200);
    }
  }
}

TEST(GenAudio, EffectsLoadThroughSdl) {
  for (const EffectCase& e : kEffects) {
    SDL_AudioSpec wavspec;
    Uint8* buf = nullptr;
    Uint32 len = 0;
    const std::string p = gamePath(std::string("äänet/") + e.file).string();
    ASSERT_NE(SDL_LoadWAV(p.c_str(), &wavspec, &buf, &len), nullptr) << e.file << ": " << SDL_GetError();
    EXPECT_EQ(wavspec.format, AUDIO_S16LSB) << e.file;
    EXPECT_EQ(wavspec.channels, 1) << e.file;
    SDL_FreeWAV(buf);
  }
}

TEST(GenAudio, EngineLoopJoinsWithoutAClick) {
  Wave w = readWave(gamePath("äänet/moottori3.wav"));
  ASSERT_GT(w.samples.size(), 1000u);
  const auto& s = w.samples;
  const size_t n = s.size();
  // Inside the loop the wave bends by a typical amount from one sample to
  // the next; across the seam (last sample, then the first again) it must
  // not step or bend more than a few times that. A loop cut at a random
  // place fails this nineteen times out of twenty.
  std::vector<int> bends;
  for (size_t i = 1; i + 1 < n; ++i) bends.push_back(std::abs(s[i + 1] - 2 * s[i] + s[i - 1]));
  std::nth_element(bends.begin(), bends.begin() + bends.size() / 2, bends.end());
  const int typical = bends[bends.size() / 2];
  const int seam = std::max({std::abs(s[0] - s[n - 1]), std::abs(s[0] - 2 * s[n - 1] + s[n - 2]),
                             std::abs(s[1] - 2 * s[0] + s[n - 1])});
  EXPECT_LE(seam, 3 * typical) << "the wrap from the last sample to the first clicks";
  // Level at both ends alike: no swell or fade across the seam.
  const size_t ends = w.rate / 50;
  double a = 0, b = 0;
  for (size_t i = 0; i < ends; ++i) {
    a += double(s[i]) * s[i];
    b += double(s[s.size() - 1 - i]) * s[s.size() - 1 - i];
  }
  EXPECT_GT(a, b * 0.33);
  EXPECT_LT(a, b * 3.0);
}

struct ModuleCase {
  const char* file;
  const char* type;
};

// Shown by its file in test listings and failure messages, not as bytes.
void PrintTo(const ModuleCase& c, std::ostream* os) { *os << c.file; }

const ModuleCase kModules[] = {
    {"majesty.s3m", "s3m"}, {"seen.it", "it"},     {"cello.it", "it"},
    {"rainy.s3m", "s3m"},   {"huutoa.s3m", "s3m"}, {"humppa.s3m", "s3m"},
};

class GenMusic : public ::testing::TestWithParam<ModuleCase> {};

TEST_P(GenMusic, LoadsLoopsAndSounds) {
  const ModuleCase& c = GetParam();
  const fs::path p = gamePath(std::string("äänet/musiikit/") + c.file);
  ASSERT_TRUE(fs::exists(p));
  std::vector<char> data = readAll(p);
  openmpt::module mod(data);
  EXPECT_EQ(mod.get_metadata("type"), c.type);
  EXPECT_EQ(mod.get_metadata("warnings"), "");
  const double duration = mod.get_duration_seconds();
  EXPECT_GE(duration, 60.0);
  EXPECT_LE(duration, 240.0);

  // The first minute: audible throughout, never clipping, with drums, bass
  // and tunes on several channels.
  constexpr int kRate = 22050, kBlock = 2205;
  std::vector<float> l(kBlock), r(kBlock);
  const int channels = mod.get_num_channels();
  std::vector<float> loudest(channels, 0.0f);
  float peak = 0;
  for (int second = 0; second < 60; ++second) {
    double energy = 0;
    for (int part = 0; part < kRate / kBlock; ++part) {
      size_t got = mod.read(kRate, kBlock, l.data(), r.data());
      ASSERT_EQ(got, static_cast<size_t>(kBlock)) << "ended early at " << second << " s";
      for (int i = 0; i < kBlock; ++i) {
        energy += 0.5 * (l[i] * l[i] + r[i] * r[i]);
        peak = std::max({peak, std::fabs(l[i]), std::fabs(r[i])});
      }
      for (int ch = 0; ch < channels; ++ch)
        loudest[ch] = std::max(loudest[ch], mod.get_current_channel_vu_mono(ch));
    }
    const double rms = std::sqrt(energy / kRate);
    EXPECT_GT(rms, 0.01) << "near silence in second " << second;
  }
  EXPECT_LT(peak, 1.0f) << "clips";
  EXPECT_GE(std::count_if(loudest.begin(), loudest.end(), [](float v) { return v > 0.05f; }), 6);

  // Played on past its end the song starts over and keeps sounding.
  mod.set_repeat_count(-1);
  mod.set_position_seconds(duration - 2.0);
  const int lastOrder = mod.get_current_order();
  bool restarted = false;
  double energy = 0;
  for (int part = 0; part < 4 * kRate / kBlock; ++part) {
    ASSERT_EQ(mod.read(kRate, kBlock, l.data(), r.data()), static_cast<size_t>(kBlock));
    if (mod.get_current_order() < lastOrder) restarted = true;
    if (restarted)
      for (int i = 0; i < kBlock; ++i) energy += 0.5 * (l[i] * l[i] + r[i] * r[i]);
  }
  EXPECT_TRUE(restarted) << "the order list does not loop";
  EXPECT_GT(energy, 0.0001 * kRate) << "silent after looping";
}

INSTANTIATE_TEST_SUITE_P(Modules, GenMusic, ::testing::ValuesIn(kModules),
                         [](const auto& info) {
                           std::string n = info.param.file;
                           return n.substr(0, n.find('.'));
                         });

}  // namespace
