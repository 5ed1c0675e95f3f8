// Replays: matches recorded through the headless driver and played back in
// a game of their own must give the same state hashes frame by frame and
// end in the same state; a replay of another format version is refused, one
// cut short plays to its last whole frame, one whose level was changed is
// caught by the hashes; the folder keeps the newest recordings.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <csignal>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/replay.h"
#include "controls/replay.h"
#include "controls/replaytap.h"
#include "files/replayfile.h"
#include "files/ini.h"
#include "files/prices.h"
#include "files/replaystate.h"
#include "files/settingtable.h"
#include "frontends/headless/headless.h"
#include "frontends/headless/headless_platform.h"
#include "match/weapons/weapon.h"
#include "platform/keys.h"
#include "platform/pad.h"
#include "screens/shop/shopsetup.h"
#include "screens/war/war.h"
#include "state/game.h"
#include "support/fresh.h"
#include "support/gamedir.h"

namespace fs = std::filesystem;

namespace {

std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void spit(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// Riding, firing and switching weapons for both players, a pad joining in
// for player 1, the pause opened and closed, a typed "ö" (the debug view).
const char* kRide = R"(
5 key down up
5 key down e
20 key down ctrl
20 key down tab
40 key down left
70 key up left
80 key down f
100 key down section
104 key up section
110 key up f
120 key down down
150 key up down
150 key down right
200 key up ctrl
210 key up right
230 key down d
260 key up d
260 pad 0 add
262 pad 0 button a down
270 pad 0 axis leftx 30000
300 pad 0 axis leftx 0
310 text ö
330 key down p
334 key up p
350 key down p
354 key up p
360 key down s
420 key up s
430 mouse move 100 100
500 key down return
520 key up return
)";

struct Case {
  const char* name;
  MatchType matchtype;
  const char* level;
  bool throughshop;  // the map built inside a frame (Esc in the shop), not between frames
  bool sound;        // the mixer runs (the music is drawn at random)
  int fps;
  bool jitter;  // uneven frame times, as a real clock gives
  int frames;   // frames recorded at most
  bool computer = false;  // player 1 rides on the computer
};

struct Recorded {
  std::string file;
  std::string laststate;  // the state after the last recorded frame
  int recorded = 0;
};

// Plays kRide through a match of the case and returns its recording.
Recorded record(const Case& c) {
  HeadlessOptions o;
  o.fps = c.fps;
  o.seed = 4242;
  o.record = true;
  HeadlessDriver d(o);
  d.addEvents(parseScript(kRide, "ride"));
  d.start();
  Game& g = d.game();
  g.cfg.soundon = c.sound;
  g.cfg.loppuaika = 4000;  // a short slaughter
  g.bikes[0].money = g.bikes[1].money = 100000;
  g.ai.riders[1].on = c.computer;
  g.ai.riders[1].strength = Strength::Vaikea;
  if (c.throughshop) {
    g.app.matchtype = c.matchtype;
    aloita(g);
    g.war.warlen = 1;
    for (int k = 0; k <= g.lvl.lastlevel; ++k)
      if (g.lvl.levelnames[k] == c.level) g.war.warlevels[1] = k;
    g.weapons[1].stock[0] = 3;
    g.weapons[2].stock[1] = 2;
    buildviritys(g);
    g.app.screenmode = ScreenMode::viritys;
    g.app.anim1 = 300;
    // Esc starts the match from the shop.
    d.addEvents(parseScript("2 key down esc\n3 key up esc\n", "shop"));
  } else {
    WarOrder w;
    w.matchtype = c.matchtype;
    w.levels = {c.level};
    w.stock = {{0, 1, 3}, {1, 2, 2}, {1, 6, 2}};
    if (!d.startWar(w)) throw std::runtime_error("no war: " + g.war.menumessage);
  }
  Recorded r;
  uint32_t wobble = 12345;
  bool began = false;
  for (int i = 0; i < c.frames + 40; ++i) {
    if (c.jitter) {
      wobble = wobble * 1103515245u + 12345u;
      d.platform().now += (wobble >> 16) % 9;
    }
    d.step();
    if (replayrecording(g)) {
      began = true;
      r.laststate = stateJson(g);
      if (g.replay.frames >= c.frames) break;
    } else if (began) {
      r.laststate = stateJson(g);  // the frame that left the match, recorded
      break;
    }
  }
  g.cfg.loppuaika = 60000;  // the settings file keeps a time it takes
  d.finish();
  r.file = g.replay.lastfile;
  r.recorded = g.replay.frames;
  return r;
}

struct Played {
  std::optional<ReplayDivergence> divergence;
  int matched = 0, frames = 0, played = 0;
  bool complete = false;
  std::string laststate;
};

Played play(const fs::path& file) {
  const ReplayData data = readreplay(file);
  HeadlessDriver d(HeadlessOptions{60, 1, "", {}});  // another seed: the recording's counts
  d.startReplay(data);
  while (d.step()) {
  }
  Played p;
  p.divergence = d.player()->divergence();
  p.matched = d.player()->hashesmatched();
  p.frames = d.player()->frames();
  p.played = d.player()->frame();
  p.complete = data.complete;
  p.laststate = stateJson(d.game());
  d.finish();
  return p;
}

// The replay's bytes with its level text changed.
std::string withlevel(const ReplayData& d, const std::string& level) {
  ReplayHeader h = d.header;
  h.leveltext = level;
  std::string out = encodereplayheader(h);
  for (size_t i = 0; i < d.frames.size(); ++i) {
    out += encodechunk(ReplayChunk::Frame, d.frames[i]);
    if (i == 0) out += encodechunk(ReplayChunk::Start, d.start);
  }
  for (const ReplayHash& rh : d.hashes) out += encodechunk(ReplayChunk::Hash, encodehash(rh));
  return out + encodechunk(ReplayChunk::End, "");
}

// The level text with one house (not a pit marker) moved 7 px to the right.
std::string movedhouse(const std::string& level) {
  std::vector<std::string> lines;
  std::istringstream in(level);
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  const int nhouse = std::stoi(lines.at(0)), ngate = std::stoi(lines.at(5));
  for (int k = 0; k < nhouse; ++k) {
    const size_t at = 6 + static_cast<size_t>(ngate + 1) * 5 + static_cast<size_t>(k) * 7;
    if (std::stoi(lines.at(at + 2)) < 3) continue;
    lines[at] = std::to_string(std::stoi(lines[at]) + 7);
    std::string out;
    for (const std::string& l : lines) out += l + "\n";
    return out;
  }
  throw std::runtime_error("no house to move");
}

}  // namespace

TEST(Replay, RecordedMatchesPlayBackToTheSameHashesAndState) {
  const Case cases[] = {
      // The map built between frames, as the driver's wars do.
      {"deathmatch", MatchType::deathmatch, "kortteli", false, false, 60, false, 700},
      // Built inside the shop's frame; uneven frame times; sound on.
      {"deathmatch-shop", MatchType::deathmatch, "kaupunki", true, true, 60, true, 700},
      {"kilpa", MatchType::kilpa, "rengas", false, true, 50, true, 700},
      {"kilpa-shop", MatchType::kilpa, "rengas", true, false, 75, false, 600},
      // A slaughter of 4 s runs to its result screen, which ends the recording.
      {"teurastus", MatchType::teurastus, "kortteli", false, true, 60, false, 2000},
      {"teurastus-shop", MatchType::teurastus, "lähiö", true, false, 47, true, 2000},
      // The computer's decisions follow from the state alone.
      {"deathmatch-computer", MatchType::deathmatch, "satama", false, true, 60, true, 900, true},
      {"kilpa-computer", MatchType::kilpa, "rengas", true, false, 60, false, 900, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempGameDir dir(std::string("replay-") + c.name);
    InDirectory in(dir.dir);
    const Recorded r = record(c);
    ASSERT_FALSE(r.file.empty()) << "nothing recorded";
    ASSERT_TRUE(fs::exists(r.file));
    const Played p = play(r.file);
    EXPECT_FALSE(p.divergence) << "frame " << p.divergence->frame << ": " << p.divergence->parts;
    EXPECT_TRUE(p.complete);
    EXPECT_EQ(p.played, r.recorded - 1);
    EXPECT_GE(p.matched, 2);
    EXPECT_EQ(p.laststate, r.laststate);
    if (c.matchtype == MatchType::teurastus) { EXPECT_LT(r.recorded, 2000) << "the slaughter did not end"; }
    // A second run gives the same again.
    const Played again = play(r.file);
    EXPECT_FALSE(again.divergence);
    EXPECT_EQ(again.laststate, p.laststate);
  }
}

TEST(Replay, AReplayOfAnotherFormatVersionIsRefusedClearly) {
  TempGameDir dir("replay-version");
  InDirectory in(dir.dir);
  const Recorded r = record({"v", MatchType::deathmatch, "kortteli", false, false, 60, false, 60});
  // The version after the magic: one newer than this game, and none.
  for (const uint32_t v : {kReplayVersion + 1, 0u}) {
    std::string bytes = slurp(r.file);
    bytes[8] = static_cast<char>(v);
    spit("other.zrp", bytes);
    try {
      readreplay("other.zrp");
      FAIL() << "a replay of version " << v << " was read";
    } catch (const ReplayError& e) {
      EXPECT_NE(std::string(e.what()).find("other.zrp"), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("format version " + std::to_string(v)), std::string::npos) << e.what();
    }
  }
  spit("not.zrp", "[kenttä]\n");
  EXPECT_THROW(readreplay("not.zrp"), ReplayError);
}

// A recording of the version before, whose states lack the demonstration's
// pointer, still plays back to its hashes.
TEST(Replay, AReplayOfTheVersionBeforePlaysBack) {
  TempGameDir dir("replay-v1");
  InDirectory in(dir.dir);
  const Recorded r = record({"v1", MatchType::deathmatch, "kortteli", false, false, 60, false, 400});
  ReplayData d = readreplay(r.file);
  const auto asold = [](const std::string& state) {
    FreshGame f;
    loadmatchstart(f.g, state, "the recording");
    return savematchstart(f.g, 1);
  };
  d.header.version = 1;
  d.header.state = asold(d.header.state);
  d.start = asold(d.start);
  ASSERT_LT(d.header.state.size(), readreplay(r.file).header.state.size());
  spit("old.zrp", withlevel(d, d.header.leveltext));
  const Played p = play("old.zrp");
  EXPECT_FALSE(p.divergence) << "frame " << p.divergence->frame << ": " << p.divergence->parts;
  EXPECT_TRUE(p.complete);
  EXPECT_EQ(p.played, r.recorded - 1);
  EXPECT_EQ(p.laststate, r.laststate);
  // Read as the newer version, the shorter state is told cut short.
  d.header.version = kReplayVersion;
  spit("mislabelled.zrp", withlevel(d, d.header.leveltext));
  EXPECT_THROW(play("mislabelled.zrp"), ReplayError);
}

TEST(Replay, AReplayCutShortPlaysToItsLastWholeFrame) {
  TempGameDir dir("replay-cut");
  InDirectory in(dir.dir);
  const Recorded r = record({"cut", MatchType::deathmatch, "kortteli", false, false, 60, false, 400});
  const std::string bytes = slurp(r.file);
  const ReplayData whole = readreplay(r.file);
  // Cut halfway through the frames: inside some chunk.
  const size_t header = encodereplayheader(whole.header).size() +
                        encodechunk(ReplayChunk::Frame, whole.frames[0]).size() +
                        encodechunk(ReplayChunk::Start, whole.start).size();
  spit("cut.zrp", bytes.substr(0, header + (bytes.size() - header) / 2 + 3));
  const ReplayData cut = readreplay("cut.zrp");
  EXPECT_FALSE(cut.complete);
  EXPECT_GT(cut.frames.size(), 10u);
  EXPECT_LT(cut.frames.size(), whole.frames.size());
  const Played p = play("cut.zrp");
  EXPECT_FALSE(p.divergence);
  EXPECT_EQ(p.played, static_cast<int>(cut.frames.size()) - 1);
  EXPECT_GE(p.matched, 1);
}

TEST(Replay, ALevelChangedInTheReplayIsCaughtByTheHashes) {
  TempGameDir dir("replay-level");
  InDirectory in(dir.dir);
  const Recorded r = record({"lvl", MatchType::deathmatch, "kortteli", false, false, 60, false, 200});
  const ReplayData d = readreplay(r.file);
  spit("tampered.zrp", withlevel(d, movedhouse(d.header.leveltext)));
  const Played p = play("tampered.zrp");
  ASSERT_TRUE(p.divergence);
  EXPECT_NE(p.divergence->parts.find("walls"), std::string::npos) << p.divergence->parts;
  // The same bytes put back play true: the rebuilt file itself is sound.
  spit("same.zrp", withlevel(d, d.header.leveltext));
  EXPECT_FALSE(play("same.zrp").divergence);
}

TEST(ReplayFile, FramesKeepEveryAnswerAndEvent) {
  ReplayFrame f;
  f.ticks = {1000, 1000, 1016, 1015, 4000000000u};
  f.changes = {{0, 0, vk::Control, 1}, {1, 2, 0, 1}, {2, 3, 14, 1}, {3, 1, 4, -32768}, {3, 0, 1, 32767},
               {4, 1, 0, 65535}, {4, 0, 0, 0}};
  f.events = {{ReplayEvent::Kind::Text, 246}, {ReplayEvent::Kind::MouseMove, 0, -5, 700},
              {ReplayEvent::Kind::MouseDown, 0, 3, 4, true}, {ReplayEvent::Kind::MouseUp, 0, 3, 4, false}};
  uint32_t t = 990;
  const std::string bytes = encodeframe(f, t);
  EXPECT_EQ(t, 4000000000u);
  uint32_t back = 990;
  const ReplayFrame g = decodeframe(bytes, back, "frame");
  EXPECT_EQ(g.ticks, f.ticks);
  ASSERT_EQ(g.changes.size(), f.changes.size());
  for (size_t i = 0; i < f.changes.size(); ++i) {
    EXPECT_EQ(g.changes[i].kind, f.changes[i].kind);
    EXPECT_EQ(g.changes[i].slot, f.changes[i].slot);
    EXPECT_EQ(g.changes[i].index, f.changes[i].index);
    EXPECT_EQ(g.changes[i].value, f.changes[i].value);
  }
  ASSERT_EQ(g.events.size(), f.events.size());
  for (size_t i = 0; i < f.events.size(); ++i) {
    EXPECT_EQ(g.events[i].kind, f.events[i].kind);
    EXPECT_EQ(g.events[i].code, f.events[i].code);
    EXPECT_EQ(g.events[i].x, f.events[i].x);
    EXPECT_EQ(g.events[i].y, f.events[i].y);
    EXPECT_EQ(g.events[i].right, f.events[i].right);
  }
  // Broken frames are told, not played: a key past the table, a cut.
  ReplayFrame bad;
  bad.changes = {{0, 0, vk::Count, 1}};
  uint32_t z = 0;
  const std::string badbytes = encodeframe(bad, z);
  z = 0;
  EXPECT_THROW(decodeframe(badbytes, z, "frame"), ReplayError);
  z = 990;
  EXPECT_THROW(decodeframe(bytes.substr(0, bytes.size() - 2), z, "frame"), ReplayError);
}

TEST(ReplayFolder, KeepsTheNewestRecordingsAndNamesOnesCutShort) {
  TempGameDir dir("replay-folder");
  const fs::path r = dir.dir / "replays";
  fs::create_directories(r);
  for (int i = 0; i < 24; ++i) spit(nextreplayname(r, MatchType::kilpa, "rengas"), "x");
  EXPECT_EQ(nextreplayname(r, MatchType::kilpa, "a/b").filename(), "000025-kilpa-a_b.zrp");
  // A recording left by a crash under its temporary name counts too when it
  // holds a frame; one left before its first frame is removed.
  const std::string header = encodereplayheader(ReplayHeader{});
  spit(ReplayWriter::temporary(nextreplayname(r, MatchType::deathmatch, "kortteli")),
       header + encodechunk(ReplayChunk::Frame, ""));
  spit(r / ".000026-kilpa-x.zrp.tmp", header);
  spit(r / ".000027-kilpa-y.zrp.tmp", "");
  spit(r / "notes.txt", "kept");
  prunereplays(r, 20);
  std::vector<std::string> left;
  for (const auto& e : fs::directory_iterator(r)) left.push_back(e.path().filename().string());
  std::sort(left.begin(), left.end());
  ASSERT_EQ(left.size(), 21u);
  EXPECT_EQ(left.front(), "000006-kilpa-rengas.zrp");
  EXPECT_EQ(left[19], "000025-deathmatch-kortteli.zrp");
  EXPECT_EQ(left.back(), "notes.txt");
}

// The files of a folder by name, with their sizes and a hash of their bytes.
std::vector<std::string> listing(const fs::path& dir) {
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(dir)) {
    const std::string bytes = slurp(e.path());
    out.push_back(e.path().filename().string() + " " + std::to_string(bytes.size()) + " " +
                  std::to_string(std::hash<std::string>{}(bytes)));
  }
  std::sort(out.begin(), out.end());
  return out;
}

int openfiles() {
  int n = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator("/proc/self/fd")) ++n;
  return n;
}

// A disk that takes no file past `bytes`: writes beyond fail as on a full
// disk (the signal such a write raises is ignored).
struct FullDisk {
  explicit FullDisk(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit l = old;
    l.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &l);
    oldsignal = std::signal(SIGXFSZ, SIG_IGN);
  }
  ~FullDisk() {
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldsignal);
  }
  rlimit old{};
  void (*oldsignal)(int) = nullptr;
};

// What goes to stderr meanwhile, through a pipe (a file could not take it
// on the full disk).
struct StderrPipe {
  StderrPipe() {
    if (pipe(fds) != 0) throw std::runtime_error("no pipe");
    fcntl(fds[1], F_SETPIPE_SZ, 1 << 20);
    fcntl(fds[1], F_SETFL, O_NONBLOCK);  // a full pipe loses text rather than blocking
    std::fflush(stderr);
    saved = dup(2);
    dup2(fds[1], 2);
  }
  std::string text() {
    std::fflush(stderr);
    dup2(saved, 2);
    close(saved);
    close(fds[1]);
    std::string out;
    char buf[4096];
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) out.append(buf, static_cast<size_t>(n));
    close(fds[0]);
    return out;
  }
  int fds[2] = {-1, -1};
  int saved = -1;
};

// Matches recorded on a full disk are dropped with a message each: the
// recordings kept before stay whole, no empty or cut file joins them and no
// file is left open, whether the header or a later frame cannot be written.
TEST(ReplayFolder, AFullDiskDropsTheNewRecordingsAndKeepsTheOldOnes) {
  TempGameDir dir("replay-full");
  InDirectory in(dir.dir);
  for (int i = 0; i < 5; ++i) ASSERT_FALSE(record({"good", MatchType::deathmatch, "kortteli", false, false, 60, false, 30}).file.empty());
  const auto before = listing("replays");
  ASSERT_EQ(before.size(), 5u);
  const std::string first = before[0].substr(0, before[0].find(' '));
  const size_t header = encodereplayheader(readreplay("replays/" + first).header).size();
  for (const rlim_t room : {rlim_t{0}, rlim_t{header + 64}}) {
    SCOPED_TRACE(room);
    const int open = openfiles();
    StderrPipe errpipe;
    {
      FullDisk full(room);
      for (int i = 0; i < 6; ++i) EXPECT_TRUE(record({"full", MatchType::deathmatch, "kortteli", false, false, 60, false, 200}).file.empty());
    }
    const std::string err = errpipe.text();
    EXPECT_EQ(openfiles(), open);
    EXPECT_EQ(listing("replays"), before);
    size_t told = 0;
    for (size_t at = err.find("recording is dropped"); at != std::string::npos; at = err.find("recording is dropped", at + 1)) ++told;
    EXPECT_EQ(told, 6u) << err;
  }
}

TEST(ReplayFolder, EveryMatchIsRecordedAndTheTwentyNewestKept) {
  TempGameDir dir("replay-many");
  InDirectory in(dir.dir);
  fs::create_directories("replays");
  for (int i = 0; i < 25; ++i) spit(nextreplayname("replays", MatchType::kilpa, "rengas"), "x");
  const Recorded r = record({"many", MatchType::deathmatch, "kortteli", false, false, 60, false, 30});
  EXPECT_EQ(fs::path(r.file).filename(), "000026-deathmatch-kortteli.zrp");
  int n = 0;
  for (const auto& e : fs::directory_iterator("replays")) n += e.path().extension() == ".zrp";
  EXPECT_EQ(n, kReplaysKept);
}

TEST(ReplayFile, AWriterDroppedUnfinishedLeavesAReadableReplay) {
  TempGameDir dir("replay-crash");
  const fs::path file = dir.dir / "000001-deathmatch-x.zrp";
  ReplayHeader h;
  h.matchtype = MatchType::deathmatch;
  h.levelname = "x";
  h.state = "s";
  {
    ReplayWriter w(file, h);
    w.chunk(ReplayChunk::Frame, "a");
    w.chunk(ReplayChunk::Frame, "b");
    w.flush();
  }
  EXPECT_FALSE(fs::exists(file));
  const ReplayData d = readreplay(ReplayWriter::temporary(file));
  EXPECT_FALSE(d.complete);
  EXPECT_EQ(d.frames.size(), 2u);
  EXPECT_EQ(d.header.levelname, "x");
}

TEST(ReplayCommand, TheHeadlessVerifierSaysWhetherTheReplayHolds) {
  TempGameDir dir("replay-cli");
  InDirectory in(dir.dir);
  const Recorded r = record({"cli", MatchType::deathmatch, "kortteli", false, false, 60, false, 200});
  const ReplayData d = readreplay(r.file);
  spit("tampered.zrp", withlevel(d, movedhouse(d.header.leveltext)));
  const std::string exe = ZARVO_HEADLESS_EXE;
  const auto run = [&](const std::string& args) {
    return std::system((exe + " " + args + " > out.txt 2> err.txt").c_str());
  };
  EXPECT_EQ(run("--replay " + r.file + " --verify"), 0) << slurp("err.txt");
  EXPECT_NE(slurp("out.txt").find("frames a second"), std::string::npos);
  // A level with a house moved differs: status 1, the frame and the parts told.
  EXPECT_EQ(run("--replay tampered.zrp --verify"), 1 << 8);
  EXPECT_NE(slurp("err.txt").find("differs from the recording: "), std::string::npos) << slurp("err.txt");
  EXPECT_NE(slurp("err.txt").find("walls"), std::string::npos) << slurp("err.txt");
  std::string bytes = slurp(r.file);
  bytes[8] = 0;
  spit("old.zrp", bytes);
  EXPECT_NE(run("--replay old.zrp --verify"), 0);
  EXPECT_NE(slurp("err.txt").find("format version 0"), std::string::npos) << slurp("err.txt");
}

TEST(ReplayResult, RAfterARecordedMatchAsksToWatchItAgain) {
  TempGameDir dir("replay-r");
  InDirectory in(dir.dir);
  HeadlessOptions o;
  o.record = true;
  HeadlessDriver d(o);
  d.start();
  Game& g = d.game();
  g.cfg.soundon = false;
  g.cfg.loppuaika = 1000;
  WarOrder w;
  w.matchtype = MatchType::teurastus;
  w.levels = {"kortteli"};
  ASSERT_TRUE(d.startWar(w));
  for (int i = 0; i < 300 && g.app.screenmode != ScreenMode::loppu; ++i) d.step();
  ASSERT_EQ(g.app.screenmode, ScreenMode::loppu);
  // The frame that ended the match ended the recording too.
  EXPECT_FALSE(replayrecording(g));
  ASSERT_FALSE(g.replay.lastfile.empty());
  EXPECT_TRUE(readreplay(g.replay.lastfile).complete);
  // The R key by its place, once the result screen's timer allows keys.
  for (int i = 0; i < 30; ++i) d.step();
  if (const char* shots = std::getenv("ZARVO_SHOT_DIR"))
    writeScreenshot(*g.display.back, std::string(shots) + "/replay-result.png");
  EXPECT_FALSE(g.replay.watch);
  d.platform().keys[vk::R] = true;
  d.step();
  d.platform().keys[vk::R] = false;
  EXPECT_TRUE(g.replay.watch);
  EXPECT_EQ(g.app.screenmode, ScreenMode::loppu);
  d.finish();
}

TEST(ReplayFile, ABrokenStartingStateIsToldNotPlayed) {
  HeadlessPlatform plat;
  // The game's own weapon table at its dearest prices, with a full stock.
  const auto armed = [](Game& g) {
    fillweapons(g);
    for (int i = WeaponTable::shopfirst; i <= WeaponTable::last; ++i) g.weapons[i].pricefactor = kHighestPriceFactor;
    setprices(g);
    g.weapons[item::amiina].stock = {999999, 999999};
  };
  Game a(plat);
  armed(a);
  a.t.nhenki = 3;
  a.t.persons[2].side = Side::tavan;
  const std::string good = savematchstart(a);
  Game b(plat);
  loadmatchstart(b, good, "x.zrp");
  EXPECT_EQ(b.t.nhenki, 3);
  EXPECT_EQ(b.t.persons[2].side, Side::tavan);
  EXPECT_EQ(savematchstart(b), good);
  struct Case {
    const char* name;
    std::function<void(Game&)> breakit;
    const char* told;
  };
  const Case cases[] = {
      {"a gang past the table", [](Game& g) { g.bikes[1].gang = 51; }, "gang"},
      {"a projectile of no weapon", [](Game& g) { g.t.nproj = 1, g.t.projectiles[1].weapon = 13; }, "weapon"},
      {"a key past the keyboard", [](Game& g) { g.ctl.keys[0][2] = vk::Count; }, "key binding"},
      // Coordinates and numbers that once reached float-to-int conversions
      // and overflows in the match, each named by its field.
      {"a person at NaN", [](Game& g) { g.t.nhenki = 0, g.t.persons[0].x = std::nan(""); }, "a person's position"},
      {"an item at 1e300", [](Game& g) { g.t.nesine = 1, g.t.esineet[0].y = 1e300; }, "an item's position"},
      {"a bike past the margin", [](Game& g) { g.bikes[0].x = -10001; }, "a bike's position -10001"},
      {"a projectile at infinity", [](Game& g) { g.t.nproj = 1, g.t.projectiles[1].weapon = 1, g.t.projectiles[1].y = HUGE_VAL; }, "a projectile's position"},
      {"a speed of 1e300", [](Game& g) { g.bikes[1].speed = 1e300; }, "a bike's speed 1e+300 outside -1e7 .. 1e7"},
      {"a NaN angle", [](Game& g) { g.bikes[1].angle = std::nan(""); }, "a bike's angle nan outside -1e7 .. 1e7"},
      {"an item's speed of -inf", [](Game& g) { g.t.nesine = 1, g.t.esineet[0].speed = -HUGE_VAL; },
       "an item's speed -inf outside"},
      {"an emblem of 2^31-1", [](Game& g) { g.gangs[3].kuva = INT32_MAX; }, "jengi3 kuva 2147483647"},
      {"a trait of 2^31-1", [](Game& g) { g.gangs[0].mekaanikot = INT32_MAX; }, "jengi0 mekaanikot"},
      {"a setting out of its range", [](Game& g) { g.cfg.lataus = 9999; }, "lataus 9999"},
      // Gangs as the settings file would keep them.
      {"an emblem past the gang page", [](Game& g) { g.gangs[2].kuva = INT32_MAX; }, "jengi2 kuva 2147483647"},
      {"a trait past the gang page", [](Game& g) { g.gangs[0].nopeutta = INT32_MIN; }, "jengi0 nopeutta"},
      // The weapon table's numbers: loop counts, times and factors.
      {"2^31-1 pellets a shot", [](Game& g) { g.weapons[item::haulikko].pellets = INT32_MAX; },
       "weapon 5 pellets 2147483647 outside 0 .. 100"},
      {"a reload back in time", [](Game& g) { g.weapons[item::sinko].reloadtime = -5; },
       "weapon 3 reloadtime -5 outside 0 .. 100000"},
      {"a NaN price factor", [](Game& g) { g.weapons[item::minigun].pricefactor = std::nan(""); },
       "weapon 2 pricefactor nan"},
      {"shrapnel of 2^31-1 steps a frame", [](Game& g) { g.weapons[item::shrapnel].substeps = INT32_MAX; },
       "weapon -1 substeps"},
      {"a negative stock", [](Game& g) { g.weapons[item::amiina].stock[1] = -1; }, "weapon 8 stock[1] -1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Game bad(plat);
    armed(bad);
    c.breakit(bad);
    Game into(plat);
    try {
      loadmatchstart(into, savematchstart(bad), "x.zrp");
      FAIL() << "read";
    } catch (const ReplayError& e) {
      EXPECT_NE(std::string(e.what()).find("x.zrp"), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.told), std::string::npos) << e.what();
    }
  }
  // Cut anywhere, the state is refused.
  Game into(plat);
  EXPECT_THROW(loadmatchstart(into, good.substr(0, good.size() / 3), "x.zrp"), ReplayError);
}

// The viewer shows the last picture of frames it ran unseen: the tap keeps
// every picture presented, hidden or not, and passes on only the shown ones.
TEST(ReplayTap, KeepsTheLastPictureOfHiddenFrames) {
  HeadlessPlatform plat;
  ReplayTap tap(plat);
  EXPECT_EQ(tap.shown(), nullptr);
  tap.keepShown(true);
  Surface a(4, 3), b(4, 3), small(2, 2);
  fillColor(a, 111);
  fillColor(b, 222);
  fillColor(small, 333);
  tap.present(a);
  EXPECT_EQ(plat.presents, 1);
  tap.hide(true);
  tap.present(b);
  EXPECT_EQ(plat.presents, 1);
  ASSERT_NE(tap.shown(), nullptr);
  EXPECT_EQ(tap.shown()->pixel(3, 2), 222);
  // A picture of another size replaces it whole.
  tap.present(small);
  EXPECT_EQ(tap.shown()->width(), 2);
  EXPECT_EQ(tap.shown()->pixel(1, 1), 333);
  EXPECT_EQ(plat.presents, 1);
}

namespace {

// The recordings in the replay folder, oldest first.
std::vector<fs::path> recordings() {
  std::vector<fs::path> out;
  for (const auto& e : fs::directory_iterator(kReplayFolder))
    if (e.path().extension() == kReplayExtension) out.push_back(e.path());
  std::sort(out.begin(), out.end());
  return out;
}

// The replay with frame k given one more change of a key or pad.
ReplayData withchange(const ReplayData& d, size_t k, ReplayFrame::Change c) {
  ReplayData out = d;
  uint32_t t = 0, before = 0;
  ReplayFrame f;
  for (size_t i = 0; i <= k; ++i) {
    before = t;
    f = decodeframe(d.frames[i], t, "frame");
  }
  f.changes.push_back(c);
  out.frames[k] = encodeframe(f, before);
  return out;
}

// The replay with bike 0's weapon at the start set to w.
ReplayData withweapon(const ReplayData& d, int32_t w) {
  FreshGame f;
  loadmatchstart(f.g, d.header.state, "the replay");
  f.g.bikes[0].weapon = w;
  ReplayData out = d;
  out.header.state = savematchstart(f.g);
  return out;
}

}  // namespace

// Two battles of one war, recorded in one run: the second recording's clock
// values begin afresh, so both play back to their hashes.
TEST(Replay, EachBattleOfAWarRecordedInOneRunPlaysBack) {
  TempGameDir dir("replay-war");
  InDirectory in(dir.dir);
  HeadlessOptions o;
  o.seed = 99;
  o.record = true;
  HeadlessDriver d(o);
  d.addEvents(parseScript(kRide, "ride"));
  d.start();
  Game& g = d.game();
  g.cfg.soundon = false;
  g.cfg.loppuaika = 4000;  // short slaughters
  WarOrder w;
  w.matchtype = MatchType::teurastus;
  w.levels = {"kortteli", "lähiö"};
  ASSERT_TRUE(d.startWar(w)) << g.war.menumessage;
  int ended = 0;
  bool was = false;
  // Enter, now and then between the battles, goes on to the next.
  for (int i = 0; i < 4000 && ended < 2; ++i) {
    const bool on = replayrecording(g);
    if (was && !on) ++ended;
    was = on;
    d.platform().keys[vk::Return] = !on && i % 40 < 2;
    d.step();
  }
  g.cfg.loppuaika = 60000;
  d.finish();
  ASSERT_EQ(ended, 2);
  const std::vector<fs::path> files = recordings();
  ASSERT_EQ(files.size(), 2u);
  for (const fs::path& f : files) {
    SCOPED_TRACE(f.string());
    const Played p = play(f);
    EXPECT_FALSE(p.divergence) << "frame " << p.divergence->frame << ": " << p.divergence->parts;
    EXPECT_TRUE(p.complete);
    EXPECT_GE(p.matched, 2);
  }
}

// The watching game's own settings file differs from the recording's in
// every setting, every gang's every field and both riders' keys: the replay
// plays with the recording's and ends in the recorded state.
TEST(Replay, AWatcherWhoseSettingsDifferInEveryFieldSeesTheRecording) {
  TempGameDir dir("replay-othersettings");
  InDirectory in(dir.dir);
  const Recorded r = record({"other", MatchType::kilpa, "rengas", false, true, 60, true, 700});
  FreshGame rec;
  lueini(rec.g, settingsFile());
  FreshGame watcher;
  lueini(watcher.g, settingsFile());
  Game& w = watcher.g;
  const auto other = [](int32_t v, int32_t lo, int32_t hi) { return v != hi ? hi : lo; };
  for (const SettingRow& row : settingrows()) {
    if (row.flag) w.cfg.*row.flag = !(w.cfg.*row.flag);
    if (row.number) w.cfg.*row.number = other(w.cfg.*row.number, row.lo, row.hi);
    if (row.text == &Settings::kieli) w.cfg.kieli = w.cfg.kieli == "english" ? "suomi" : "english";
    else if (row.text) w.cfg.*row.text = w.cfg.*row.text == "dm640x480x8" ? "dm320x240x8" : "dm640x480x8";
    if (row.player >= 0) w.bikes[row.player].gang = other(w.bikes[row.player].gang, row.lo, row.hi);
  }
  for (Gang& j : w.gangs)
    for (const GangRow& row : gangrows()) {
      if (row.text) j.*row.text = j.*row.text + "x";
      if (row.number) j.*row.number = other(j.*row.number, row.lo, row.hi);
    }
  std::swap(w.ctl.keys[0], w.ctl.keys[1]);
  writeini(w, settingsFile());
  // The file as the watcher reads it differs in every field kept there.
  FreshGame reread;
  lueini(reread.g, settingsFile());
  for (const SettingRow& row : settingrows()) {
    if (!row.section) continue;
    SCOPED_TRACE(row.key);
    if (row.flag) { EXPECT_NE(reread.g.cfg.*row.flag, rec.g.cfg.*row.flag); }
    if (row.number) { EXPECT_NE(reread.g.cfg.*row.number, rec.g.cfg.*row.number); }
    if (row.text) { EXPECT_NE(reread.g.cfg.*row.text, rec.g.cfg.*row.text); }
    if (row.player >= 0) { EXPECT_NE(reread.g.bikes[row.player].gang, rec.g.bikes[row.player].gang); }
  }
  for (const GangRow& row : gangrows()) {
    SCOPED_TRACE(row.key);
    if (row.text) { EXPECT_NE(reread.g.gangs[1].*row.text, rec.g.gangs[1].*row.text); }
    if (row.number) { EXPECT_NE(reread.g.gangs[1].*row.number, rec.g.gangs[1].*row.number); }
  }
  EXPECT_NE(reread.g.ctl.keys[0], rec.g.ctl.keys[0]);

  const Played p = play(r.file);
  EXPECT_FALSE(p.divergence) << "frame " << p.divergence->frame << ": " << p.divergence->parts;
  EXPECT_EQ(p.played, r.recorded - 1);
  EXPECT_EQ(p.laststate, r.laststate);
}

// A replay whose starting state gives a bike a weapon past the table, or
// whose frame changes a key, pad, button or axis past its table, is refused
// before it plays, naming the field and its range; the last entry of each
// table plays.
TEST(Replay, ANumberPastItsTableIsRefusedNamingTheField) {
  TempGameDir dir("replay-range");
  InDirectory in(dir.dir);
  const Recorded r = record({"range", MatchType::deathmatch, "kortteli", false, false, 60, false, 60});
  const ReplayData good = readreplay(r.file);
  using C = ReplayFrame::Change;
  struct Case {
    const char* name;
    ReplayData data;
    const char* told;  // "" : it plays
  };
  const Case cases[] = {
      {"the last weapon", withweapon(good, WeaponTable::last), ""},
      {"a weapon past the table", withweapon(good, WeaponTable::last + 1), "a bike's weapon 13 outside 0 .. 12"},
      {"a weapon before it", withweapon(good, -1), "a bike's weapon -1 outside 0 .. 12"},
      {"the last key", withchange(good, 5, C{0, 0, vk::Count - 1, 1}), ""},
      {"a key past the keyboard", withchange(good, 5, C{0, 0, vk::Count, 1}),
       "a key 515 outside 0 .. 514"},
      {"the last pad button", withchange(good, 5, C{2, 0, padbuttons - 1, 1}), ""},
      {"a pad button past the table", withchange(good, 5, C{2, 0, padbuttons, 1}),
       "a pad button 21 outside 0 .. 20"},
      {"the last pad axis", withchange(good, 5, C{3, padslots - 1, padaxes - 1, 100}), ""},
      {"a pad axis past the table", withchange(good, 5, C{3, 0, padaxes, 100}), "a pad axis 6 outside 0 .. 5"},
      {"a pad slot past the table", withchange(good, 5, C{2, padslots, 0, 1}), "a pad slot 4 outside 0 .. 3"},
      {"a rider's controls, all held", withchange(good, 5, C{4, 1, 0, 65535}), ""},
      {"a third rider", withchange(good, 5, C{4, 2, 0, 1}), "a rider 2 outside 0 .. 1"},
      {"a rider's controls past 16 bits", withchange(good, 5, C{4, 0, 0, 65536}),
       "a rider's controls 65536 outside 0 .. 65535"},
      {"a change of no kind", withchange(good, 5, C{5, 0, 0, 1}), "an unknown change 5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HeadlessDriver d(HeadlessOptions{60, 1, "", {}});
    try {
      d.startReplay(c.data);
      EXPECT_STREQ(c.told, "") << "played";
      for (int i = 0; i < 10; ++i) d.step();
    } catch (const ReplayError& e) {
      EXPECT_NE(std::string(e.what()).find(c.told), std::string::npos) << e.what();
      EXPECT_STRNE(c.told, "") << e.what();
    }
    d.finish();
  }
}

// A replay whose end mark comes before any frame, or with no chunk at all,
// is refused as one without frames by the reader and by both players.
TEST(ReplayFile, AReplayWithoutFramesIsRefused) {
  TempGameDir dir("replay-noframes");
  InDirectory in(dir.dir);
  ReplayHeader h;
  h.matchtype = MatchType::deathmatch;
  h.levelname = "kortteli";
  const std::string head = encodereplayheader(h);
  const std::string end = encodechunk(ReplayChunk::End, "");
  const std::pair<const char*, std::string> cases[] = {
      {"end.zrp", head + end},
      {"startend.zrp", head + encodechunk(ReplayChunk::Start, "") + end},
      {"endframe.zrp", head + end + encodechunk(ReplayChunk::Frame, "")},  // nothing after the end mark counts
      {"header.zrp", head},
  };
  for (const auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    spit(name, bytes);
    try {
      readreplay(name);
      ADD_FAILURE() << "read";
    } catch (const ReplayError& e) {
      EXPECT_NE(std::string(e.what()).find(std::string(name) + ": no frames"), std::string::npos) << e.what();
    }
    const std::string cmd = std::string(ZARVO_HEADLESS_EXE) + " --replay " + name + " --verify > out.txt 2> err.txt";
    EXPECT_EQ(std::system(cmd.c_str()), 2 << 8) << slurp("err.txt");
    EXPECT_NE(slurp("err.txt").find("no frames"), std::string::npos) << slurp("err.txt");
  }
  // A player handed such data (past the reader) refuses it too.
  HeadlessDriver d(HeadlessOptions{});
  ReplayData none;
  none.header = h;
  EXPECT_THROW(d.startReplay(none), ReplayError);
}
