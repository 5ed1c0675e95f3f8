// zarvo-headless: runs the game without a window or sound, on a virtual
// clock, from a script of timed input events; writes screenshots and state.
#include <cstdio>
#include <exception>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "frontends/headless/headless.h"

namespace {

void usage() {
  std::fprintf(stderr,
               "usage: zarvo-headless [--fps N] [--seed N] [--frames N] [--script FILE]\n"
               "                      [--shot FRAME=FILE] [--state FRAME=FILE]\n"
               "                      [--war TYPE:LEVEL[,LEVEL...]] [--stock PLAYER:ITEM=COUNT]\n"
               "                      [--mapshot FRAME=FILE] [--wallshot FRAME=FILE]\n"
               "Run in a game folder. Frames are counted from 1.\n"
               "--war starts a war of TYPE (deathmatch, kilpa, teurastus) on the levels\n"
               "named and builds its first map before frame 1, skipping the shop; after\n"
               "Enter on a result screen the next map is built at once the same way;\n"
               "--stock (repeatable) gives a player COUNT of shop item 0..12 first.\n"
               "--mapshot and --wallshot write the whole ground picture or wall layer.\n");
}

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

}  // namespace

int main(int argc, char** argv) {
  HeadlessOptions opt;
  long long frames = 1;
  std::string script;
  std::multimap<int, std::string> shots, states, mapshots, wallshots;
  WarOrder war;
  bool haveWar = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const bool hasValue = i + 1 < argc;
    long long v;
    int f;
    std::string file;
    if (a == "--help" || a == "-h") {
      usage();
      return 0;
    } else if (a == "--fps" && hasValue && toInt(argv[i + 1], v) && v >= 1 && v <= 10000) {
      opt.fps = static_cast<int>(v);
      ++i;
    } else if (a == "--seed" && hasValue && toInt(argv[i + 1], v) && v >= 0 && v <= 0xFFFFFFFFLL) {
      opt.seed = static_cast<uint32_t>(v);
      ++i;
    } else if (a == "--frames" && hasValue && toInt(argv[i + 1], v) && v >= 0 && v <= 100000000) {
      frames = v;
      ++i;
    } else if (a == "--script" && hasValue) {
      script = argv[++i];
    } else if (a == "--shot" && hasValue && frameFile(argv[i + 1], f, file)) {
      shots.emplace(f, file);
      ++i;
    } else if (a == "--state" && hasValue && frameFile(argv[i + 1], f, file)) {
      states.emplace(f, file);
      ++i;
    } else if (a == "--mapshot" && hasValue && frameFile(argv[i + 1], f, file)) {
      mapshots.emplace(f, file);
      ++i;
    } else if (a == "--wallshot" && hasValue && frameFile(argv[i + 1], f, file)) {
      wallshots.emplace(f, file);
      ++i;
    } else if ((a == "--war" || a == "--stock") && hasValue) {
      try {
        if (a == "--war") {
          parseWarArg(argv[i + 1], war);
          haveWar = true;
        } else {
          war.stock.push_back(parseStockArg(argv[i + 1]));
        }
      } catch (const std::exception& e) {
        std::fprintf(stderr, "zarvo-headless: %s %s\n", a.c_str(), e.what());
        return 2;
      }
      ++i;
    } else {
      std::fprintf(stderr, "zarvo-headless: bad argument '%s'\n", a.c_str());
      usage();
      return 2;
    }
  }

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
  if (!war.stock.empty() && !haveWar) {
    std::fprintf(stderr, "zarvo-headless: --stock needs --war\n");
    return 2;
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
    const auto outputs = [&](int frame) {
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
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zarvo-headless: %s\n", e.what());
    return 1;
  }
  return 0;
}
