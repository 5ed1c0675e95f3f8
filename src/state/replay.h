// Replays: the tap between the game and its platform that records a match
// or plays one back, and what the game keeps about the recordings.
#pragma once
#include <cstdint>
#include <string>

class ReplayTap;

struct ReplayState {
  // The tap the front end put between the game and the platform; none in a
  // game made bare (then nothing is recorded).
  ReplayTap* tap = nullptr;
  bool record = false;   // every match is recorded to "replays"
  bool playing = false;  // this game plays a replay back: it records nothing
  // Played back: the level text the next luemap reads instead of its file.
  bool levelgiven = false;
  std::string leveltext;
  // The state a recording starts from, kept until its header is written.
  std::string startstate;
  // The text the last luemap read, for the recording's header.
  std::string loadedlevel;
  // The recording of the match under way: the second of play last checked
  // by a hash, the frames recorded.
  int64_t hashsecond = 0;
  int32_t frames = 0;
  // A network war that may play frames again: the recording is not closed
  // as its match ends but marked due, closed once that frame is final.
  bool holdclose = false;
  bool closedue = false;
  std::string lastfile;  // the file of the match recorded last
  bool watch = false;    // "r" on the result screen: the front end plays lastfile
};
