// A match frame's state saved and put back fast, for a network war that
// runs ahead on a guess of the other rider's input and goes back when the
// guess was wrong: the game's records copied, the ground and the walls by
// the tiles each frame wrote (gfx/tilejournal), the last frames in a ring.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "gfx/tilejournal.h"
#include "state/game.h"

// The records of one frame: everything a match frame reads and writes but
// the pictures, the level itself (the gates' boxes aside) and the computer
// riders' maps, which are made with the map and never changed by a frame,
// and the replay being recorded, whose frames its recorder keeps apart.
struct FrameSave {
  int64_t frame = -1;
  AppState app;
  Rng rng;
  Settings cfg;
  GangTable gangs;
  WeaponTable weapons;
  War war;
  Tables t;
  std::array<Gate, kMaxGate + 1> gates{};
  int32_t ngate = 0;
  ControlsState ctl;
  std::array<ComputerRider, 2> riders{};
  NetState net;
  std::array<BikeState, 2> bikes{};
  std::array<std::vector<uint16_t>, 2> wrecks;  // the wreck pictures' pixels
  std::array<bool, 2> dead{}, wreckpending{};
  SimState sim;
  CrowdGrid crowdgrid;
  int32_t lasttrack = 0;
  Rng soundrng;
};

void savestate(const Game& g, FrameSave& s);
void loadstate(Game& g, const FrameSave& s);

// The last frames' saves: save(f) as frame f begins, restore(f) to go back
// to it. A ground or wall picture made anew (the result picture, the shop,
// another match) is kept in Assets::s_replaced while frames may be taken
// back: a restore brings back the pictures of its frame. Frames run on the
// new pictures are not saved until the ring starts over on them, at the
// first save once they are the ones its journals keep no longer (the caller
// runs only final frames meanwhile: follows() says when it may guess).
class FrameRing {
 public:
  static constexpr int kFrames = 16;  // frames a restore can reach back

  // Frame f is about to run: its records are kept and the pictures' tiles
  // from now on. Frames are saved in increasing order; saving one already
  // kept (after a restore) keeps it anew.
  void save(Game& g, int64_t f);
  // The game as frame f began; false (nothing changed) when f is not kept
  // or the pictures are not those it was saved with.
  bool restore(Game& g, int64_t f);
  bool keeps(Game& g, int64_t f) const;
  // Everything dropped; the journals let go of the pictures.
  void clear();
  TileJournal* ground() { return ground_.get(); }
  TileJournal* walls() { return walls_.get(); }
  // The journals keep the pictures in play.
  bool follows(const Game& g) const;

 private:
  // The journals' pictures are in play or kept among the replaced ones.
  bool reachable(Game& g) const;
  std::vector<FrameSave> saves_ = std::vector<FrameSave>(kFrames);  // about 1 MB each
  std::unique_ptr<TileJournal> ground_, walls_;
};
