// The level editor: any level text loaded through the editor's load and
// its working view drawn with the view window and the selection taken from
// the input.
#include "files/level_file.h"
#include "screens/editor/editor.h"
#include "support.h"
#include "world/level.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 8) return 0;
  HeadlessDriver& d = startedGame();
  Game& g = d.game();
  const std::string text = bytesOf(data + 8, size - 8);
  {
    // The ground of a large map takes long to draw: those are only read.
    LevelState lv;
    int line = 0;
    std::string why;
    if (readLevelText(text, MatchType::deathmatch, lv, line, why) && static_cast<int64_t>(lv.mapw) * lv.maph > 4000 * 4000)
      return 0;
  }
  putFile("kentät/fuzz.sce", text);
  g.app.screenmode = ScreenMode::editori;
  g.app.menupage = MenuPage::pää;
  g.app.levelfile = "fuzz";
  // The whole load redraws the ground, which is slow: one input in two
  // (by its bits) only reads the level, as the load does first.
  if (data[7] & 0x80)
    editorload(g);
  else
    luemap(g, "fuzz");
  EditorState& e = g.ed;
  e.mousex = data[0] * 3;
  e.mousey = data[1] * 2;
  e.editkind = data[2] & 1;
  e.editsel = static_cast<int8_t>(data[3]);
  e.gatemode = data[4] & 1;
  e.gatebutton = data[4] & 2 ? "vasen" : "";
  e.gatex = static_cast<int16_t>(data[5] << 8 | data[6]) * 4;
  e.gatey = static_cast<int16_t>(data[6] << 8 | data[7]) * 4;
  g.cfg.grid = data[7] & 1;
  for (int i = 0; i < 2; ++i) draweditor(g);
  g.app.screenmode = ScreenMode::menu;
  return 0;
}
