#include "app/keypress.h"

#include "controls/replaytap.h"
#include "gfx/utf8.h"
#include "screens/editor/editor.h"
#include "state/game.h"

void FormKeyPress(Game& g, int key) {
  // While another source answers for the riders (a network war), typed keys
  // and the mouse reach nothing.
  if (g.ctl.source) return;
  if (g.replay.tap) g.replay.tap->event({ReplayEvent::Kind::Text, key});
  AppState& a = g.app;
  key &= 0xFF;
  // 1. The level file name on the save / load page.
  if (a.menupage == "tallenna") {
    const bool asked = g.ed.replaceasked;
    g.ed.replaceasked = false;
    if (key == 8) {
      utf8PopBack(a.levelfile);
      return;
    }
    if (key == 13) {
      // No name: nothing to save or load, the prompt stays.
      if (a.levelfile.empty()) return;
      // A level of that name is there already: the first Enter asks.
      if (a.savemode == 1 && !asked && levelexists(g, a.levelfile)) {
        g.ed.replaceasked = true;
        return;
      }
      // A failed load keeps the level; a failure, or a level saved that
      // cannot hold a race, is told on the working view.
      if (a.savemode == 1) {
        editorsave(g);
      } else {
        editorload(g);
      }
      a.menupage = "pää";
      return;
    }
    if (key == 27) return;
    a.levelfile += latin1ToUtf8(key);
  }
  // 2. The gang name on the gang page.
  if (a.menupage == "jengit" && a.menusel == 0 && a.gangsel >= 0 &&
      a.gangsel < static_cast<int>(g.gangs.size())) {
    std::string& nimi = g.gangs[a.gangsel].nimi;
    if (key == 8) {
      utf8PopBack(nimi);
      return;
    }
    if (key == 13) {
      a.menusel = 1;
      return;
    }
    if (key == 27) return;
    // A name longer than the limit takes no more.
    if (utf8Length(nimi) < kMaxGangName) nimi += latin1ToUtf8(key);
  }
  // The frame-rate overlay is toggled by a key (luekey), not by a typed
  // character, so every keyboard layout reaches it.
}
