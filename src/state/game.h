// The game object: all game state, owned in one place, so a test can make a
// fresh game. Routines are free functions over it, each in its subsystem.
#pragma once
#include <algorithm>
#include <array>

#include "platform/seam.h"
#include "state/app_state.h"
#include "state/assets.h"
#include "state/audio_state.h"
#include "state/bike.h"
#include "state/computer.h"
#include "state/controls.h"
#include "state/crowdgrid.h"
#include "state/editor.h"
#include "state/gang.h"
#include "state/gfx_state.h"
#include "state/help.h"
#include "state/house_layout.h"
#include "state/level.h"
#include "state/loadprofile.h"
#include "state/menuitems.h"
#include "state/net.h"
#include "state/prices.h"
#include "state/random.h"
#include "state/replay.h"
#include "state/settings.h"
#include "state/sim_state.h"
#include "state/tables.h"
#include "state/war.h"
#include "state/wallblocks.h"
#include "state/weapon.h"

struct Game {
  explicit Game(Platform& p) : seam(p), plat(seam) {}
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  PlatformSeam seam;  // the front end's platform, or a stand-in put in its place
  Platform& plat;     // the seam: what the game reads time, randomness and input from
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
  ControlsState ctl;  // the riders' keys and pads
  ComputerState ai;   // the computer riders and their map
  NetState net;       // a war between two machines
  ReplayState replay;  // the match being recorded or played back

  // Bikes and per-player flags.
  std::array<Bike, 2> bikes;
  std::array<bool, 2> dead{};
  std::array<bool, 2> wreckpending{};
  SimState sim;  // overlap-test results, engine play handles
  CrowdGrid crowdgrid;  // the persons by map cell, for the projectile step
  WallBlocks wallblocks;  // where the wall layer has walls, for the wall tests
  // The projectile step closes up its table in one pass; false takes each
  // slot out on its own (the same table, for the tests that compare).
  bool projectilecloseup = true;
  AudioState audio;  // samples, music and the mixer

  LoadProfile* loadprofile = nullptr;  // measured by the load when set
  bool quitRequested = false;  // the shutdown has run; the front end stops
};

// The platform's key test.
inline bool keydown(const Game& g, int vk) { return g.plat.keyDown(vk); }
// The game's clock, ms.
inline uint32_t tickcount(const Game& g) { return g.plat.tickCount(); }
// Random(n): a uniform integer 0 .. n - 1 (0 for n <= 0).
inline int32_t Random(Game& g, int32_t n) { return g.rng.Random(n); }
// The gang bike p rides for, its index kept within the gang table.
inline const Gang& gangof(const Game& g, int p) { return g.gangs[std::clamp(g.bikes[p].gang, 0, lastgang)]; }
