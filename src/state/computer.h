// The computer rider: whether a player is driven by the computer and how
// well ("helppo", "normaali", "vaikea"), the controls it holds this frame,
// what it remembers between frames, and the navigation grid of the map it
// finds its way on. It holds controls only; the rules stay the game's.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "state/random.h"

// "mukautuva" plays as "normaali" moved some steps toward either end: a
// step between matches, toward an even war.
enum class Strength { Helppo, Normaali, Vaikea, Mukautuva };
constexpr int32_t kAdaptSteps = 3;  // the steps "mukautuva" may go either way

// The map in cells of `cell` pixels. A cell is solid when a wall pixel lies
// in it; free when the bike, centred on the cell, stands clear of every
// wall (and of the map's edge) with a margin. `clearance` is the distance
// in cells to the nearest solid cell or the map's edge; `region` numbers
// the free cells that reach one another (0 for a cell that is not free).
struct NavGrid {
  int32_t cell = 16;
  int32_t cols = 0, rows = 0;
  int32_t need = 3;  // the clearance, in cells, of a free cell
  std::vector<uint8_t> solid;
  std::vector<uint8_t> clearance;
  std::vector<int32_t> region;

  bool inside(int c, int r) const { return c >= 0 && r >= 0 && c < cols && r < rows; }
  int index(int c, int r) const { return r * cols + c; }
  bool free(int c, int r) const { return inside(c, r) && clearance[static_cast<std::size_t>(index(c, r))] >= need; }
  bool open(int c, int r) const { return inside(c, r) && !solid[static_cast<std::size_t>(index(c, r))]; }
};

// A distance field over the grid toward a set of target cells (distance in
// tenths of a pixel; `unreached` where no free path leads).
struct FlowField {
  static constexpr int32_t unreached = INT32_MAX;
  std::vector<int32_t> dist;
  bool empty() const { return dist.empty(); }
};

// A shortest-way search that may go on over several frames: its cells'
// costs and where each was reached from (counting only where a cell's stamp
// is the search's, so no search clears the whole grid), the open cells as a
// heap of (priority, cell), and its ends.
struct PathSearch {
  std::vector<int32_t> cost, came;
  std::vector<uint32_t> stamp;
  uint32_t now = 0;
  std::vector<std::pair<int32_t, int32_t>> open;
  int32_t from = -1, to = -1;
  int32_t opened = 0;
  bool active = false;
};

// The controls a computer rider may hold, in Control order.
constexpr int kComputerControls = 12;

// What one computer rider remembers.
struct ComputerRider {
  bool on = false;
  Strength strength = Strength::Normaali;
  int32_t step = 0;  // "mukautuva": its steps from "normaali", -kAdaptSteps .. kAdaptSteps (+ harder)
  std::array<bool, kComputerControls> held{};
  double want = 0;  // the heading it last steered for
  bool tight = false;  // it stands where the grid has no free cell
  Rng rng;  // its own generator, seeded from the game's seed at each map

  // What it saw of the other rider, one entry a frame: it acts on a view
  // some frames old (its reaction delay).
  struct Seen {
    double x = 0, y = 0, angle = 0;
    bool dead = false;
  };
  std::array<Seen, 64> seen{};
  int32_t seenat = 0;
  int32_t seencount = 0;

  // The way it is following: cells from its own toward the target, the
  // target cell it was made for and the frames until it is made again.
  std::vector<int32_t> path;
  int32_t pathtarget = -1;
  int32_t replan = 0;
  PathSearch search;  // the next way, being looked for
  int32_t victim = -1;  // teurastus: the pedestrian it hunts
  int32_t hunted = 0;   // frames it has hunted that one
  int32_t circled = 0;  // frames of that spent near it
  int32_t spared = -1;  // the one it last gave up on
  // Where the last few it gave up on stood: none near them is hunted.
  std::array<std::array<double, 2>, 4> spots{{{-1e9, -1e9}, {-1e9, -1e9}, {-1e9, -1e9}, {-1e9, -1e9}}};
  int32_t spotat = 0;
  double huntx = 0, hunty = 0;  // where it stood when it last made way on that one
  int32_t huntstill = 0;        // frames since, while it hunts
  double huntangle = 0;         // its heading last frame, and how far it has
  double turned = 0;            // turned near that one since it chose it (degrees)

  // Getting unstuck: where it stood a moment ago and for how many frames it
  // has made no way while throttling; frames left of reversing.
  double stuckx = 0, stucky = 0;
  int32_t stuckframes = 0;
  int32_t reversing = 0;
  bool reverseleft = false;
  bool reverseturn = false;
  bool unstickforward = false;  // it was stuck backing, so it frees itself forward
  double reverseaim = 0;        // the heading its tail is steered onto while backing
  int32_t dodge = 0;       // frames left of swerving away from fire
  bool dodgeleft = false;
  int32_t aimnoise = 0;    // tenths of a degree off, drawn anew now and then
  int32_t noiseframes = 0;
  int32_t special = -1;    // nitro, a mine or a fighter: the item it means to use once
  int32_t nitros = 0;      // nitros it has used this match
  bool topit = false;      // going to its pit for repair
  int32_t orbit = 0;       // frames it has circled near the other, off aim
  int32_t breakaway = 0;   // frames left of riding straight out of such a circle
  int32_t contest = 0;     // teurastus: frames left of fighting the rival off
  double lasthealth = 0;   // its durability last frame (a fall: it is fired upon)
  int32_t ambush = -1;     // frames left of waiting behind cover for him (-1: none begun)
  int32_t armed = -1;      // the gun it is bringing into hand (kept till it is there or empty)
  int32_t evading = 0;     // frames left of riding out of the line of shots flying at it
  double evadeheading = 0; // the heading it rides them off on
  int32_t shopstep = 0;    // the shop: the item of its list it is buying
  int32_t waitframes = 0;  // frames before its next move in the shop or on the result screen

  // Progress down a distance field: what is left of the way this frame
  // (px, -1 when not riding down a field), and the least it has been since
  // it last made way.
  double progress = -1;
  double progressmark = -1;
  // Its temper this match, drawn from its generator at the map: the share
  // of its pace it rides at, the side it passes on, the moment it moves
  // off at the start (ms after the start lock).
  double temper = 1.0;
  bool passleft = false;
  int32_t startms = 0;
  int32_t passing = 0;   // frames left of the pass it has begun
  int32_t passside = 0;  // the side of that pass: -1 left of the other, 1 right
  int32_t attempts = 0;  // tries at getting unstuck since it last made way
};

struct ComputerState {
  std::array<ComputerRider, 2> riders{};
  NavGrid grid;
  // kilpa: a field toward each gate (1 .. ngate; entry 0 unused); outside
  // races a field toward each player's own pits.
  std::vector<FlowField> gates;
  std::array<FlowField, 2> pits;
  bool built = false;  // the grid is of the map in play
  // The demonstration: both riders on the computer, started from the main
  // page; the riders' settings of before come back when it ends.
  bool demo = false;
  std::array<bool, 2> demosaved{};
  bool idle = false;        // the main page has been without input since idlesince
  uint32_t idlesince = 0;  // the tick count (ms) when it last had input
  int32_t demos = 0;       // demonstrations begun: each takes the next match type
  bool demoquiet = false;  // the input that ended one is still held: no block sees it
  int32_t lastmousex = -1, lastmousey = -1;  // where the pointer was last frame
};
