// The headless back end and driver: the same game without a window or sound
// device, on a virtual millisecond clock with a seeded random generator and
// a script of timed input events. Tests, benchmarks and the zarvo-headless
// program run the game through it.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/replay.h"
#include "controls/replaytap.h"
#include "files/paths.h"
#include "platform/keys.h"
#include "platform/platform.h"
#include "state/game.h"

// One input event of a script, delivered before the frame it names.
struct ScriptEvent {
  enum class Kind { KeyDown, KeyUp, Text, MouseMove, MouseDown, MouseUp, PadAdd, PadRemove, PadButton, PadAxis };
  int frame = 0;
  Kind kind = Kind::KeyDown;
  int key = 0;                 // virtual key
  std::vector<int> chars;      // Latin-1 codes for Text
  int x = 0, y = 0;
  bool right = false;          // mouse button
  int pad = 0;                 // pad slot, and its button or axis
  int control = 0;
  bool down = false;           // button held
  int value = 0;               // axis value
};

// Parses a script; throws std::runtime_error naming the line on a bad line.
std::vector<ScriptEvent> parseScript(const std::string& text, const std::string& fileName);
// The key code of a script key name (the short names: esc, enter, ctrl, e,
// section, f1 ...; or a key's full name as the settings file writes it:
// "Left Ctrl", "Keypad 5"), or -1.
int keyByName(const std::string& name);

// A war started without the menus: the match type, the levels by name in
// the order they are played, and the arms given before the first map.
struct StockOrder {
  int player = 0;  // 0 or 1
  int item = 0;    // 0 .. 12 of the weapon table
  int count = 0;   // the stock the player then owns
};
struct WarOrder {
  MatchType matchtype = MatchType::deathmatch;
  std::vector<std::string> levels;
  std::vector<StockOrder> stock;
  bool shop = false;  // the shop opens before every match, as in the game
};

// A player driven by the computer, and how well.
struct ComputerOrder {
  int player = 0;
  Strength strength = Strength::Normaali;
};

// Reads "TYPE:LEVEL[,LEVEL...]" into the order's type and levels, and
// "PLAYER:ITEM=COUNT" into a stock order; std::runtime_error says what is
// wrong with a bad one.
void parseWarArg(const std::string& arg, WarOrder& order);
StockOrder parseStockArg(const std::string& arg);
// Reads "PLAYER[:STRENGTH]" (helppo, normaali, vaikea; normaali when left
// out); std::runtime_error says what is wrong with a bad one.
ComputerOrder parseComputerArg(const std::string& arg);

struct HeadlessOptions {
  int fps = 60;         // the virtual clock advances 1000 / fps ms per frame
  uint32_t seed = 1;
  std::string gameDir;  // empty: the current folder
  // The data and home folders, looked up from gameDir (or the current
  // folder) when relative; both the folder itself by default.
  GameFolders folders;
  bool record = false;  // matches are recorded to "replays" in the home folder
};

class HeadlessPlatform;  // frontends/headless/headless_platform.h

class HeadlessDriver {
 public:
  explicit HeadlessDriver(const HeadlessOptions& opt = {});
  ~HeadlessDriver();

  // Runs the start-up (settings, display, the complete load). Throws on a
  // failure before the display is up, as the game stops then.
  void start();
  // Starts the game to play a replay back instead (its settings, its map);
  // then each step plays one of its frames. Throws ReplayError for a
  // replay that cannot be played.
  void startReplay(const ReplayData& d);
  ReplayPlayer* player() { return player_.get(); }
  // Delivers the events of the next frame, runs it and presents it. Returns
  // false once the game has shut down.
  bool step();
  // Runs frames until `frames` have run in all (or the game ends).
  void runTo(int frames);
  // Events to deliver; kept sorted by frame.
  void addEvents(const std::vector<ScriptEvent>& ev);
  void deliver(const ScriptEvent& e);
  // Ends the run through the orderly shutdown, as a player quitting does.
  void finish();
  // Sets up a war as the set-up page does (match type, aloita, the war's
  // levels), gives the stock orders and builds the first map at once,
  // skipping the shop. Throws std::runtime_error for an unknown match type,
  // a level not in the level list or too many levels. False when the map
  // could not be built: the war has then ended on the menus, and
  // war.menumessage says why.
  bool startWar(const WarOrder& order);
  // A war started here skips the shop between its matches too: when Enter
  // on a result screen opens the shop ("viritys") the next map is built at
  // once, as startWar builds the first, so a whole war plays headless.
  // With order.shop the shop opens instead, before the first match too.

  // The war of startWar set up (its match type, levels and stock, after
  // aloita) but no map built and no screen changed: a network war's host
  // begins from here. Throws as startWar does.
  void prepareWar(const WarOrder& order);
  // Delivers the script's events up to and including `frame` without
  // running a frame: a network war reads its rider's controls ahead.
  void deliverUpTo(int frame);

  int framesRun() const { return frames_; }
  // The virtual clock and the frames run, for a test or benchmark that
  // takes the game back to an earlier frame and plays it again.
  struct Clock {
    uint32_t now = 0;
    uint64_t micros = 0;
    int frames = 0;
  };
  Clock clock() const;
  void setClock(const Clock& c);
  Game& game() { return *game_; }
  // The test platform the game runs on (include headless_platform.h to use it).
  HeadlessPlatform& platform() { return *plat_; }

 private:
  void startRest(Game& g);
  HeadlessOptions opt_;
  std::unique_ptr<HeadlessPlatform> plat_;
  ReplayTap tap_;
  std::unique_ptr<Game> game_;
  std::unique_ptr<ReplayPlayer> player_;
  std::vector<ScriptEvent> events_;
  size_t nextEvent_ = 0;
  int frames_ = 0;
  bool shopless_ = false;  // the war of startWar is on: no shop between matches
  uint64_t clockMicros_ = 0;
};

// A war between two zarvo-headless runs (or both riders in one, Pair):
// each run's script is its own rider's keys (player 0's), its frame numbers
// the war's frames; the host sets the war up from --war.
struct NetRun {
  enum class Mode { None, Host, Join, Pair } mode = Mode::None;
  uint16_t port = 0;        // Host: 0 a free one (printed); Join: the host's
  std::string host;         // Join
  int32_t delay = 0;        // > 0: the input delay, whatever the round trip
  std::string version;      // told to the other side instead of the game's
  std::vector<ScriptEvent> second;  // Pair: the second rider's script
  std::string hashes;       // file for "FRAME HASH" lines, each second
  uint32_t waitms = 30000;  // how long the other side may take to come
  bool pace = false;        // frames at 60 a second of the wall clock, as a window runs
  // A script's keys are taken at the frame they are pressed, as a person's
  // are, and go for the frame the input delay gives, instead of being sent
  // ahead so that they act at their own frame: the delay is then felt.
  bool live = false;
  int32_t rollback = -1;    // >= 0: rollback, and as the host this input delay (0 .. 2)
  bool upnp = true;         // Host: the home router asked to forward the port
};
// Runs the network war for `frames` frames or until it ends, calling
// `outputs` after each frame; returns the exit status (1: no war, refused).
int runNetWar(HeadlessDriver& d, const NetRun& r, const WarOrder& order, int frames,
              const std::function<void(int)>& outputs);

// The game's state as a JSON object (screen mode, counts, both bikes, ...).
std::string stateJson(Game& g);
// Writes a surface as PNG (name ending .png) or BMP (anything else).
void writeScreenshot(const Surface& s, const std::string& file);
