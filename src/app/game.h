// The game object: all game state, owned in one place, so a test can make a
// fresh game. Routines are free functions over it, each in its subsystem.
#pragma once
#include <array>

#include "app/app_state.h"
#include "app/assets.h"
#include "app/house_layout.h"
#include "app/loadprofile.h"
#include "app/menuitems.h"
#include "app/random.h"
#include "audio/audio_state.h"
#include "gfx/gfx_state.h"
#include "menus/gang.h"
#include "menus/help.h"
#include "menus/prices.h"
#include "menus/war.h"
#include "platform/platform.h"
#include "settings/settings.h"
#include "sim/bike.h"
#include "sim/sim_state.h"
#include "weapons/tables.h"
#include "weapons/weapon.h"
#include "world/editor.h"
#include "world/level.h"

struct Game {
  explicit Game(Platform& p) : plat(p) {}
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  Platform& plat;
  Display display;
  AppState app;
  GfxState gfx;
  Assets a;
  HouseLayout picker;  // the house picker page
  MenuItems items;     // the menu item table
  Rng rng;
  Settings cfg;
  GangTable gangs;
  WeaponTable weapons;  // entries -1 .. 12
  PriceFile pricefile;  // "data.dat" as last read or written
  War war;
  HelpState help;  // the help lines of the page under F1
  Tables t;
  LevelState lvl;
  EditorState ed;  // the level editor

  // Bikes and per-player flags.
  std::array<Bike, 2> bikes;
  std::array<bool, 2> dead{};
  std::array<bool, 2> wreckpending{};
  SimState sim;  // overlap-test results, engine play handles
  AudioState audio;  // samples, music and the mixer

  LoadProfile* loadprofile = nullptr;  // measured by the load when set
  bool quitRequested = false;  // the shutdown has run; the front end stops
};

// The platform's key test.
inline bool keydown(Game& g, int vk) { return g.plat.keyDown(vk); }
// Random(n): a uniform integer 0 .. n - 1 (0 for n <= 0).
inline int32_t Random(Game& g, int32_t n) { return g.rng.Random(n); }
