/*
 * Copies a match frame's records out of the game and back, and keeps recent frames in a ring
 * beside two tile journals, one each for the ground and wall pictures. A save fills slot f %
 * kFrames and then opens frame f in both journals. A restore puts the journalled pictures back in
 * play, undoes their tiles and loads the records last. The ring follows one pair of pictures at a
 * time and starts over when either is replaced.
 */
#include "match/savestate.h"

#include <algorithm>

#include "match/race.h"

void savestate(const Game& g, FrameSave& s) {
  s.app = g.app;
  s.rng = g.rng;
  s.cfg = g.cfg;
  s.gangs = g.gangs;
  s.weapons = g.weapons;
  s.war = g.war;
  s.t = g.t;
  s.gates = g.lvl.gates;
  s.ngate = g.lvl.ngate;
  s.ctl = g.ctl;
  s.riders = g.ai.riders;
  s.net = g.net;
  for (int p = 0; p < 2; ++p) {
    const Bike& b = g.bikes[p];
    // Only the BikeState part is kept; the wreck's pixels need their own copy below.
    s.bikes[p] = b;
    if (b.wreck) {
      const Surface& w = *b.wreck;
      s.wrecks[p].assign(w.data(), w.data() + static_cast<size_t>(w.width()) * w.height());
    } else {
      s.wrecks[p].clear();
    }
  }
  s.dead = g.dead;
  s.wreckpending = g.wreckpending;
  s.sim = g.sim;
  s.crowdgrid = g.crowdgrid;
  s.lasttrack = g.audio.lasttrack;
  s.soundrng = g.audio.rng;
}

void loadstate(Game& g, const FrameSave& s) {
  g.app = s.app;
  g.rng = s.rng;
  g.cfg = s.cfg;
  g.gangs = s.gangs;
  g.weapons = s.weapons;
  g.war = s.war;
  g.t = s.t;
  g.lvl.gates = s.gates;
  g.lvl.ngate = s.ngate;
  g.ctl = s.ctl;
  g.ai.riders = s.riders;
  g.net = s.net;
  for (int p = 0; p < 2; ++p) {
    Bike& b = g.bikes[p];
    // Read before the records overwrite it, so the mask is redrawn only when the checkpoint really
    // changes.
    const int32_t checkpoint = b.checkpoint;
    static_cast<BikeState&>(b) = s.bikes[p];
    if (b.wreck && s.wrecks[p].size() == static_cast<size_t>(b.wreck->width()) * b.wreck->height())
      std::copy(s.wrecks[p].begin(), s.wrecks[p].end(), b.wreck->data());
    // The checkpoint line's mask follows the checkpoint.
    if (b.marksurf && b.checkpoint != checkpoint) checkpointmask(g, p);
  }
  g.dead = s.dead;
  g.wreckpending = s.wreckpending;
  g.sim = s.sim;
  g.crowdgrid = s.crowdgrid;
  g.audio.lasttrack = s.lasttrack;
  g.audio.rng = s.soundrng;
}

namespace {
// The picture a journal keeps, in play or replaced since; nullptr when gone.
SurfacePtr* findpicture(Game& g, const TileJournal& j, SurfacePtr& slot) {
  if (!j.alive()) return nullptr;  // a picture made anew may lie where it lay
  if (slot.get() == &j.surface()) return &slot;
  for (SurfacePtr& s : g.a.s_replaced)
    if (s.get() == &j.surface()) return &s;
  return nullptr;
}
}  // namespace

bool FrameRing::follows(const Game& g) const {
  return ground_ && walls_ && ground_->alive() && walls_->alive() && &ground_->surface() == g.a.s_ground.get() &&
         &walls_->surface() == g.a.s_walls.get();
}

// Looser than follows: a picture already replaced still counts, which lets a restore go back
// across the change.
bool FrameRing::reachable(Game& g) const {
  return ground_ && walls_ && findpicture(g, *ground_, g.a.s_ground) && findpicture(g, *walls_, g.a.s_walls);
}

void FrameRing::clear() {
  // A frame of -1 marks a slot as empty; its buffers stay for the next save.
  for (FrameSave& s : saves_) s.frame = -1;
  ground_.reset();
  walls_.reset();
}

void FrameRing::save(Game& g, int64_t f) {
  if (!g.a.s_ground || !g.a.s_walls) return clear();
  if (!follows(g)) {
    // The frames before the pictures changed are final by now.
    clear();
    g.a.s_replaced.clear();
    ground_ = std::make_unique<TileJournal>(*g.a.s_ground);
    walls_ = std::make_unique<TileJournal>(*g.a.s_walls);
  }
  FrameSave& s = saves_[static_cast<size_t>(f % kFrames)];
  savestate(g, s);
  s.frame = f;
  // The saves after f describe a course the game has left.
  for (FrameSave& o : saves_)
    if (o.frame > f) o.frame = -1;
  ground_->begin(f);
  walls_->begin(f);
  // With f = 20 the bound is 5, the oldest frame the sixteen slots can still hold.
  ground_->forget(f - kFrames + 1);
  walls_->forget(f - kFrames + 1);
}

bool FrameRing::keeps(Game& g, int64_t f) const {
  if (f < 0 || !reachable(g)) return false;
  // Frames 4 and 20 share slot 4, so the stored number must match too.
  return saves_[static_cast<size_t>(f % kFrames)].frame == f && ground_->keeps(f) && walls_->keeps(f);
}

bool FrameRing::restore(Game& g, int64_t f) {
  if (!keeps(g, f)) return false;
  // The pictures of frame f back in play.
  for (auto [j, slot] : {std::pair{ground_.get(), &g.a.s_ground}, std::pair{walls_.get(), &g.a.s_walls}}) {
    // Never null here, since keeps has just found both pictures. The swap moves the newer picture
    // to the replaced list, which is then emptied.
    SurfacePtr* p = findpicture(g, *j, *slot);
    if (p != slot) std::swap(*p, *slot);
  }
  g.a.s_replaced.clear();
  ground_->undo(f);
  walls_->undo(f);
  loadstate(g, saves_[static_cast<size_t>(f % kFrames)]);
  // Frame f's own save stays, so it can be restored again.
  for (FrameSave& o : saves_)
    if (o.frame > f) o.frame = -1;
  return true;
}
