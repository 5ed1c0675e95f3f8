// The replay reader: any bytes read as a replay; one that reads is played
// for a few frames in the started game, as zarvo --replay plays it.
#include "app/replay.h"
#include "files/replayfile.h"
#include "state/game.h"
#include "support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ReplayData d;
  try {
    d = parsereplay(bytesOf(data, size), "fuzz.zrp");
  } catch (const ReplayError&) {
    return 0;
  }
  HeadlessDriver& driver = startedGame();
  Game& g = driver.game();
  try {
    ReplayPlayer p(g, std::move(d));
    for (int i = 0; i < 6 && p.step(); ++i) {
    }
  } catch (const ReplayError&) {
  }
  g.replay.tap->off();
  g.replay.playing = false;
  g.app.screenmode = ScreenMode::menu;
  return 0;
}
