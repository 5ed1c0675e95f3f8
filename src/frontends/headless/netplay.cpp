// The headless driver's network war: host, joiner or both riders in one
// run, each rider's controls read ahead from its script.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "app/netwar.h"
#include "controls/controls.h"
#include "files/settingtable.h"
#include "frontends/headless/headless.h"
#include "frontends/headless/headless_platform.h"
#include "lang/tr.h"
#include "state/game.h"

namespace {

using Clock = std::chrono::steady_clock;

// One line per entry of w.hashes: the frame in decimal, then its hash as 16 hex digits with
// leading zeros. The text goes to a .tmp file beside the target and is renamed at the end, so a
// failed write never leaves half a list under the final name.
void writehashes(const std::string& file, const NetWar& w) {
  const std::string tmp = file + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    for (const auto& [f, h] : w.hashes) {
      char line[64];
      std::snprintf(line, sizeof line, "%lld %016llx\n", static_cast<long long>(f), static_cast<unsigned long long>(h));
      out << line;
    }
    // Stream errors stick, so this one check also catches a file that could not be opened.
    if (!out) throw std::runtime_error("cannot write " + tmp);
  }
  if (std::rename(tmp.c_str(), file.c_str()) != 0) throw std::runtime_error("cannot write " + file);
}

// The display mode, the settings that travel and the riders' gangs, as
// "key=value" words.
std::string warsettings(const Game& g) {
  std::string out = "displaymode=" + g.display.displayMode;
  for (const SettingRow& r : settingrows()) {
    if (!r.travels) continue;
    out += std::string(" ") + r.key + "=";
    if (r.flag) out += g.cfg.*r.flag ? "1" : "0";
    if (r.number) out += std::to_string(g.cfg.*r.number);
    if (r.text) out += g.cfg.*r.text;
  }
  for (int p = 0; p < 2; ++p) out += " jengi" + std::to_string(p) + "=" + gangof(g, p).nimi;
  return out;
}

}  // namespace

int runNetWar(HeadlessDriver& d, const NetRun& r, const WarOrder& order, int frames,
              const std::function<void(int)>& outputs) {
  Game& g = d.game();
  std::unique_ptr<NetWar> w;
  try {
    if (r.mode == NetRun::Mode::Host) {
      w = NetWar::host(r.port, r.upnp);
      std::printf("listening on port %u\n", static_cast<unsigned>(w->session()->port()));
      std::fflush(stdout);
    } else if (r.mode == NetRun::Mode::Join) {
      w = NetWar::join(r.host, r.port);
    } else {
      w = NetWar::pair();
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zarvo-headless: %s\n", e.what());
    return 1;
  }
  w->forcedelay = r.delay;
  w->rollback = r.rollback;
  if (!r.version.empty()) w->version = r.version;
  const bool leads = r.mode != NetRun::Mode::Join;
  bool told = false;

  // 1. The other side, the checks, the war's start.
  const auto deadline = Clock::now() + std::chrono::milliseconds(r.waitms);
  while (w->phase() != NetWar::Phase::Playing && w->phase() != NetWar::Phase::Over) {
    w->poll(g, 10);
    tellportmap(w->portmap(), told, "zarvo-headless");
    if (leads && w->phase() == NetWar::Phase::Ready) {
      try {
        d.prepareWar(order);
      } catch (const std::exception& e) {
        std::fprintf(stderr, "zarvo-headless: --war %s\n", e.what());
        w->cancel(g, N_("isäntä ei voinut aloittaa sotaa"));
        return 2;
      }
      w->begin(g, order.shop);
    }
    if (Clock::now() > deadline) {
      std::fprintf(stderr, "zarvo-headless: no other side within %u ms\n", r.waitms);
      return 1;
    }
  }
  if (w->phase() == NetWar::Phase::Over) {
    std::fprintf(stderr, "zarvo-headless: network war refused: %s\n", w->message().c_str());
    return 1;
  }

  // What the war is played with on this machine: the host's on both.
  std::printf("net: war: %s\n", warsettings(g).c_str());
  std::fflush(stdout);

  // 2. The war, frame by frame.
  HeadlessPlatform second;
  ControlsState secondctl;
  size_t nextsecond = 0;
  // The host's first frame waits half a round trip for the joiner, who
  // begins when the war's start reaches him: their paces begin alike.
  const auto started =
      Clock::now() + std::chrono::milliseconds(r.mode == NetRun::Mode::Host ? w->measuredrtt / 2 : 0);
  std::string paused;
  auto frameat = started;
  while (w->next() <= frames && w->phase() == NetWar::Phase::Playing) {
    // Every frame due (a few after the delay went up), each with its own
    // keys: those pressed by the frame the controls go for, or live, by the
    // one about to run.
    while (w->needlocal()) {
      const int64_t f = r.live ? w->next() : w->due();
      d.deliverUpTo(static_cast<int>(f));
      if (r.mode == NetRun::Mode::Pair) {
        for (; nextsecond < r.second.size() && r.second[nextsecond].frame <= f; ++nextsecond) {
          const ScriptEvent& e = r.second[nextsecond];
          if (e.kind == ScriptEvent::Kind::KeyDown) second.press(e.key);
          if (e.kind == ScriptEvent::Kind::KeyUp) second.release(e.key);
        }
        secondctl.keys = g.ctl.keys;
        w->inject(w->due(), localcontrols(secondctl, second));
        second.endFrame();
      }
      w->sendlocal(g, false);  // each frame's own keys, as the script has them
      d.platform().endFrame();
    }
    if (r.pace) std::this_thread::sleep_until(frameat);
    const NetWar::Step s = w->step(g, 2);
    if (s == NetWar::Step::Ran) {
      outputs(static_cast<int>(w->next() - 1));
      // As a screen shows them: a frame held back is not made up for by
      // running the next ones faster.
      frameat = std::max(frameat + std::chrono::microseconds(1000000 / 60), Clock::now());
    } else if (s == NetWar::Step::Held) {
      // Ahead of the other machine: a frame's time without a frame.
      frameat = std::max(frameat, Clock::now()) + std::chrono::microseconds(1000000 / 60);
    }
    // The countdown of a war waiting for a lost link, once a second.
    if (const std::string p = w->pausetext(); p != paused) {
      paused = p;
      if (!p.empty()) std::printf("net: %s\n", p.c_str());
      std::fflush(stdout);
    }
  }
  // The frames run on a guess become final once the other side's last
  // controls are here.
  for (const auto by = Clock::now() + std::chrono::seconds(5);
       !w->allfinal() && w->phase() == NetWar::Phase::Playing && Clock::now() < by;)
    w->settle(g, 5);
  // A router that answered only once the war was on.
  tellportmap(w->portmap(), told, "zarvo-headless");
  const double seconds = std::chrono::duration<double>(Clock::now() - started).count();
  const int64_t ran = w->next() - 1;
  if (w->phase() == NetWar::Phase::Playing) w->cancel(g, "");
  if (r.rollback >= 0)
    std::printf("net: rollbacks %lld replayed %lld longest %lld held %lld ahead %.1f\n",
                static_cast<long long>(w->rollbacks), static_cast<long long>(w->replayed),
                static_cast<long long>(w->longest), static_cast<long long>(w->held()), w->ahead());
  Session* s = w->session();
  std::printf("net: frames %lld delay %d rtt %u stalls %lld sent %llu received %llu seconds %.2f\n",
              static_cast<long long>(ran), w->delay(), w->measuredrtt, static_cast<long long>(w->stalls),
              static_cast<unsigned long long>(s ? s->sentbytes() : 0),
              static_cast<unsigned long long>(s ? s->receivedbytes() : 0), seconds);
  std::printf("net: delays %d", w->lockstep().start());
  for (const auto& [f, d] : w->lockstep().delays()) std::printf(" %lld:%d", static_cast<long long>(f), d);
  std::printf("\n");
  std::printf("net: over: %s; screen %s %s\n", w->message().empty() ? "-" : w->message().c_str(),
              std::string(name(g.app.screenmode)).c_str(), std::string(name(g.app.menupage)).c_str());
  std::fflush(stdout);
  if (!r.hashes.empty()) writehashes(r.hashes, *w);
  return 0;
}
