// The help screens: while F1 is held on a menu page, the help lines of that
// page are filled every frame and drawn one below the other.
#pragma once
#include <array>
#include <string>

struct Game;

constexpr int kHelpLines = 21;

struct HelpState {
  std::array<std::string, kHelpLines> helplines{};  // all drawn, empty ones too
};

// Fills the help lines for the current menu page.
void avusta(Game& g);
