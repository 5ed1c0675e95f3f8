// zarvo-headless: runs the game without a window or sound, on a virtual
// clock, from a script of timed input events; writes screenshots and state.
#include <CLI/CLI.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "controls/replay.h"
#include "frontends/folderoptions.h"
#include "files/replayfile.h"
#include "frontends/headless/headless.h"
#include "match/statehash.h"
#include "net/session.h"

namespace {

// The whole string has to be the number: "12x" stops after two of its three characters and is
// refused. Twelve characters at most always fit a long long. std::stoll reads in base 10 here, so
// "010" is 10. On false, out may already have been written, so callers must look at the result
// first.
bool toInt(const std::string& s, long long& out) {
  if (s.empty() || s.size() > 12) return false;
  size_t used = 0;
  try {
    out = std::stoll(s, &used);
  } catch (...) {
    return false;
  }
  return used == s.size();
}

// Splits at the first '=', so the file name may hold more of them: "60=a=b.png" is frame 60 and
// the file "a=b.png". An empty number or an empty name is refused.
bool frameFile(const std::string& arg, int& frame, std::string& file) {
  const size_t eq = arg.find('=');
  if (eq == std::string::npos) return false;
  long long f;
  if (!toInt(arg.substr(0, eq), f) || f < 0 || f > 100000000) return false;
  frame = static_cast<int>(f);
  file = arg.substr(eq + 1);
  return !file.empty();
}

// Writes beside the target and then renames, so a failed write leaves the file of that name as it
// was.
void writeText(const std::string& file, const std::string& text) {
  const std::string tmp = file + ".tmp";
  {
    // The block closes the stream before the rename, so the buffered text has left the program by
    // then.
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) throw std::runtime_error("cannot write " + tmp);
  }
  if (std::rename(tmp.c_str(), file.c_str()) != 0) throw std::runtime_error("cannot write " + file);
}

// "FRAME part=HASH ..." with the parts' names, so a difference names them.
std::string hashline(int frame, const StateHashes& h) {
  // Fields are parted by spaces, so a part's name must not hold one: the replace below turns each
  // space into a hyphen.
  std::string line = std::to_string(frame);
  for (int k = 0; k < kHashParts; ++k) {
    char hex[20];
    // Padded to 16 digits, so equal hashes are equal as text; with the closing zero that takes 17
    // of the 20 characters.
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h[k]));
    std::string name = kHashPartNames[k];
    std::replace(name.begin(), name.end(), ' ', '-');
    line += " " + name + "=" + hex;
  }
  return line + "\n";
}

// --NAME N: a whole decimal number from lo to hi, the last one given
// counting. (CLI11's own conversion would read a leading 0 as octal.)
void addNumber(CLI::App& app, const std::string& name, long long& out, long long lo, long long hi,
               const std::string& help) {
  // CLI11 takes an empty return as accepted and anything else as the error text. The bounds are
  // captured by value, because the check runs during the parse, long after addNumber has returned.
  const CLI::Validator range(
      [lo, hi](std::string& s) -> std::string {
        long long v;
        if (toInt(s, v) && v >= lo && v <= hi) return "";
        return "'" + s + "' is not a whole number from " + std::to_string(lo) + " to " + std::to_string(hi);
      },
      "");
  // CLI11 runs the check before this callback, so toInt succeeds here. The number is held by
  // reference and has to live until the parse is over.
  app.add_option_function<std::string>(name, [&out](const std::string& s) { toInt(s, out); }, help)
      ->type_name("N")
      ->check(range)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
}

// One value after each --NAME, the option given as often as wanted.
CLI::Option* repeatable(CLI::Option* o) {
  // An option with a vector value would otherwise go on taking the words after it as more values.
  // TakeAll hands the values of all its uses to the callback together.
  return o->expected(1)->allow_extra_args(false)->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
}

// --NAME FRAME=FILE, repeatable: what to write after which frame.
void addFrameFiles(CLI::App& app, const std::string& name, std::multimap<int, std::string>& into,
                   const std::string& help) {
  // The multimap is held by reference and filled during the parse, while the name is copied for
  // the error text. Several files may name the same frame, and each of them is written.
  repeatable(app.add_option_function<std::vector<std::string>>(
                 name,
                 [&into, name](const std::vector<std::string>& args) {
                   for (const std::string& a : args) {
                     int frame;
                     std::string file;
                     if (!frameFile(a, frame, file))
                       throw CLI::ValidationError(name, "'" + a + "' wants FRAME=FILE, FRAME 0 to 100000000");
                     into.emplace(frame, file);
                   }
                 },
                 help))
      ->type_name("FRAME=FILE");
}

// --replay FILE: the replay played to its end (or its first difference
// under --verify); the figures go to standard output.
int playReplay(const HeadlessOptions& opt, const std::string& file, bool verify,
               const std::multimap<int, std::string>& shots, const std::multimap<int, std::string>& states) {
  // Returns 2 when the replay cannot be read or started, 1 when a frame throws or, with verify,
  // when the hashes differ, and 0 otherwise.
  ReplayData data;
  try {
    data = readreplay(file);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zarvo-headless: %s\n", e.what());
    return 2;
  }
  // A replay from another build is only warned about and still played; the state hashes show
  // whether it runs the same.
  if (data.header.build != replaybuild())
    std::fprintf(stderr, "zarvo-headless: %s was recorded by %s, this is %s\n", file.c_str(),
                 data.header.build.c_str(), replaybuild().c_str());
  HeadlessDriver d(opt);
  try {
    d.startReplay(data);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zarvo-headless: %s: %s\n", file.c_str(), e.what());
    return 2;
  }
  ReplayPlayer& p = *d.player();
  const auto t0 = std::chrono::steady_clock::now();
  try {
    while (d.step()) {
      const int frame = p.frame();
      // Files asked for at a frame that is never reached are not written.
      for (auto [it, end] = shots.equal_range(frame); it != end; ++it)
        writeScreenshot(*d.game().display.back, it->second);
      for (auto [it, end] = states.equal_range(frame); it != end; ++it)
        writeText(it->second, stateJson(d.game()) + "\n");
      // Tested after the outputs, so the pictures and states of the first differing frame are
      // still written.
      if (verify && p.divergence()) break;
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zarvo-headless: %s: %s\n", file.c_str(), e.what());
    return 1;
  }
  const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  const int played = p.frame();
  std::printf("%s: %d of %d frames played%s, %d hashes the same, %.0f frames a second\n", file.c_str(), played,
              p.frames() - 1, data.complete ? "" : " (the replay was cut short)", p.hashesmatched(),
              secs > 0 ? played / secs : 0.0);
  // Without --verify a difference is reported but the replay has been played on, and the status
  // stays 0.
  if (const auto& dv = p.divergence()) {
    std::fprintf(stderr, "zarvo-headless: %s: frame %d differs from the recording: %s\n", file.c_str(), dv->frame,
                 dv->parts.c_str());
    if (verify) return 1;
  }
  return 0;
}

// What the command line asks for, then the run it asks for.
class Command {
 public:
  // The options and their help.
  void define(CLI::App& app);
  // What CLI11 does not check: the network war's forms. Throws
  // std::runtime_error naming the fault.
  void settle();
  // The run: a replay, a network war or frames of a script; the exit status.
  int run();

 private:
  void defineWar(CLI::App& app);
  void defineNet(CLI::App& app);
  void defineReplay(CLI::App& app);
  // False means the script could not be read or parsed, with the reason already on stderr.
  bool loadScript(HeadlessDriver& d);
  // The pictures and states asked for after `frame`.
  void outputs(HeadlessDriver& d, int frame, bool maps);
  int runNet(HeadlessDriver& d);
  int runFrames(HeadlessDriver& d);

  // Declared before the numbers below, which take their defaults from it.
  HeadlessOptions opt_;
  // Wide integers, as addNumber writes them; run narrows them once the parse has checked their
  // ranges.
  long long fps_ = opt_.fps, seed_ = opt_.seed, frames_ = 1;
  std::string script_;
  std::multimap<int, std::string> shots_, states_, mapshots_, wallshots_;
  WarOrder war_;
  // Kept apart from war_, which has a valid match type from the start and so cannot itself tell
  // whether --war was given.
  bool haveWar_ = false;
  // Set by defineWar, then used there and by defineReplay to tie other options to --war.
  CLI::Option* warOpt_ = nullptr;
  std::vector<ComputerOrder> computers_;
  FolderRequest folders_;
  // The headless driver shows Finnish unless asked: its pictures do not
  // follow the machine's locale.
  std::optional<Language> lang_;
  std::string replay_;
  bool verify_ = false, record_ = false;
  NetRun net_;
  // The words as typed; settle checks them and fills net_ from them.
  std::string hostArg_, joinArg_, secondScript_;
  // A delay of 0 and a rollback of -1 mean not given. Both lie outside what the options accept
  // (from 1 and from 0), so no typed value can be mistaken for them.
  long long delay_ = 0, netwait_ = 30000, rollback_ = -1;
  bool noupnp_ = false;
};

// The options write straight into this object's members during the parse, so it has to stay alive
// and in place until then.
void Command::define(CLI::App& app) {
  app.footer(
      "--war starts a war of TYPE (deathmatch, kilpa, teurastus) on the levels\n"
      "named and builds its first map before frame 1, skipping the shop; after\n"
      "Enter on a result screen the next map is built at once the same way;\n"
      "--stock (repeatable) gives a player COUNT of shop item 0..12 first;\n"
      "--shop keeps the shop before each match. --computer (repeatable) has\n"
      "the computer drive player P (0 the right-hand bike, 1 the left).\n"
      "--shot, --state, --mapshot and --wallshot are repeatable; a picture is\n"
      "PNG for a name ending .png, BMP otherwise.");
  app.failure_message([](const CLI::App*, const CLI::Error& e) {
    return std::string("zarvo-headless: ") + e.what() + "\nRun with --help for the options.\n";
  });
  addNumber(app, "--fps", fps_, 1, 10000, "frames a second of the virtual clock (default 60)");
  addNumber(app, "--seed", seed_, 0, 0xFFFFFFFFLL, "the random seed (default 1)");
  addNumber(app, "--frames", frames_, 0, 100000000, "frames to run (default 1)");
  app.add_option("--script", script_, "the script of input events")
      ->type_name("FILE")
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  addFolderOptions(app, folders_);
  addLanguageOption(app, lang_);
  addFrameFiles(app, "--shot", shots_, "write the screen after that frame");
  addFrameFiles(app, "--state", states_, "write the game's state as JSON after that frame");
  addFrameFiles(app, "--mapshot", mapshots_, "write the whole ground picture after that frame");
  addFrameFiles(app, "--wallshot", wallshots_, "write the wall layer after that frame");
  // Has to come before defineReplay, which needs the --war option made here.
  defineWar(app);
  defineNet(app);
  defineReplay(app);
}

void Command::defineWar(CLI::App& app) {
  // The last --war given is the war.
  warOpt_ = repeatable(app.add_option_function<std::vector<std::string>>(
                           "--war",
                           [this](const std::vector<std::string>& args) {
                             try {
                               // Each --war given is parsed into the same order in turn, so a
                               // fault in an earlier one is refused as well.
                               for (const std::string& a : args) parseWarArg(a, war_);
                             } catch (const std::exception& e) {
                               // Turned into CLI11's own error, so that main treats it like any
                               // other bad command line and ends with status 2.
                               throw CLI::ValidationError("--war", e.what());
                             }
                             haveWar_ = true;
                           },
                           "start a war at once, skipping the menus"))
                ->type_name("TYPE:LEVEL[,LEVEL...]");
  repeatable(app.add_option_function<std::vector<std::string>>(
                 "--stock",
                 [this](const std::vector<std::string>& args) {
                   try {
                     // Kept in the order typed. The needs below makes --stock without --war an
                     // error of the command line.
                     for (const std::string& a : args) war_.stock.push_back(parseStockArg(a));
                   } catch (const std::exception& e) {
                     throw CLI::ValidationError("--stock", e.what());
                   }
                 },
                 "give a player shop items before the war's first map"))
      ->type_name("PLAYER:ITEM=COUNT")
      ->needs(warOpt_);
  app.add_flag("--shop", war_.shop, "the war's shop opens before each match (default: skipped)")->needs(warOpt_);
  // Not tied to --war, unlike --stock: run sets these riders on the started game whatever is
  // played next.
  repeatable(app.add_option_function<std::vector<std::string>>(
                 "--computer",
                 [this](const std::vector<std::string>& args) {
                   try {
                     for (const std::string& a : args) computers_.push_back(parseComputerArg(a));
                   } catch (const std::exception& e) {
                     throw CLI::ValidationError("--computer", e.what());
                   }
                 },
                 "the computer drives player P (strength helppo, normaali, vaikea or mukautuva)"))
      ->type_name("P[:STRENGTH]");
}

void Command::defineNet(CLI::App& app) {
  CLI::Option* hostOpt =
      app.add_option("--host", hostArg_, "host a network war on PORT (0: a free one, printed) with the --war given")
          ->type_name("PORT");
  CLI::Option* joinOpt =
      app.add_option("--join", joinArg_, "join the network war hosted at HOST:PORT")->type_name("HOST:PORT");
  CLI::Option* secondOpt =
      app.add_option("--second-script", secondScript_, "the war of --war with both riders here: player 1's keys from FILE")
          ->type_name("FILE");
  // At most one of --host, --join and --second-script can be given, so settle finds one mode at
  // the most and the order of its tests does not matter.
  hostOpt->excludes(joinOpt);
  secondOpt->excludes(hostOpt)->excludes(joinOpt);
  // Starts at 1, which leaves 0 to mean that the delay follows from the round trip.
  addNumber(app, "--delay", delay_, 1, 120, "the input delay of a network war, frames (default: from the round trip)");
  addNumber(app, "--net-wait", netwait_, 1, 600000, "ms to wait for the other side (default 30000)");
  app.add_option("--net-version", net_.version, "tell the other side this version instead")->type_name("VERSION");
  app.add_flag("--no-upnp", noupnp_, "with --host: do not ask the home router (UPnP) to forward the port")
      ->needs(hostOpt);
  app.add_flag("--pace", net_.pace, "run a network war's frames at 60 a second of the wall clock");
  // Here 0 is a real input delay, so "not given" has to be -1.
  addNumber(app, "--rollback", rollback_, 0, 2,
            "run a network war's frames at once on a guess of the other rider's controls, going back when it was "
            "wrong; as the host, with this input delay (0 .. 2)");
  app.add_flag("--live", net_.live,
               "in a network war, take the script's keys at the frame they are pressed, as a person's, so the "
               "input delay is felt (not sent ahead)");
  app.add_option("--hashes", net_.hashes,
                 "write the state hash each second to FILE (a network war's folded hash; otherwise every part)")
      ->type_name("FILE");
}

void Command::defineReplay(CLI::App& app) {
  // Excluding --war needs warOpt_ to be set already.
  CLI::Option* replayOpt = app.add_option("--replay", replay_, "play the replay FILE back instead of a script")
                               ->type_name("FILE")
                               ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast)
                               ->excludes(warOpt_);
  app.add_flag("--verify", verify_,
               "with --replay: play it as fast as it goes, compare the state hashes and end with status 1 at "
               "the first difference")
      ->needs(replayOpt);
  // A played replay is not recorded again: the two options exclude each other.
  app.add_flag("--record", record_, "record every match to replays/ in the home folder")->excludes(replayOpt);
}

// Runs after the parse, since it looks at several options together. The faults it throws end the
// program with status 2 before any driver is made.
void Command::settle() {
  if (!hostArg_.empty()) {
    net_.mode = NetRun::Mode::Host;
    // Tested from left to right: digits only and five at most, so std::stoi cannot throw, and then
    // the value. "65536" passes the first two tests and fails the third.
    if (hostArg_.find_first_not_of("0123456789") != std::string::npos || hostArg_.size() > 5 ||
        std::stoi(hostArg_) > 65535)
      throw std::runtime_error("--host wants a port 0 to 65535, not '" + hostArg_ + "'");
    net_.port = static_cast<uint16_t>(std::stoi(hostArg_));
  } else if (!joinArg_.empty()) {
    net_.mode = NetRun::Mode::Join;
    splithostport(joinArg_, net_.host, net_.port);
  } else if (!secondScript_.empty()) {
    net_.mode = NetRun::Mode::Pair;
    // The second rider's script is read already here, so a bad one stops the program before the
    // game starts.
    std::ifstream in(secondScript_, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read script " + secondScript_);
    std::stringstream ss;
    ss << in.rdbuf();
    net_.second = parseScript(ss.str(), secondScript_);
  }
  // A joining side needs no --war, because the host sets the war up.
  if (net_.mode != NetRun::Mode::None && net_.mode != NetRun::Mode::Join && !haveWar_)
    throw std::runtime_error("--host and --second-script want the --war to play");
  // The casts lose nothing, as addNumber has kept each value within a small range.
  net_.delay = static_cast<int32_t>(delay_);
  net_.rollback = static_cast<int32_t>(rollback_);
  net_.waitms = static_cast<uint32_t>(netwait_);
  net_.upnp = !noupnp_;
}

// Returns 2 when the request cannot be carried out (a folder, a script, a replay or a war order)
// and 1 when the start or the run itself fails.
int Command::run() {
  // The options' ranges, 1 to 10000 and 0 to 0xFFFFFFFF, make both casts exact.
  opt_.fps = static_cast<int>(fps_);
  opt_.seed = static_cast<uint32_t>(seed_);
  if (!chooseFolderOptions(folders_, "zarvo-headless", opt_.folders)) return 2;
  // Asked for before the game starts, so that its start-up already finds the language; Finnish
  // stands in when --lang was not given.
  setlanguagerequest(lang_, Language::suomi);
  opt_.record = record_;
  // A replay brings its own input, so --script is not even read.
  if (!replay_.empty()) return playReplay(opt_, replay_, verify_, shots_, states_);
  HeadlessDriver d(opt_);
  // Read before start, so a bad script ends the run before the game has loaded anything.
  if (!loadScript(d)) return 2;
  try {
    d.start();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zarvo: %s\n", e.what());
    return 1;
  }
  // The command line's riders over those of the settings file.
  for (const ComputerOrder& c : computers_) {
    // Done after start, since the settings read there would otherwise replace these riders, and
    // before a war begins.
    d.game().ai.riders[c.player].on = true;
    d.game().ai.riders[c.player].strength = c.strength;
  }
  // Goes before the plain war below: a network war gets war_ passed along and sets it up itself.
  if (net_.mode != NetRun::Mode::None) return runNet(d);
  if (haveWar_) {
    try {
      // A level that cannot be loaded ends the war on the menus, as in the
      // game; the run goes on there.
      d.startWar(war_);
    } catch (const std::exception& e) {
      // A refused order: nothing has been played, nothing is written.
      std::fprintf(stderr, "zarvo-headless: --war %s\n", e.what());
      return 2;
    }
  }
  return runFrames(d);
}

// No script is not a fault; the game then runs its frames without input.
bool Command::loadScript(HeadlessDriver& d) {
  if (script_.empty()) return true;
  try {
    // Read as bytes; parseScript takes off the \r of CRLF lines itself.
    std::ifstream in(script_, std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "zarvo-headless: cannot read script %s\n", script_.c_str());
      return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    d.addEvents(parseScript(ss.str(), script_));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zarvo-headless: %s\n", e.what());
    return false;
  }
  return true;
}

// Called between frames, so the files show the game as that frame left it. With maps false the
// --mapshot and --wallshot files are passed over, as in a network war.
void Command::outputs(HeadlessDriver& d, int frame, bool maps) {
  for (auto [it, end] = shots_.equal_range(frame); it != end; ++it) writeScreenshot(*d.game().display.back, it->second);
  for (auto [it, end] = states_.equal_range(frame); it != end; ++it) writeText(it->second, stateJson(d.game()) + "\n");
  if (!maps) return;
  const Assets& a = d.game().a;
  // Without a map loaded there is no ground or wall picture, and the file is then not written.
  for (auto [it, end] = mapshots_.equal_range(frame); it != end; ++it)
    if (a.s_ground) writeScreenshot(*a.s_ground, it->second);
  for (auto [it, end] = wallshots_.equal_range(frame); it != end; ++it)
    if (a.s_walls) writeScreenshot(*a.s_walls, it->second);
}

int Command::runNet(HeadlessDriver& d) {
  try {
    // The callback holds d by reference, which is enough because runNetWar calls it only while it
    // runs. A status of 1 from the war still goes through the orderly shutdown below.
    const int status =
        runNetWar(d, net_, war_, static_cast<int>(frames_), [&](int frame) { outputs(d, frame, false); });
    d.finish();
    return status;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zarvo-headless: %s\n", e.what());
    return 1;
  }
}

int Command::runFrames(HeadlessDriver& d) {
  try {
    // Each second of the run, the state hash part by part: the golden
    // replays compare these between builds and commits.
    std::string hashlines;
    // Frame 0 is the state before the first frame, with the first map of --war already built.
    outputs(d, 0, true);
    // With --frames 0 the loop is skipped, and only the frame 0 files are written.
    while (d.framesRun() < frames_) {
      // When the game quits during a frame, that frame gets no hash line and no files.
      if (!d.step()) break;
      const int frame = d.framesRun();
      // Goes by the frame count, at 60, 120, 180 and so on, whatever --fps is. The hash is taken
      // before the outputs of the same frame.
      if (!net_.hashes.empty() && frame % 60 == 0) hashlines += hashline(frame, hashstate(d.game()));
      outputs(d, frame, true);
    }
    d.finish();
    // Written in one go after the shutdown, so a run that throws leaves no new hash file.
    if (!net_.hashes.empty()) writeText(net_.hashes, hashlines);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zarvo-headless: %s\n", e.what());
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app("Runs the game without a window or sound on a virtual clock, from a script of\n"
               "timed input events, and writes screenshots and state. Run in a game folder,\n"
               "or installed, with the player's files in ~/.local/share/zarvo.\n"
               "Frames are counted from 1.",
               "zarvo-headless");
  // Lives beside the app in main, because the options write into it while parsing.
  Command c;
  c.define(app);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // Help asked for: status 0; a bad command line: status 2.
    return app.exit(e) == 0 ? 0 : 2;
  }
  try {
    // Kept apart from the parse, since these faults are plain exceptions and not CLI11's; both
    // kinds end with status 2.
    c.settle();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zarvo-headless: %s\n", e.what());
    return 2;
  }
  return c.run();
}
