// The help lines of the menu page under F1.
#pragma once
#include <array>
#include <string>

constexpr int kHelpLines = 21;

struct HelpState {
  std::array<std::string, kHelpLines> helplines{};  // all drawn, empty ones too
};
