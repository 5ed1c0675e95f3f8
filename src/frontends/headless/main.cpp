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
#include "files/folders.h"
#include "files/replayfile.h"
#include "frontends/headless/headless.h"
#include "match/statehash.h"
#include "net/session.h"

namespace {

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

bool frameFile(const std::string& arg, int& frame, std::string& file) {
  const size_t eq = arg.find('=');
  if (eq == std::string::npos) return false;
  long long f;
  if (!toInt(arg.substr(0, eq), f) || f < 0 || f > 100000000) return false;
  frame = static_cast<int>(f);
  file = arg.substr(eq + 1);
  return !file.empty();
}

void writeText(const std::string& file, const std::string& text) {
  const std::string tmp = file + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) throw std::runtime_error("cannot write " + tmp);
  }
  if (std::rename(tmp.c_str(), file.c_str()) != 0) throw std::runtime_error("cannot write " + file);
}

// "FRAME part=HASH ..." with the parts' names, so a difference names them.
std::string hashline(int frame, const StateHashes& h) {
  std::string line = std::to_string(frame);
  for (int k = 0; k < kHashParts; ++k) {
    char hex[20];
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
  const CLI::Validator range(
      [lo, hi](std::string& s) -> std::string {
        long long v;
        if (toInt(s, v) && v >= lo && v <= hi) return "";
        return "'" + s + "' is not a whole number from " + std::to_string(lo) + " to " + std::to_string(hi);
      },
      "");
  app.add_option_function<std::string>(name, [&out](const std::string& s) { toInt(s, out); }, help)
      ->type_name("N")
      ->check(range)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
}

// One value after each --NAME, the option given as often as wanted.
CLI::Option* repeatable(CLI::Option* o) {
  return o->expected(1)->allow_extra_args(false)->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
}

// --NAME FRAME=FILE, repeatable: what to write after which frame.
void addFrameFiles(CLI::App& app, const std::string& name, std::multimap<int, std::string>& into,
                   const std::string& help) {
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
  ReplayData data;
  try {
    data = readreplay(file);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zarvo-headless: %s\n", e.what());
    return 2;
  }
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
      for (auto [it, end] = shots.equal_range(frame); it != end; ++it)
        writeScreenshot(*d.game().display.back, it->second);
      for (auto [it, end] = states.equal_range(frame); it != end; ++it)
        writeText(it->second, stateJson(d.game()) + "\n");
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
  if (const auto& dv = p.divergence()) {
    std::fprintf(stderr, "zarvo-headless: %s: frame %d differs from the recording: %s\n", file.c_str(), dv->frame,
                 dv->parts.c_str());
    if (verify) return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  HeadlessOptions opt;
  long long fps = opt.fps, seed = opt.seed, frames = 1;
  std::string script;
  std::multimap<int, std::string> shots, states, mapshots, wallshots;
  WarOrder war;
  bool haveWar = false;
  std::vector<ComputerOrder> computers;
  FolderRequest folders;
  std::string replay;
  bool verify = false, record = false;

  CLI::App app("Runs the game without a window or sound on a virtual clock, from a script of\n"
               "timed input events, and writes screenshots and state. Run in a game folder,\n"
               "or installed, with the player's files in ~/.local/share/zarvo.\n"
               "Frames are counted from 1.",
               "zarvo-headless");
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
  addNumber(app, "--fps", fps, 1, 10000, "frames a second of the virtual clock (default 60)");
  addNumber(app, "--seed", seed, 0, 0xFFFFFFFFLL, "the random seed (default 1)");
  addNumber(app, "--frames", frames, 0, 100000000, "frames to run (default 1)");
  app.add_option("--script", script, "the script of input events")
      ->type_name("FILE")
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  app.add_option("--data", folders.data, "read the game's data from DIR (the player's files then go to his own folder)")
      ->type_name("DIR")
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  app.add_option("--home", folders.home, "write settings, prices and levels to DIR (made when missing)")
      ->type_name("DIR")
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  addFrameFiles(app, "--shot", shots, "write the screen after that frame");
  addFrameFiles(app, "--state", states, "write the game's state as JSON after that frame");
  addFrameFiles(app, "--mapshot", mapshots, "write the whole ground picture after that frame");
  addFrameFiles(app, "--wallshot", wallshots, "write the wall layer after that frame");
  // The last --war given is the war.
  CLI::Option* warOpt = repeatable(app.add_option_function<std::vector<std::string>>(
                                       "--war",
                                       [&](const std::vector<std::string>& args) {
                                         try {
                                           for (const std::string& a : args) parseWarArg(a, war);
                                         } catch (const std::exception& e) {
                                           throw CLI::ValidationError("--war", e.what());
                                         }
                                         haveWar = true;
                                       },
                                       "start a war at once, skipping the menus"))
                            ->type_name("TYPE:LEVEL[,LEVEL...]");
  repeatable(app.add_option_function<std::vector<std::string>>(
                 "--stock",
                 [&](const std::vector<std::string>& args) {
                   try {
                     for (const std::string& a : args) war.stock.push_back(parseStockArg(a));
                   } catch (const std::exception& e) {
                     throw CLI::ValidationError("--stock", e.what());
                   }
                 },
                 "give a player shop items before the war's first map"))
      ->type_name("PLAYER:ITEM=COUNT")
      ->needs(warOpt);
  NetRun net;
  std::string hostArg, joinArg, secondScript;
  long long delay = 0, netwait = 30000;
  CLI::Option* hostOpt = app.add_option("--host", hostArg, "host a network war on PORT (0: a free one, printed) with the --war given")
                             ->type_name("PORT");
  CLI::Option* joinOpt = app.add_option("--join", joinArg, "join the network war hosted at HOST:PORT")
                             ->type_name("HOST:PORT");
  CLI::Option* secondOpt =
      app.add_option("--second-script", secondScript, "the war of --war with both riders here: player 1's keys from FILE")
          ->type_name("FILE");
  hostOpt->excludes(joinOpt);
  secondOpt->excludes(hostOpt)->excludes(joinOpt);
  addNumber(app, "--delay", delay, 1, 120, "the input delay of a network war, frames (default: from the round trip)");
  addNumber(app, "--net-wait", netwait, 1, 600000, "ms to wait for the other side (default 30000)");
  app.add_option("--net-version", net.version, "tell the other side this version instead")->type_name("VERSION");
  app.add_flag("--pace", net.pace, "run a network war's frames at 60 a second of the wall clock");
  app.add_option("--hashes", net.hashes,
                 "write the state hash each second to FILE (a network war's folded hash; otherwise every part)")
      ->type_name("FILE");
  app.add_flag("--shop", war.shop, "the war's shop opens before each match (default: skipped)")->needs(warOpt);
  repeatable(app.add_option_function<std::vector<std::string>>(
                 "--computer",
                 [&](const std::vector<std::string>& args) {
                   try {
                     for (const std::string& a : args) computers.push_back(parseComputerArg(a));
                   } catch (const std::exception& e) {
                     throw CLI::ValidationError("--computer", e.what());
                   }
                 },
                 "the computer drives player P (strength helppo, normaali or vaikea)"))
      ->type_name("P[:STRENGTH]");
  CLI::Option* replayOpt =
      app.add_option("--replay", replay, "play the replay FILE back instead of a script")
          ->type_name("FILE")
          ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast)
          ->excludes(warOpt);
  app.add_flag("--verify", verify,
               "with --replay: play it as fast as it goes, compare the state hashes and end with status 1 at "
               "the first difference")
      ->needs(replayOpt);
  app.add_flag("--record", record, "record every match to replays/ in the home folder")->excludes(replayOpt);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // Help asked for: status 0; a bad command line: status 2.
    return app.exit(e) == 0 ? 0 : 2;
  }
  try {
    if (!hostArg.empty()) {
      net.mode = NetRun::Mode::Host;
      if (hostArg.find_first_not_of("0123456789") != std::string::npos || hostArg.size() > 5 ||
          std::stoi(hostArg) > 65535)
        throw std::runtime_error("--host wants a port 0 to 65535, not '" + hostArg + "'");
      net.port = static_cast<uint16_t>(std::stoi(hostArg));
    } else if (!joinArg.empty()) {
      net.mode = NetRun::Mode::Join;
      splithostport(joinArg, net.host, net.port);
    } else if (!secondScript.empty()) {
      net.mode = NetRun::Mode::Pair;
      std::ifstream in(secondScript, std::ios::binary);
      if (!in) throw std::runtime_error("cannot read script " + secondScript);
      std::stringstream ss;
      ss << in.rdbuf();
      net.second = parseScript(ss.str(), secondScript);
    }
    if (net.mode != NetRun::Mode::None && net.mode != NetRun::Mode::Join && !haveWar)
      throw std::runtime_error("--host and --second-script want the --war to play");
    net.delay = static_cast<int32_t>(delay);
    net.waitms = static_cast<uint32_t>(netwait);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zarvo-headless: %s\n", e.what());
    return 2;
  }
  opt.fps = static_cast<int>(fps);
  opt.seed = static_cast<uint32_t>(seed);
  try {
    opt.folders = chooseFolders(folders, systemPlaces());
  } catch (const FolderError& e) {
    std::fprintf(stderr, "zarvo-headless: %s\n", e.what());
    return 2;
  }

  opt.record = record;
  if (!replay.empty()) return playReplay(opt, replay, verify, shots, states);
  HeadlessDriver d(opt);
  try {
    if (!script.empty()) {
      std::ifstream in(script, std::ios::binary);
      if (!in) {
        std::fprintf(stderr, "zarvo-headless: cannot read script %s\n", script.c_str());
        return 2;
      }
      std::stringstream ss;
      ss << in.rdbuf();
      d.addEvents(parseScript(ss.str(), script));
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zarvo-headless: %s\n", e.what());
    return 2;
  }
  try {
    d.start();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zarvo: %s\n", e.what());
    return 1;
  }
  // The command line's riders over those of the settings file.
  for (const ComputerOrder& c : computers) {
    d.game().ai.riders[c.player].on = true;
    d.game().ai.riders[c.player].strength = c.strength;
  }
  if (net.mode != NetRun::Mode::None) {
    int status = 1;
    try {
      status = runNetWar(d, net, war, static_cast<int>(frames), [&](int frame) {
        for (auto [it, end] = shots.equal_range(frame); it != end; ++it)
          writeScreenshot(*d.game().display.back, it->second);
        for (auto [it, end] = states.equal_range(frame); it != end; ++it)
          writeText(it->second, stateJson(d.game()) + "\n");
      });
      d.finish();
    } catch (const std::exception& e) {
      std::fprintf(stderr, "zarvo-headless: %s\n", e.what());
      return 1;
    }
    return status;
  }
  if (haveWar) {
    try {
      // A level that cannot be loaded ends the war on the menus, as in the
      // game; the run goes on there.
      d.startWar(war);
    } catch (const std::exception& e) {
      // A refused order: nothing has been played, nothing is written.
      std::fprintf(stderr, "zarvo-headless: --war %s\n", e.what());
      return 2;
    }
  }
  try {
    // Each second of the run, the state hash part by part: the golden
    // replays compare these between builds and commits.
    std::string hashlines;
    const auto outputs = [&](int frame) {
      if (!net.hashes.empty() && frame > 0 && frame % 60 == 0) hashlines += hashline(frame, hashstate(d.game()));
      for (auto [it, end] = shots.equal_range(frame); it != end; ++it)
        writeScreenshot(*d.game().display.back, it->second);
      for (auto [it, end] = states.equal_range(frame); it != end; ++it)
        writeText(it->second, stateJson(d.game()) + "\n");
      const Assets& a = d.game().a;
      for (auto [it, end] = mapshots.equal_range(frame); it != end; ++it)
        if (a.s_ground) writeScreenshot(*a.s_ground, it->second);
      for (auto [it, end] = wallshots.equal_range(frame); it != end; ++it)
        if (a.s_walls) writeScreenshot(*a.s_walls, it->second);
    };
    outputs(0);
    while (d.framesRun() < frames) {
      if (!d.step()) break;
      outputs(d.framesRun());
    }
    d.finish();
    if (!net.hashes.empty()) writeText(net.hashes, hashlines);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zarvo-headless: %s\n", e.what());
    return 1;
  }
  return 0;
}
