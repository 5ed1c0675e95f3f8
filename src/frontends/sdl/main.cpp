// zarvo: the game, full screen on the desktop or in a window. Run in the
// game folder, or installed (see files/folders.h).
#include <CLI/CLI.hpp>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "frontends/folderoptions.h"
#include "frontends/sdl/run.h"
#include "net/session.h"

// Turns the command line into a RunOptions and hands it to runZarvo, whose result becomes the exit
// status. CLI11 checks how the options combine while parsing; the port and the rollback delay are
// checked afterwards by hand, and a bad value in either stage ends with status 2 before any window
// opens. The folders and the language are settled last, just before the game starts, so a rejected
// command line never gets as far as them.
int main(int argc, char** argv) {
  CLI::App app("Zarvo: motorbike combat for two on one screen.", "zarvo");
  app.set_version_flag("--version", "zarvo " ZARVO_VERSION);
  bool windowed = false, fullscreen = false;
  CLI::Option* w = app.add_flag("--windowed", windowed, "start in a window")->disable_flag_override();
  CLI::Option* f = app.add_flag("--fullscreen", fullscreen, "start full screen on the desktop (the default)")
                       ->disable_flag_override();
  // Giving both is a parse error, so windowed alone decides the mode below and fullscreen is never
  // read.
  w->excludes(f);
  FolderRequest folders;
  addFolderOptions(app, folders);
  std::optional<Language> lang;
  addLanguageOption(app, lang);
  std::string hostPort, join;
  // The value may be left out, so an empty hostPort does not mean the option is absent; whether it
  // was given is asked of h itself.
  CLI::Option* h = app.add_option("--host", hostPort, "host a network war (default port " + std::to_string(kDefaultPort) + ")")
                       ->type_name("[PORT]")
                       ->expected(0, 1);
  CLI::Option* j = app.add_option("--join", join, "join the network war hosted at HOST (default port " +
                                                      std::to_string(kDefaultPort) + ")")
                       ->type_name("HOST[:PORT]");
  h->excludes(j);
  std::string rollback;
  CLI::Option* r =
      app.add_option("--rollback", rollback,
                     "in a network war, run on at once on a guess of the other rider's keys and go back when it "
                     "was wrong; as the host, with an input delay of N frames (0 to 2; 1 when N is left out)")
          ->type_name("[N]")
          ->expected(0, 1);
  bool noUpnp = false;
  app.add_flag("--no-upnp", noUpnp, "with --host: do not ask the home router (UPnP) to forward the port")
      ->needs(h)
      ->disable_flag_override();
  std::string replay;
  // Given more than once, the last file counts.
  app.add_option("--replay", replay,
                 "watch the replay FILE (Space pause, Right one frame, 5 half speed, 1 the recorded speed, 2 and 4 "
                 "twice and four times, Esc leave)")
      ->type_name("FILE")
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  app.failure_message([](const CLI::App*, const CLI::Error& e) {
    return std::string("zarvo: ") + e.what() + "\nRun with --help for the options.\n";
  });
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // Help or the version asked for: status 0; a bad command line: status 2.
    return app.exit(e) == 0 ? 0 : 2;
  }
  RunOptions opt;
  opt.fullscreen = !windowed;
  opt.replay = replay;
  opt.upnp = !noUpnp;
  try {
    if (*h) {
      opt.nethost = true;
      opt.port = kDefaultPort;
      if (!hostPort.empty()) {
        // The order matters: at most five digits and nothing else reach std::stoi, so it cannot
        // overflow or meet a sign. 123456 stops at the length, 70000 at the range, and what passes
        // fits the uint16_t.
        if (hostPort.size() > 5 || hostPort.find_first_not_of("0123456789") != std::string::npos ||
            std::stoi(hostPort) < 1 || std::stoi(hostPort) > 65535)
          throw std::runtime_error("--host: the port is a number 1 to 65535, not '" + hostPort + "'");
        opt.port = static_cast<uint16_t>(std::stoi(hostPort));
      }
    } else if (*j) {
      splithostport(join, opt.joinhost, opt.port);
    }
    if (*r) {
      // A bare --rollback means a delay of 1. Without the option this block is skipped and
      // opt.rollback keeps its -1, which stands for no rollback.
      if (rollback.empty()) rollback = "1";
      if (rollback != "0" && rollback != "1" && rollback != "2")
        throw std::runtime_error("--rollback: the input delay is 0, 1 or 2 frames, not '" + rollback + "'");
      // Just one digit can get here, so "2" gives 2.
      opt.rollback = rollback[0] - '0';
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zarvo: %s\nRun with --help for the options.\n", e.what());
    return 2;
  }
  if (!chooseFolderOptions(folders, "zarvo", opt.folders)) return 2;
  setlanguagerequest(lang, languagefromlocale(std::getenv("LANGUAGE"), std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"),
                                              std::getenv("LANG")));
  return runZarvo(opt);
}
