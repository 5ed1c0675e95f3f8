// The mixer on its own: pitch by rate, volume and panning, looping, play
// handles and channels, modules through libopenmpt.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <numbers>
#include <vector>

#include "audio/mixer.h"

namespace {

// A sine of `period` sample frames, `frames` long, at half of full scale.
std::vector<int16_t> sine(int period, int frames) {
  std::vector<int16_t> s(static_cast<size_t>(frames));
  for (int i = 0; i < frames; ++i)
    s[i] =
        static_cast<int16_t>(std::lround(16384 * std::sin(2 * std::numbers::pi * (i + 0.5) / period)));
  return s;
}

std::vector<float> renderFrames(Mixer& m, int frames, int rate) {
  std::vector<float> out(2 * static_cast<size_t>(frames), 99.0f);
  m.render(out.data(), frames, rate);
  return out;
}

// Sign changes of one channel (0 left, 1 right).
int crossings(const std::vector<float>& buf, int channel) {
  int n = 0;
  float last = 0;
  for (size_t i = static_cast<size_t>(channel); i < buf.size(); i += 2) {
    const float x = buf[i];
    if (x == 0) continue;
    if (last != 0 && (x > 0) != (last > 0)) ++n;
    last = x;
  }
  return n;
}

float peak(const std::vector<float>& buf, int channel) {
  float p = 0;
  for (size_t i = static_cast<size_t>(channel); i < buf.size(); i += 2) p = std::max(p, std::abs(buf[i]));
  return p;
}

std::vector<uint8_t> fileBytes(const char* name) {
  std::ifstream f(name, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

}  // namespace

TEST(Mixer, PitchFollowsTheRateAtAnyOutputRate) {
  // One cycle every 16 sample frames: 1000 Hz when played at 16000 Hz.
  struct Case {
    int rate, outRate;
  };
  for (const Case c : {Case{16000, 48000}, Case{8000, 48000}, Case{24000, 44100}, Case{16000, 22050}}) {
    Mixer m;
    const uint32_t s = m.addSample(sine(16, 64000), false);
    ASSERT_NE(m.playSample(s, 0, c.rate, 64, 0), 0u);
    // Half a second of output.
    const std::vector<float> out = renderFrames(m, c.outRate / 2, c.outRate);
    const double hz = c.rate / 16.0;
    EXPECT_NEAR(crossings(out, 0), hz, hz * 0.01 + 2) << c.rate << " Hz into " << c.outRate;
    EXPECT_EQ(crossings(out, 0), crossings(out, 1));
  }
}

TEST(Mixer, VolumeAndPanningSetEachSide) {
  struct Case {
    int volume, panning;
    float left, right;  // as parts of a full, centred sound
  };
  const Case cases[] = {
      {64, 0, 1, 1},     {32, 0, 0.5f, 0.5f}, {64, 64, 0, 1},    {64, -64, 1, 0},
      {64, 32, 0.5f, 1}, {100, 0, 1, 1},      {112, -64, 1, 0},  {0, 0, 0, 0},
      {-5, 0, 0, 0},     {64, 200, 0, 1},
  };
  Mixer ref;
  ref.playSample(ref.addSample(std::vector<int16_t>(4000, 16000), false), 0, 16000, 64, 0);
  const float full = renderFrames(ref, 100, 16000)[20];
  ASSERT_GT(full, 0.1f);
  for (const Case& c : cases) {
    Mixer m;
    const uint32_t s = m.addSample(std::vector<int16_t>(4000, 16000), false);
    ASSERT_NE(m.playSample(s, 0, 16000, c.volume, c.panning), 0u);
    const std::vector<float> out = renderFrames(m, 100, 16000);
    EXPECT_NEAR(out[20], full * c.left, 1e-4) << "volume " << c.volume << " panning " << c.panning;
    EXPECT_NEAR(out[21], full * c.right, 1e-4) << "volume " << c.volume << " panning " << c.panning;
  }
}

TEST(Mixer, VolumeAndRateChangeWhilePlaying) {
  Mixer m;
  const uint32_t h = m.playSample(m.addSample(sine(16, 32000), true), 0, 16000, 64, 0);
  const float loud = peak(renderFrames(m, 4800, 48000), 0);
  m.setVolume(h, 16);
  EXPECT_NEAR(peak(renderFrames(m, 4800, 48000), 0), loud / 4, loud * 0.02);
  m.setRate(h, 32000);
  EXPECT_NEAR(crossings(renderFrames(m, 48000, 48000), 0), 4000, 42);
  ASSERT_EQ(m.voices().size(), 1u);
  EXPECT_EQ(m.voices()[0].rate, 32000);
  EXPECT_EQ(m.voices()[0].volume, 16);
}

TEST(Mixer, OneShotEndsLoopGoesOnUntilStopped) {
  Mixer m;
  const uint32_t once = m.playSample(m.addSample(sine(16, 1600), false), 0, 16000, 64, 0);
  const uint32_t loop = m.playSample(m.addSample(sine(16, 1600), true), 0, 16000, 64, 0);
  // 1600 frames at 16000 Hz last 0.1 s: 4800 frames at 48000 Hz.
  renderFrames(m, 4700, 48000);
  EXPECT_TRUE(m.playing(once));
  renderFrames(m, 200, 48000);
  EXPECT_FALSE(m.playing(once));
  // The loop has gone round fifty times and still sounds, without a click
  // at the seam (the neighbour of the last frame is the first).
  for (int i = 0; i < 50; ++i) renderFrames(m, 4800, 48000);
  EXPECT_TRUE(m.playing(loop));
  const std::vector<float> out = renderFrames(m, 48000, 48000);
  EXPECT_NEAR(crossings(out, 0), 2000, 4);
  m.stopSample(loop);
  EXPECT_FALSE(m.playing(loop));
  EXPECT_EQ(peak(renderFrames(m, 1000, 48000), 0), 0.0f);
  EXPECT_TRUE(m.voices().empty());
}

TEST(Mixer, HandlesAreDistinctAndStaleOnesHarmless) {
  Mixer m;
  EXPECT_EQ(m.addSample({}, false), 0u);
  const uint32_t s = m.addSample(sine(16, 16000), false);
  EXPECT_EQ(m.playSample(0, 0, 16000, 64, 0), 0u);
  EXPECT_EQ(m.playSample(s + 1000, 0, 16000, 64, 0), 0u);
  EXPECT_FALSE(m.playing(0));
  const uint32_t a = m.playSample(s, 0, 16000, 64, 0);
  const uint32_t b = m.playSample(s, 0, 16000, 64, 0);
  EXPECT_NE(a, 0u);
  EXPECT_NE(a, b);
  m.stopSample(a);
  // The stopped handle stays stopped; what is done with it touches no other sound.
  m.stopSample(a);
  m.setVolume(a, 0);
  m.setRate(a, 1);
  EXPECT_FALSE(m.playing(a));
  EXPECT_TRUE(m.playing(b));
  ASSERT_EQ(m.voices().size(), 1u);
  EXPECT_EQ(m.voices()[0].volume, 64);
  // Freeing the sample stops its sounds and it no longer plays.
  m.freeSample(s);
  EXPECT_FALSE(m.playing(b));
  EXPECT_EQ(m.playSample(s, 0, 16000, 64, 0), 0u);
}

TEST(Mixer, AFullSetOfChannelsGivesUpItsOldestSound) {
  Mixer m(16);
  const uint32_t s = m.addSample(sine(16, 16000), true);
  std::vector<uint32_t> h;
  for (int i = 0; i < 16; ++i) h.push_back(m.playSample(s, 0, 16000, 64, 0));
  EXPECT_EQ(m.voices().size(), 16u);
  const uint32_t extra = m.playSample(s, 0, 16000, 64, 0);
  EXPECT_NE(extra, 0u);
  EXPECT_FALSE(m.playing(h[0]));
  for (int i = 1; i < 16; ++i) EXPECT_TRUE(m.playing(h[i]));
  EXPECT_TRUE(m.playing(extra));
  // A sound of higher priority is never taken by a lower one.
  Mixer p(1);
  const uint32_t ps = p.addSample(sine(16, 16000), true);
  const uint32_t high = p.playSample(ps, 5, 16000, 64, 0);
  EXPECT_EQ(p.playSample(ps, 0, 16000, 64, 0), 0u);
  EXPECT_TRUE(p.playing(high));
}

TEST(Mixer, ManyLoudSoundsStayWithinFullScale) {
  Mixer m;
  const uint32_t s = m.addSample(std::vector<int16_t>(1000, 32767), false);
  for (int i = 0; i < 16; ++i) m.playSample(s, 0, 16000, 64, 0);
  const std::vector<float> out = renderFrames(m, 500, 16000);
  EXPECT_EQ(peak(out, 0), 1.0f);
  std::vector<int16_t> pcm(1000);
  Mixer n;
  n.playSample(n.addSample(std::vector<int16_t>(1000, 32767), false), 0, 16000, 64, 64);
  n.render(pcm.data(), 500, 16000);
  EXPECT_EQ(pcm[0], 0);
  EXPECT_NEAR(pcm[1], 16384, 2);
}

TEST(Mixer, AModulePlaysLoudAsItsVolumeAndStops) {
  std::string err;
  Mixer m;
  const uint32_t mod = m.loadModule(fileBytes("äänet/musiikit/humppa.s3m"), err);
  ASSERT_NE(mod, 0u) << err;
  const uint32_t h = m.playModule(mod, true);
  ASSERT_NE(h, 0u);
  EXPECT_TRUE(m.musicPlaying(h));
  const float loud = peak(renderFrames(m, 48000, 48000), 0);
  EXPECT_GT(loud, 0.05f);
  // Volume 0 is silence; 32 about half of 64.
  m.setMusicVolume(h, 0);
  EXPECT_EQ(peak(renderFrames(m, 4800, 48000), 0), 0.0f);
  m.setMusicVolume(h, 32);
  const float half = peak(renderFrames(m, 48000, 48000), 0);
  EXPECT_GT(half, 0.0f);
  EXPECT_LT(half, loud * 0.75f);
  m.stopModule(h);
  EXPECT_FALSE(m.musicPlaying(h));
  EXPECT_EQ(peak(renderFrames(m, 4800, 48000), 0), 0.0f);
  // Played again from the start; freed while playing, it falls silent.
  const uint32_t again = m.playModule(mod, true);
  EXPECT_NE(again, h);
  EXPECT_GT(peak(renderFrames(m, 48000, 48000), 0), 0.0f);
  m.freeModule(mod);
  EXPECT_FALSE(m.musicPlaying(again));
  EXPECT_EQ(m.playModule(mod, true), 0u);
  EXPECT_EQ(peak(renderFrames(m, 4800, 48000), 0), 0.0f);
}

TEST(Mixer, BrokenModuleBytesAreRefused) {
  Mixer m;
  for (const std::vector<uint8_t>& bytes : {std::vector<uint8_t>{}, std::vector<uint8_t>(3000, 0x41)}) {
    std::string err;
    EXPECT_EQ(m.loadModule(bytes, err), 0u);
    EXPECT_FALSE(err.empty());
  }
  // A module cut short is refused or plays what it has; never a crash.
  std::vector<uint8_t> cut = fileBytes("äänet/musiikit/seen.it");
  ASSERT_GT(cut.size(), 2000u);
  cut.resize(cut.size() / 3);
  std::string err;
  const uint32_t mod = m.loadModule(cut, err);
  if (mod != 0) {
    m.playModule(mod, true);
    renderFrames(m, 48000, 48000);
  }
}
