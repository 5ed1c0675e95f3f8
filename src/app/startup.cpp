/*
 * Brings the program from its settings file to a running display. FormCreate settles the display
 * mode, which startDisplay turns into buffer sizes and setgeometry into the layout, so the mode
 * must be chosen before either runs.
 */
#include "app/startup.h"

#include <cstdio>

#include "audio/audio.h"
#include "files/ini.h"
#include "files/language.h"
#include "files/savefile.h"
#include "state/game.h"
#include "world/level.h"

void removeleftovers() {
  const std::filesystem::path ini = settingsFile();
  const std::filesystem::path dir = ini.has_parent_path() ? ini.parent_path() : std::filesystem::path(".");
  removeStaleTemps(dir, {"zarvo.INI", "data.dat"});
  removeleveltemps();
}

void FormCreate(Game& g) {
  // Leftovers go first, before the settings file beside them is read.
  removeleftovers();
  lueini(g);
  chooselanguage(g);
  // Anything but exactly the 640 x 480 name starts the 320 x 240 mode.
  g.display.displayMode = g.cfg.tarkkuus == "dm640x480x8" ? "dm640x480x8" : "dm320x240x8";
  if (g.cfg.soundon == 1) audiostart(g);
}

void chooselanguage(Game& g) {
  const std::optional<Language> chosen = languagenamed(g.cfg.kieli);
  // The command line wins, then the settings file; a name there that gives no language falls
  // through to the system's.
  const Language l = languageasked().value_or(chosen.value_or(systemlanguage()));
  if (const std::string why = switchlanguage(l); !why.empty()) std::fprintf(stderr, "zarvo: %s\n", why.c_str());
}

void startDisplay(Game& g) {
  const bool big = g.display.displayMode == "dm640x480x8";
  const int w = big ? 640 : 320, h = big ? 480 : 240;
  g.display.back = createSurface(w, h);
  g.display.front = createSurface(w, h);
}

void setgeometry(Game& g) {
  AppState& a = g.app;
  if (g.display.displayMode == "dm640x480x8") {
    a.screenrect = {0, 0, 640, 480};
    a.vieww = 320;
    a.viewh = 480;
    a.linestep = 14;
    a.charstep = 10;
    a.lowres = 0;
  } else {
    a.screenrect = {0, 0, 320, 240};
    a.vieww = 160;
    a.viewh = 240;
    a.linestep = 8;
    a.charstep = 5;
    a.lowres = 1;
  }
  // Each view is half the screen wide: at 640 x 480 view 0 covers x from 320 to 640 and view 1
  // from 0 to 320.
  a.viewclip[0] = {a.vieww, 0, 2 * a.vieww, a.viewh};
  a.viewclip[1] = {0, 0, a.vieww, a.viewh};
}

void startgame(Game& g) {
  FormCreate(g);
  startDisplay(g);
  DGCScreen1Initialize(g);
}
