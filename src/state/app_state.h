// The modes, display geometry, frame timing and the text-entry targets of
// the application shell.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "gfx/surface.h"
#include "state/modes.h"

struct AppState {
  // The modes; their names in state/modes.h.
  ScreenMode screenmode = ScreenMode::menu;
  MenuPage menupage = MenuPage::pää;
  MatchType matchtype = MatchType::none;

  // Display geometry, set by the load from the display mode in use.
  Rect screenrect{0, 0, 640, 480};
  int32_t vieww = 320;
  int32_t viewh = 480;
  std::array<Rect, 2> viewclip{Rect{320, 0, 640, 480}, Rect{0, 0, 320, 480}};
  int32_t linestep = 14;
  int32_t charstep = 10;
  int32_t lowres = 0;
  std::array<Rect, 2> viewrect{};  // each player's map window

  // Frame timing.
  int32_t fps = 100;
  int32_t framecount = 0;
  uint32_t lasttick = 0;
  int32_t oddframe = 0;
  int32_t anim1 = 0, anim2 = 0;
  bool debugview = false;
  bool debugheld = false;  // the overlay's key was down in the last frame

  Rect rc;  // pause window, editor view window, gang emblem cell
  double cursory = 0;  // the main page's highlight position, eased toward its caption

  // Text-entry targets of the character-key handler.
  std::string levelfile;
  int32_t savemode = 0;
  int32_t menusel = 0;
  int32_t gangsel = 0;

  // The bike the frame last worked on. The per-bike routines are given
  // their bike; this is only kept in the replays' state and hash (formats
  // of their own, which a change would end).
  int32_t player = 0;

  std::array<std::string, 11> infotext;
  std::array<std::string, 15> setlabel;
  int32_t arranged = 0;
  // The settings page changed the display mode: the frame routine reloads
  // the game in it at the end of the frame.
  bool modechange = false;
};

// The display: its mode and its two buffers. Frames are drawn into the back
// buffer and presented; the visible buffer holds what the load shows (the
// logo and its progress texts), not the frames after it.
struct Display {
  std::string displayMode = "dm640x480x8";  // "dm640x480x8" or "dm320x240x8"
  SurfacePtr back;
  SurfacePtr front;
  bool running = false;  // frames run (the load installed the idle handler)
};
