// The replay file: a header (magic, format version, build, the match's level
// and the game's state at its start) and then chunks, each a tag, a length
// and its bytes: the frames, the state after the first frame, the
// hashes of the game state and the end mark. A file cut short by a crash
// is read up to its last whole chunk.
#pragma once
#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "state/modes.h"

constexpr uint32_t kReplayVersion = 5;
// Version 1 lacks the settings rows of a later `since` and the
// demonstration's pointer at the end of the match's state, version 2 the
// sounds' own numbers of a network war, version 3 the steps of a
// "mukautuva" computer rider, version 4 the language; all are still played.
constexpr uint32_t kOldestReplayVersion = 1;
constexpr int kReplaysKept = 20;
constexpr const char* kReplayFolder = "replays";
// The demonstration's latest match, kept apart from the numbered recordings.
constexpr const char* kDemoReplay = "esittely.zrp";
constexpr const char* kReplayExtension = ".zrp";

// A replay that cannot be read or written; the message names the file.
struct ReplayError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Little-endian numbers, variable-length integers and strings.
class ByteWriter {
 public:
  void u8(uint8_t v) { out.push_back(static_cast<char>(v)); }
  void u32(uint32_t v);
  void u64(uint64_t v);
  void varint(uint64_t v);
  void svarint(int64_t v) { varint((static_cast<uint64_t>(v) << 1) ^ static_cast<uint64_t>(v >> 63)); }
  void f64(double v);  // the exact bits
  void str(const std::string& s);
  std::string out;
};

// Reads what ByteWriter wrote; a read past the end or a length that cannot
// be throws ReplayError with `what` in its message.
class ByteReader {
 public:
  ByteReader(const std::string& in, std::string what) : in_(in), what_(std::move(what)) {}
  uint8_t u8();
  uint32_t u32();
  uint64_t u64();
  uint64_t varint();
  int64_t svarint() {
    const uint64_t v = varint();
    return static_cast<int64_t>(v >> 1) ^ -static_cast<int64_t>(v & 1);
  }
  double f64();
  std::string str();
  bool done() const { return at_ >= in_.size(); }
  size_t at() const { return at_; }
  [[noreturn]] void fail(const std::string& why) const;

 private:
  void need(size_t n) const;
  const std::string& in_;
  std::string what_;
  size_t at_ = 0;
};

enum class ReplayChunk : uint8_t { Frame = 'F', Start = 'S', Hash = 'H', End = 'E' };

// The parts of the game state hashed apart, so a difference can be named.
constexpr int kHashParts = 10;
constexpr std::array<const char*, kHashParts> kHashPartNames{
    "bikes", "persons", "projectiles", "items", "particles", "random generator",
    "ground",  "walls",  "weapons", "war and timing"};
using StateHashes = std::array<uint64_t, kHashParts>;

struct ReplayHash {
  int32_t frame = 0;  // after this frame
  StateHashes parts{};
};

struct ReplayHeader {
  uint32_t version = kReplayVersion;
  std::string build;      // the build that recorded it
  MatchType matchtype = MatchType::deathmatch;
  std::string levelname;
  std::string leveltext;  // the level file's bytes
  std::string state;      // the game's state as the map was begun (files/replaystate)
};

struct ReplayData {
  ReplayHeader header;
  std::string start;                // the state after frame 0 (files/replaystate)
  std::vector<std::string> frames;  // frame 0 (the map built) first
  std::vector<ReplayHash> hashes;   // in frame order
  bool complete = false;            // the end mark was reached
};

// Reads a replay; ReplayError names the file and what is wrong with it (not
// a replay, another format version, a broken header). A file cut short
// keeps its frames up to the last whole one.
ReplayData readreplay(const std::filesystem::path& file);
ReplayData parsereplay(const std::string& bytes, const std::string& name);
std::string encodereplayheader(const ReplayHeader& h);
std::string encodechunk(ReplayChunk kind, const std::string& payload);
std::string encodehash(const ReplayHash& h);

// Writes a replay as it is recorded: to a temporary name beside the file,
// chunk by chunk; finish writes the end mark, flushes to the disk and
// renames. A write that fails (a full disk) closes and removes the
// temporary file and throws ReplayError once; the writer then does nothing.
// A writer dropped unfinished (a crash) leaves the temporary file, which is
// readable up to its last whole chunk (tidyreplays gives it its name).
class ReplayWriter {
 public:
  ReplayWriter(std::filesystem::path file, const ReplayHeader& h);
  ~ReplayWriter();
  ReplayWriter(const ReplayWriter&) = delete;
  ReplayWriter& operator=(const ReplayWriter&) = delete;
  void chunk(ReplayChunk kind, const std::string& payload);
  void flush();
  void finish();
  // The bytes written so far; rewind(n) drops all after the first n (a
  // recording taking back frames that were played again).
  uint64_t written() const { return written_; }
  void rewind(uint64_t n);
  const std::filesystem::path& file() const { return file_; }
  static std::filesystem::path temporary(const std::filesystem::path& file);

 private:
  void put(const std::string& bytes);
  [[noreturn]] void fail(const std::string& why);
  std::filesystem::path file_, tmp_;
  std::FILE* f_ = nullptr;
  uint64_t written_ = 0;
};

// The name of the next recording in dir: a running number, the match type
// and the level ("000012-kilpa-kortteli.zrp").
std::filesystem::path nextreplayname(const std::filesystem::path& dir, MatchType matchtype,
                                     const std::string& level);
// Recordings cut short by a crash (their temporary files) get their names
// when they hold a frame; those that hold none are removed.
void tidyreplays(const std::filesystem::path& dir);
// tidyreplays, then all but the newest `keep` are removed. Called once a
// recording is finished, so a recording that fails never costs a kept one.
void prunereplays(const std::filesystem::path& dir, int keep = kReplaysKept);
