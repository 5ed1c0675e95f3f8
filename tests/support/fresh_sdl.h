// The window's tests' fixture: the SDL platform on SDL's dummy video driver
// (never a real window from the tests), the test skipped where SDL cannot
// start. Only the window's tests (tests/sdl/) include it.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <exception>
#include <memory>

#include "frontends/sdl/sdl_platform.h"

struct FreshSdl : testing::Test {
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    try {
      plat = std::make_unique<SdlPlatform>();
    } catch (const std::exception& e) {
      GTEST_SKIP() << "SDL cannot start here: " << e.what();
    }
  }
  void TearDown() override { plat.reset(); }
  std::unique_ptr<SdlPlatform> plat;
};
