// A match recorded and played back. Each frame of a recording ends here
// (its clock values, changed keys and pads and events go to the file, and
// every second of play a hash of the state); a replay plays in a game of
// its own, started as usual on a ReplayTap, frame by frame, comparing the
// hashes as it goes.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "controls/nettap.h"
#include "controls/replaytap.h"
#include "files/replayfile.h"

struct Game;

// The end of every frame (the front end's frame and a map built between
// frames): a frame of the match being recorded is written; the recording
// ends with the frame that leaves the match.
void replayframeend(Game& g);

// The first frame of a replay that differs from the recording, and how.
struct ReplayDivergence {
  int32_t frame = 0;
  std::string parts;  // the parts of the state that differ
};

// Right after FormCreate of a game that will play the replay: its settings
// take the place of the player's, so the display mode and the sound are the
// recording's.
void replaysettings(Game& g, const ReplayData& d);

class ReplayPlayer {
 public:
  // The game has been loaded on a ReplayTap (g.replay.tap); frame 0, the
  // map, is built here. ReplayError tells a replay that cannot be played.
  ReplayPlayer(Game& g, ReplayData d);
  ~ReplayPlayer();
  ReplayPlayer(const ReplayPlayer&) = delete;
  ReplayPlayer& operator=(const ReplayPlayer&) = delete;
  // Plays the next frame; false when none is left.
  bool step();
  int32_t frame() const { return next_ - 1; }  // the frame played last
  int32_t frames() const { return static_cast<int32_t>(decoded_.size()); }
  bool done() const { return next_ >= frames(); }
  // The clock's step in the next frame, ms (0 at the end).
  uint32_t nextstep() const;
  const std::optional<ReplayDivergence>& divergence() const { return divergence_; }
  const ReplayData& data() const { return d_; }
  int32_t hashesmatched() const { return matched_; }

 private:
  void check(int32_t frame);
  Game& g_;
  ReplayTap& tap_;
  ReplayData d_;
  // A network war's match: both riders' controls as recorded.
  NetState net_;
  std::unique_ptr<NetTap> netsource_;
  void netcontrols();
  std::vector<ReplayFrame> decoded_;
  std::vector<uint32_t> endtick_;  // each frame's last clock value
  int32_t next_ = 1;
  size_t hashat_ = 0;
  std::optional<ReplayDivergence> divergence_;
  int32_t matched_ = 0;
};
