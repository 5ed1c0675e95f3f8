// The level file: any text read for each match type; a level that reads
// is then played, a war started on it for a few frames.
#include <cstdlib>

#include "files/level_file.h"
#include "support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  static const MatchType types[] = {MatchType::deathmatch, MatchType::kilpa, MatchType::teurastus};
  const MatchType type = types[data[0] % 3];
  const std::string text = bytesOf(data + 1, size - 1);
  LevelState lv;
  int line = 0;
  std::string why;
  if (!readLevelText(text, type, lv, line, why)) return 0;
  if (lv.nhouse < 0 || lv.nhouse > kMaxHouse || lv.ngate < 0 || lv.ngate > kMaxGate) std::abort();
  // Large maps take long to build: the war is played on the smaller ones.
  if (static_cast<int64_t>(lv.mapw) * lv.maph > 4000 * 4000) return 0;
  HeadlessDriver& d = startedGame();
  putFile("kentät/fuzz.sce", text);
  if (d.startWar(WarOrder{type, {"fuzz"}, {}}))
    for (int i = 0; i < 4; ++i) d.step();
  d.game().app.screenmode = ScreenMode::menu;
  return 0;
}
