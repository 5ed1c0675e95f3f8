// The keys of the level editor.
#include <algorithm>
#include <exception>

#include "platform/keys.h"
#include "screens/editor/editor.h"
#include "screens/menu/buildmenu.h"
#include "state/game.h"
#include "world/shadows.h"

namespace {

// The ground redrawn; a texture that cannot be read keeps the old ground
// and says why.
void redraw(Game& g) {
  try {
    varjotetc(g);
  } catch (const std::exception& e) {
    editornotice(g, e.what());
  }
}

void propertykeys(Game& g) {
  AppState& a = g.app;
  if (keydown(g, vk::Up) && a.anim1 > 100) {
    a.anim1 = 0;
    a.menusel = a.menusel <= 0 ? 3 : a.menusel - 1;
  }
  if (keydown(g, vk::Down) && a.anim1 > 100) {
    a.anim1 = 0;
    a.menusel = a.menusel >= 3 ? 0 : a.menusel + 1;
  }
  if (keydown(g, vk::Left) && a.anim1 > 100) {
    a.anim1 = 0;
    if (kysymysstep(g, a.menusel, -1)) redraw(g);
  }
  if (keydown(g, vk::Right) && a.anim1 > 100) {
    a.anim1 = 0;
    if (kysymysstep(g, a.menusel, 1)) redraw(g);
  }
}

// Up and Down walk the level list; the name under the cursor becomes the
// file name.
void filekeys(Game& g) {
  AppState& a = g.app;
  const int32_t last = g.lvl.lastlevel;
  const bool up = keydown(g, vk::Up) && a.anim1 > 100;
  const bool down = !up && keydown(g, vk::Down) && a.anim1 > 100;
  if (!up && !down) return;
  a.anim1 = 0;
  if (last < 0) return;  // no levels to choose from
  if (up) a.menusel = a.menusel <= 0 ? last : std::min(a.menusel - 1, last);
  if (down) a.menusel = a.menusel >= last ? 0 : std::max(a.menusel + 1, 0);
  a.levelfile = g.lvl.levelnames[a.menusel];
  g.ed.replaceasked = false;
}

}  // namespace

void editorkeys(Game& g) {
  AppState& a = g.app;
  if (a.screenmode != "editori") return;
  // 1. The working view: the selected house turns.
  if (a.menupage == "pää") {
    if (keydown(g, vk::Right) && a.anim1 > 50) {
      a.anim1 = 0;
      turnselected(g, -10);
    }
    if (keydown(g, vk::Left) && a.anim1 > 50) {
      a.anim1 = 0;
      turnselected(g, 10);
    }
  }
  // 2. The level's properties.
  if (a.menupage == "kysymys") propertykeys(g);
  // 3. Leaving the editor.
  if (a.menupage == "esc" && keydown(g, vk::F10) && a.anim1 > 200) {
    a.anim1 = 0;
    buildmenu(g);
  }
  // 4. The file name.
  if (a.menupage == "tallenna") filekeys(g);
  // 5. The pages of the function keys (the timer runs on).
  if (keydown(g, vk::F3) && a.anim1 > 100) {
    a.menupage = "tallenna";
    a.savemode = 0;
  }
  if (keydown(g, vk::F4) && a.anim1 > 100) {
    // The prompt starts empty: a name typed is the whole name, and Enter at
    // once saves nothing over the level loaded.
    if (a.menupage != "tallenna" || a.savemode != 1) {
      a.levelfile.clear();
      g.ed.replaceasked = false;
    }
    a.menupage = "tallenna";
    a.savemode = 1;
  }
  if (keydown(g, vk::F5) && a.anim1 > 100) a.menupage = "kysymys";
  // 6. Delete.
  if (keydown(g, vk::Delete) && a.anim1 > 100 && g.lvl.nhouse > 0) {
    a.anim1 = 0;
    removeselected(g);
  }
  // 7. A click restarts the key guard.
  if (a.anim1 > 100 && keydown(g, vk::LButton)) a.anim1 = 0;
  // 8. Escape.
  if (keydown(g, vk::Escape) && a.anim1 > 300) {
    a.anim1 = 0;
    a.menupage = a.menupage == "pää" ? "esc" : "pää";
  }
  // 9. The ground redrawn.
  if (keydown(g, vk::F2) && a.anim1 > 100) {
    a.anim1 = 0;
    redraw(g);
  }
}
