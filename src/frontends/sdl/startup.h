// Bringing the game up: settings, the display and the complete load, in
// that order, and the orderly stop when one of them fails.
#pragma once
#include <functional>
#include <optional>
#include <string>

struct Game;
class SdlPlatform;

struct StartSteps {
  std::function<void(Game&)> formCreate;    // settings, display mode, audio
  std::function<void(Game&)> startDisplay;  // the game's two buffers
  std::function<void(Game&)> openWindow;    // the window they are shown in
  std::function<void(Game&)> load;          // the complete load; frames may run after it
};

// Runs the steps in order. When one throws, returns its message; a failure
// after the settings were read shuts the game down in order (`sulje`: the
// settings are written back, everything released), while a failure in
// reading them leaves the settings file as it was rather than writing
// defaults over it. Returns nothing when the game is up.
std::optional<std::string> startUp(Game& g, const StartSteps& steps);

// A failure told on stderr and, with the window open, in a message box
// (out of full screen first, so the box is not hidden behind the game).
void tellfailure(SdlPlatform& plat, const std::string& msg);
