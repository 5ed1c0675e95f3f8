// A second, fresh run of the data generator (with its review sheet) for the
// tests that compare it with the build's own run: ctest makes it once before
// them (tests/gen/freshgen.sh); a test binary run on its own makes its own.
#pragma once
#include <filesystem>

struct FreshGeneration {
  std::filesystem::path data;   // the game's files as the fresh run wrote them
  std::filesystem::path sheet;  // its review sheet
};

// Throws std::runtime_error naming the command when the generator fails.
const FreshGeneration& freshGeneration();
