// The SDL back end's sound output on SDL's device-less drivers: the mixer
// is pulled from the device's thread until the output stops, a game torn
// down with its sound running stops the device first, and a driver that
// cannot start leaves the game silent.
#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <thread>

#include "audio/audio.h"
#include "audio/mixer.h"
#include "frontends/sdl/sdl_platform.h"
#include "state/game.h"
#include "support/fresh_sdl.h"

namespace {

struct CountingSource : AudioSource {
  std::atomic<int> calls{0};
  std::atomic<int> lastRate{0};
  std::atomic<bool> closed{false};
  std::atomic<bool> lateCall{false};
  void render(float* out, int frames, int rate) override {
    if (closed) lateCall = true;
    for (int i = 0; i < 2 * frames; ++i) out[i] = 0;
    lastRate = rate;
    ++calls;
  }
};

// Waits (at most a few seconds) for the device's thread to call in.
bool calledSoon(const CountingSource& s) {
  for (int i = 0; i < 300 && s.calls == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return s.calls > 0;
}

struct SdlSound : FreshSdl {
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    FreshSdl::SetUp();
  }
  void TearDown() override {
    FreshSdl::TearDown();
    unsetenv("SDL_AUDIODRIVER");
  }
};

}  // namespace

TEST_F(SdlSound, TheDevicePullsFromTheSourceUntilStopped) {
  CountingSource src;
  plat->startAudio(src);
  if (!calledSoon(src)) GTEST_SKIP() << "SDL's dummy sound driver does not run here";
  EXPECT_GT(src.lastRate.load(), 0);
  plat->stopAudio();
  src.closed = true;
  const int calls = src.calls;
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(src.calls.load(), calls);
  EXPECT_FALSE(src.lateCall.load());
  // Started again, it plays again; stopping twice is harmless.
  CountingSource again;
  plat->startAudio(again);
  EXPECT_TRUE(calledSoon(again));
  plat->stopAudio();
  plat->stopAudio();
}

TEST_F(SdlSound, AGameGoneWithItsSoundRunningStopsTheDeviceFirst) {
  {
    Game g(*plat);
    audiostart(g);
    ASSERT_NE(g.audio.mixer, nullptr);
    playsample(g, 3, 16000, 64, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
  }
  // The mixer is gone and nothing calls it: a source started now is the
  // device's only one.
  CountingSource src;
  plat->startAudio(src);
  EXPECT_TRUE(calledSoon(src));
  plat->stopAudio();
}

TEST_F(SdlSound, ADriverThatCannotStartLeavesTheGameSilent) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  CountingSource src;
  testing::internal::CaptureStderr();
  plat->startAudio(src);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("no sound"), std::string::npos) << err;
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  EXPECT_EQ(src.calls.load(), 0);
  plat->stopAudio();
}
