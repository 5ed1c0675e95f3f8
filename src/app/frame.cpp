#include "app/frame.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <exception>

#include "app/luekey.h"
#include "app/replay.h"
#include "app/startup.h"
#include "audio/audio.h"
#include "draw/present.h"
#include "files/ini.h"
#include "match/peliflip.h"
#include "match/resultpicture.h"
#include "screens/editor/editor.h"
#include "screens/help/help.h"
#include "screens/menu/menudraw.h"
#include "screens/pause/pause.h"
#include "screens/shop/shop.h"
#include "state/game.h"

namespace {

void stretchOverScreen(Game& g, Surface* s) {
  if (s) stretchDraw(*g.display.back, g.app.screenrect, *s, false);
}

void background(Game& g) {
  Surface& back = *g.display.back;
  const ScreenMode mode = g.app.screenmode;
  if (mode == ScreenMode::peli) {
    camerastep(g);
  } else if (mode == ScreenMode::paussi) {
    if (g.a.s_ground) blitClip(back, 0, 0, false, g.app.rc, *g.a.s_ground);
  } else if (mode == ScreenMode::menu) {
    stretchOverScreen(g, g.app.menupage == MenuPage::pää ? g.a.s_menuback.get() : g.a.s_ground.get());
    drawhint(g);
  } else if (mode == ScreenMode::editori) {
    if (g.app.menupage == MenuPage::pää) {
      if (g.a.s_ground) blitClip(back, 0, 0, false, g.app.rc, *g.a.s_ground);
    } else {
      fillColor(back, 0);
    }
  } else {
    stretchOverScreen(g, g.a.s_ground.get());
  }
}

void debugOverlay(Game& g) {
  Canvas& c = g.display.back->canvas();
  c.fontColor = makeColorRef(0, 0, 255);
  c.brushColor = makeColorRef(255, 255, 0);
  c.textOpaque = true;
  c.textOut(0, 15, "fps:" + std::to_string(g.app.fps) + "   ");
  c.textOut(0, 75, std::string(name(g.app.screenmode)));
  if (g.net.delay > 0) c.textOut(0, 90, "viive:" + std::to_string(g.net.delay) + "   ");
}

// The display mode or language chosen on the settings page, at once: new
// buffers of the mode's size and the complete load, which lays every screen
// out anew; the player is back on the settings page's line he was on.
void changemode(Game& g) {
  g.app.modechange = false;
  const int32_t line = g.app.menusel;
  g.display.displayMode = g.cfg.tarkkuus == "dm640x480x8" ? "dm640x480x8" : "dm320x240x8";
  startDisplay(g);
  DGCScreen1Initialize(g);
  g.app.menupage = MenuPage::asetus;
  g.app.menusel = line;
}

}  // namespace

void DGCScreen1Flip(Game& g) {
  AppState& app = g.app;
  // 1. No engine sounds outside a match.
  if (g.cfg.soundon == 1 && app.screenmode != ScreenMode::peli) stopengines(g);
  // 2. Key-repeat timers.
  if (app.anim1 >= 3000) app.anim1 = 0;
  if (app.anim2 >= 3000) app.anim2 = 0;
  app.anim1 += 800 / app.fps;
  app.anim2 += 800 / app.fps;
  // 3. Background of the mode.
  background(g);
  // 4 - 9. Overlays and the match itself; each reads the mode as it stands.
  if (app.screenmode == ScreenMode::help) {
    avusta(g);
    drawhelp(g);
  }
  if (app.screenmode == ScreenMode::loppu) drawvoitto(g, *g.display.back);
  if (app.screenmode == ScreenMode::viritys) drawshop(g);
  if (app.screenmode == ScreenMode::menu) drawmenupage(g);
  if (app.screenmode == ScreenMode::paussi) drawpause(g);
  if (app.screenmode == ScreenMode::peli) peliflip(g);
  if (app.screenmode == ScreenMode::editori) draweditor(g);
  // 10. The keyboard, in every mode.
  luekey(g);
  if (!g.display.running) return;  // the shutdown ran
  if (app.modechange) changemode(g);
  // 11. Debug overlay.
  if (app.debugview) debugOverlay(g);
  // 12.
  app.oddframe = 1 - app.oddframe;
  // 13. Frame rate over windows of more than 250 ms.
  const uint32_t now = tickcount(g);
  if (now - app.lasttick > 250) {
    app.lasttick = now;
    // A window closed by its very first frame (a stall right after the load
    // or a resume) has counted nothing; the rate stays at least 4 so no
    // per-second rate is ever divided by 0.
    app.fps = std::max(app.framecount * 4, 4);
    app.framecount = 0;
  }
  ++app.framecount;
}

namespace {

void runframe(Game& g) {
  try {
    DGCScreen1Flip(g);
  } catch (const std::exception& e) {
    // The rest of this frame is skipped, its flip too, so the screen keeps
    // the last good frame; the next one runs as usual.
    std::fprintf(stderr, "zarvo: %s\n", e.what());
    g.plat.beep();
    return;
  }
  if (!g.display.running) return;
  try {
    flip(g);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zarvo: %s\n", e.what());
    g.plat.beep();
  }
}

}  // namespace

void AppIdle(Game& g) {
  if (!g.display.running) return;
  runframe(g);
  // The frame goes into the match's recording.
  replayframeend(g);
}

void restartframes(Game& g, uint32_t now) {
  AppState& a = g.app;
  a.anim1 = a.anim2 = 0;
  a.oddframe = 0;
  a.fps = 60;
  a.framecount = 0;
  a.lasttick = now;
}
